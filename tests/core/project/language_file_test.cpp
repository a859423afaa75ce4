/*
 * Tests how language-file lines replace entries of a text::TextTable that starts out holding
 * built-in texts. applyLanguageText parses lines of the form STR<index> = text. decodeTextBytes
 * first turns raw file bytes in any accepted encoding into UTF-8. selectLanguage and
 * loadLanguageFile read .lng files from a folder. Each case builds a fresh table, and an entry a
 * line must leave alone is compared with a default-constructed table.
 */
#include "core/project/language_file.h"
#include "core/text/text_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quillon::project {
namespace {

// The framing mark, kept as the UTF-8 bytes that applyLanguageText sees once a file is decoded;
// framed text keeps its leading and trailing blanks.
constexpr std::string_view kPilcrow = "\xC2\xB6";

// Wraps s in the mark on both sides, e.g. p("ab") gives mark + "ab" + mark, which is how a framed
// entry appears in a file.
std::string p(std::string_view s) {
    return std::string(kPilcrow) + std::string(s) + std::string(kPilcrow);
}

// One language-file line and what it does to the table: `index` takes `expected`
// (or keeps its built-in text when `expected` is null).
struct LineCase {
    // Printed on failure so the broken case can be identified.
    const char* name;
    std::string line;
    // The entry checked after the line is applied, not always the one the line names: the two
    // "STR15=x" cases check entry 1 and entry 15.
    int index;
    // Null means the line must leave the entry at its built-in text.
    const char* expected;
};

TEST(LanguageFile, LineRules) {
    // Supplies the built-in text that untouched entries are compared with.
    const text::TextTable english;
    // Without a blank before =, the last digit is dropped from the index, so "STR15=x" sets entry
    // 1 and "STR5=Step5" has an empty index and changes nothing; "$1F" is read as hexadecimal 31,
    // and 2499 is the last entry that can be set.
    const std::vector<LineCase> cases = {
        {"trimmed text", "STR5 =   Step 5   ", 5, "Step 5"},
        {"framed keeps blanks", "STR5 = " + p("  Step 5  "), 5, "  Step 5  "},
        {"framed trailing blank of text 9", "STR9 = " + p("None Configuration Opened "), 9,
         "None Configuration Opened "},
        {"only the leading mark is dropped, text ends at the next",
         "STR5 = " + std::string(kPilcrow) + "ab" + std::string(kPilcrow) + "cd", 5, "ab"},
        {"unframed text with a mark inside ends there", "STR5 = ab" + std::string(kPilcrow) + "cd",
         5, "ab"},
        {"comment cut off", "STR5 = Step 5 /#/ the fifth step", 5, "Step 5"},
        {"comment marker inside framing still cuts", "STR5 = " + p("a /#/ b"), 5, "a"},
        {"two blanks before =", "STR12  = Twelve", 12, "Twelve"},
        {"no blank before = makes the index one digit shorter", "STR15=x", 1, "x"},
        {"... and leaves the intended entry", "STR15=x", 15, nullptr},
        {"no blank, one digit: empty index skipped", "STR5=Step5", 5, nullptr},
        {"lower-case prefix ignored", "str5 = x", 5, nullptr},
        {"leading blanks before STR are trimmed", "   \tSTR5 = x", 5, "x"},
        {"last index", "STR2499 = last", 2499, "last"},
        {"index past the table", "STR2500 = x", 2499, nullptr},
        {"negative index", "STR-1 = x", 0, nullptr},
        {"index not a number", "STRab = x", 0, nullptr},
        {"no =", "STR5 x", 5, nullptr},
        {"empty text skipped", "STR5 =   ", 5, nullptr},
        {"text that is only a comment skipped", "STR5 = /#/ nothing", 5, nullptr},
        {"text empty after the comment is cut skipped", "STR5 =    /#/ x", 5, nullptr},
        {"empty framed text empties the entry", "STR5 = " + p(""), 5, ""},
        {"second = belongs to the text", "STR5 = a=b", 5, "a=b"},
        {"hexadecimal index", "STR$1F = x", 31, "x"},
    };
    // Each case gets its own table so one line's effect cannot leak into the next.
    for (const auto& c : cases) {
        text::TextTable t;
        applyLanguageText(t, c.line);
        // With no expected text the entry must still equal the built-in one.
        const std::string want = c.expected ? c.expected : english.get(c.index);
        EXPECT_EQ(t.get(c.index), want) << c.name;
    }
}

TEST(LanguageFile, LaterLinesWinAndOtherEntriesKeepEnglish) {
    text::TextTable t;
    const text::TextTable english;
    // One string mixes CRLF, LF and lone CR line ends with a heading and a comment line; only the
    // STR lines change the table, and the second STR0 replaces the first.
    applyLanguageText(t,
                      "[Heading]\r\nSTR0 = Anfang\r\n; comment\nSTR0 = Beginn\rSTR1 = Schritt 1\n");
    EXPECT_EQ(t.get(0), "Beginn");
    EXPECT_EQ(t.get(1), "Schritt 1");
    EXPECT_EQ(t.get(2), english.get(2));
}

TEST(LanguageFile, Encodings) {
    // "Schließen" in each encoding the loader accepts.
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Every encoding below must decode and parse to this same UTF-8 text for entry 14.
    const std::string utf8 =
        "STR14 = Schlie\xC3\x9F"
        "en\n";
    // Emits the byte-order mark for the chosen order, then splits each code unit into high and low
    // bytes in that order; u'S' (0x0053) gives 00 53 big-endian and 53 00 little-endian.
    auto utf16 = [](std::u16string_view s, bool be) {
        std::string out = be ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : s) {
            const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            out += be ? hi : lo;
            out += be ? lo : hi;
        }
        return out;
    };
    // Only the first case and the two UTF-16 cases carry a byte-order mark, so for the others
    // decodeTextBytes has to choose the encoding from the bytes alone.
    const std::vector<Case> cases = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 without mark", utf8},
        {"Windows-1252",
         "STR14 = Schlie\xDF"
         "en\n"},
        {"UTF-16 LE", utf16(u"STR14 = Schlie\u00DFen\r\n", false)},
        {"UTF-16 BE", utf16(u"STR14 = Schlie\u00DFen\r\n", true)},
    };
    // Decoding and then parsing is the same order a loaded file goes through.
    for (const auto& c : cases) {
        text::TextTable t;
        applyLanguageText(t, text::decodeTextBytes(c.bytes));
        EXPECT_EQ(t.get(14),
                  "Schlie\xC3\x9F"
                  "en")
            << c.name;
    }
    // The pilcrow framing works in a Windows-1252 file too (0xB6).
    text::TextTable t;
    // The mark only frames after decoding turns the single byte into the form the parser looks
    // for; the blank inside the frame is kept.
    applyLanguageText(t, text::decodeTextBytes("STR9 = \xB6Keine \xB6\n"));
    EXPECT_EQ(t.get(9), "Keine ");
    // Windows-1252 punctuation and a character outside the BMP in UTF-16.
    EXPECT_EQ(text::decodeTextBytes("\x80\x96"), "\xE2\x82\xAC\xE2\x80\x93");
    // A little-endian surrogate pair (units D83D and DE00) must join into one four-byte UTF-8
    // sequence rather than two separate ones.
    EXPECT_EQ(text::decodeTextBytes(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)),
              "\xF0\x9F\x98\x80");
    // A lone surrogate and an odd last byte do not break the decoding.
    EXPECT_EQ(text::decodeTextBytes(std::string("\xFF\xFE\x00\xD8\x41\x00\x42", 7)),
              "\xEF\xBF\xBD"
              "A\xEF\xBF\xBD");
}

