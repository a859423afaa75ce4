/*
 * Checks the GSDML file-name helpers. It covers building a name from a user part and a date,
 * rejecting user parts that cannot appear in a file name, and parsing eight-digit compact dates.
 * Each test runs a table of inputs and streams the input into the failure message.
 */
#include <gtest/gtest.h>

#include "core/generators/gsdml_file_name.h"

namespace quillon::generators {
namespace {

TEST(GsdmlFileName, Composition) {
    struct Case {
        const char* userPart;
        CalendarDate date;
        const char* expected;
    };
    // "" and "   " both drop the user part. "line2" and "_line2" give the same name. Leading
    // spaces are kept. Year 999 is zero-padded to "0999".
    const Case cases[] = {
        {"", {2026, 3, 7}, "GSDML-V2.31-Korvane-HD31413-20260307.xml"},
        {"   ", {2026, 3, 7}, "GSDML-V2.31-Korvane-HD31413-20260307.xml"},
        {"line2", {2026, 3, 7}, "GSDML-V2.31-Korvane-HD31413_line2-20260307.xml"},
        {"_line2", {2026, 3, 7}, "GSDML-V2.31-Korvane-HD31413_line2-20260307.xml"},
        {" line2", {2026, 3, 7}, "GSDML-V2.31-Korvane-HD31413_ line2-20260307.xml"},
        {" _x", {2026, 3, 7}, "GSDML-V2.31-Korvane-HD31413_ _x-20260307.xml"},
        {"__x", {2026, 12, 31}, "GSDML-V2.31-Korvane-HD31413__x-20261231.xml"},
        {"a b", {999, 10, 1}, "GSDML-V2.31-Korvane-HD31413_a b-09991001.xml"},
    };
    // The user part is printed inside quotes so that blank or space-led inputs stay visible in a
    // failure.
    for (const Case& c : cases)
        EXPECT_EQ(composeGsdmlFileName(c.userPart, c.date), c.expected) << '"' << c.userPart << '"';
}

TEST(GsdmlFileName, UserPartThatCannotBeAFileName) {
    const text::TextTable texts;
    // Spaces, hyphens, underscores, parentheses and multi-byte UTF-8 letters are accepted.
    for (const char* ok : {"", "line 2", "Halle-3_(A)", "\xC3\xA9t\xC3\xA9"})
        EXPECT_FALSE(gsdmlUserPartProblem(ok, texts)) << ok;
    // Each rejected part contains one path separator, reserved punctuation or a control character
    // (tab), and all of them map to the same table text, entry 912.
    for (const char* bad : {"a/b", "..\\x", "a:b", "x*", "?", "\"q\"", "<", ">", "a|b", "tab\t"}) {
        const auto msg = gsdmlUserPartProblem(bad, texts);
        ASSERT_TRUE(msg) << bad;
        EXPECT_EQ(*msg, texts.get(912));
    }
}

TEST(GsdmlFileName, CompactDate) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Only eight digits forming a real date pass. 2024-02-29 is accepted, 2023-02-29 is not. Month
    // 13, day 00 and year 0000 fail, as do seven digits and dashes.
    const Case cases[] = {{"20260307", true},  {"20240229", true},  {"20230229", false},
                          {"20261301", false}, {"20260100", false}, {"2026037", false},
                          {"2026-3-7", false}, {"", false},         {"00000101", false}};
    for (const Case& c : cases)
        EXPECT_EQ(parseCompactDate(c.text).has_value(), c.valid) << c.text;
    const auto d = parseCompactDate("20260307");
    EXPECT_EQ(d->year, 2026);
    EXPECT_EQ(d->month, 3);
    EXPECT_EQ(d->day, 7);
}

}  // namespace
}  // namespace quillon::generators
