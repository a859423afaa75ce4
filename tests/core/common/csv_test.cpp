/*
 * Tests the CSV writer (csvFile, csvField), the CSV reader with separator detection and line
 * numbering (readCsv), and the tab-separated clipboard text helpers (tabText, readTabText). kTexts
 * holds awkward cell values: quotes, both separators, line breaks, non-ASCII text and leading
 * characters that spreadsheets treat as formulas. Each of these must read back exactly as written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/csv.h"

namespace quillon::common {

namespace {

// An empty cell, leading zeros, surrounding blanks, hex prefixes, embedded quotes, separators and
// line breaks are each used as a cell, to check quoting in both directions.
const std::vector<std::string> kTexts = {
    "",     "007", " padded ", "0x1A", "$1A",      "say \"hi\"", "a,b",
    "a;b",  "\"",  "\"\"x",    "x\"",  "cr\rlf\n", "tab\tx",     "Zürich 温度",
    "=1+2", "-5",  "1/2/3",    "@x",   "+1",       "\r\n",
};

}  // namespace

TEST(Csv, WrittenFieldsReadBackExactly) {
    std::vector<std::vector<std::string>> lines = {{"a", "b"}};
    for (const std::string& t : kTexts)
        lines.push_back({t, "end"});
    // A written file starts with the UTF-8 byte-order mark, separates fields with commas and ends
    // each line with CRLF.
    const std::string file = csvFile(lines);
    EXPECT_TRUE(
        file.starts_with("\xEF\xBB\xBF"
                         "a,b\r\n"));
    auto doc = readCsv(file, "x.csv");
    ASSERT_TRUE(doc) << doc.error().message;
    // The header line is counted as a record, so the count equals the number of written lines.
    ASSERT_EQ(doc->records.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(doc->records[i].fields, lines[i]) << i;
    // Only the fields the rules name are quoted.
    EXPECT_EQ(csvField("007"), "007");
    EXPECT_EQ(csvField(" x "), " x ");
    EXPECT_EQ(csvField("a;b"), "\"a;b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
}

TEST(Csv, RecordsAreNamedByTheLineTheyStartOn) {
    auto doc = readCsv("h1;h2\n\"multi\nline\";x\r\nlast;\"\"\n\n\r\n", "x.csv");
    ASSERT_TRUE(doc) << doc.error().message;
    EXPECT_EQ(doc->separator, ';');
    ASSERT_EQ(doc->records.size(), 3u);
    EXPECT_EQ(doc->records[1].line, 2);
    EXPECT_EQ(doc->records[1].fields[0], "multi\nline");
    EXPECT_EQ(doc->records[2].line, 4);
    EXPECT_EQ(doc->records[2].fields, (std::vector<std::string>{"last", ""}));
    // A separator inside quotes on the header does not count.
    auto quoted = readCsv("\"a;b\",c\n1,2\n", "x.csv");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->separator, ',');
}

TEST(Csv, RefusesWhatIsNotUtf8Text) {
    // Each input is refused with a message mentioning CSV UTF-8: an incomplete multibyte sequence,
    // an overlong encoding, an embedded NUL, and a UTF-16 little-endian byte-order mark.
    for (const std::string& bad :
         {std::string("a,b\n1,\xC3\n"), std::string("a,b\n1,\xC0\xAF\n"), std::string("a\0,b\n", 5),
          std::string("\xFF\xFE"
                      "a\0,\0",
                      6)}) {
        auto doc = readCsv(bad, "x.csv");
        ASSERT_FALSE(doc);
        EXPECT_NE(doc.error().message.find("CSV UTF-8"), std::string::npos);
    }
}

TEST(Csv, TabTextRoundTripsAndReadsSpreadsheetClipboards) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& t : kTexts)
        rows.push_back({t, "x", t});
    // Every kTexts value, including tabs and line breaks, survives writing as tab text and reading
    // back.
    EXPECT_EQ(readTabText(tabText(rows)), rows);
    // What a spreadsheet puts on the clipboard: CRLF, a quoted cell with a line break.
    EXPECT_EQ(readTabText("1\t\"a\r\nb\"\r\n\t007\r\n"),
              (std::vector<std::vector<std::string>>{{"1", "a\r\nb"}, {"", "007"}}));
    // A quote that does not make a quoted field is text.
    EXPECT_EQ(readTabText("\"x\"y\tz"), (std::vector<std::vector<std::string>>{{"\"x\"y", "z"}}));
}

}  // namespace quillon::common