// Gives each test its own empty folder under the system temp directory; the name joins the run's
// random seed and the test name, so repeated or parallel runs do not share files.
class LanguageFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quillon_lang_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left behind by an earlier run that stopped before TearDown.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        // Binary mode writes the bytes exactly as given, with no line-end translation.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

TEST_F(LanguageFolder, SelectsTheLanguageOrFallsBackToEnglish) {
    write("Deutsch.lng", "STR0 = Anfang\n");
    write("English.lng", "STR0 = Start\n");

    text::TextTable t;
    std::string language = "Deutsch";
    // language is passed by reference, and selectLanguage writes back the name it actually loaded.
    selectLanguage(t, dir, language);
    EXPECT_EQ(language, "Deutsch");
    EXPECT_EQ(t.get(0), "Anfang");

    // Switching rebuilds from the built-in texts: nothing of the previous language is left.
    write("Italiano.lng", "STR1 = Passo 1\n");
    language = "Italiano";
    selectLanguage(t, dir, language);
    // Deutsch had set entry 0, but Italiano has no STR0, so the entry must be back to its built-in
    // text.
    EXPECT_EQ(t.get(0), text::TextTable().get(0));
    EXPECT_EQ(t.get(1), "Passo 1");

    // With no file for the name, English.lng is loaded and the name becomes "English".
    language = "Missing";
    selectLanguage(t, dir, language);
    EXPECT_EQ(language, "English");
    EXPECT_EQ(t.get(0), "Start");

    std::filesystem::remove(dir / "English.lng");
    language = "../Deutsch";
    // With English.lng removed, a name that climbs out of the folder does not reach Deutsch.lng;
    // only the built-in texts remain.
    selectLanguage(t, dir / "sub", language);
    EXPECT_EQ(language, "English");
    EXPECT_EQ(t.get(0), text::TextTable().get(0));
}

TEST_F(LanguageFolder, UnreadableFileChangesNothing) {
    text::TextTable t;
    // Returns false for a file that cannot be read and leaves the table as it was built.
    EXPECT_FALSE(loadLanguageFile(t, dir / "none.lng"));
    EXPECT_EQ(t.get(0), text::TextTable().get(0));
}

}  // namespace
}  // namespace quillon::project
