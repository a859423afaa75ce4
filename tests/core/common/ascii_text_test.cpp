/*
 * Table-driven tests of the ASCII text helpers: the three rules for reading a check-box cell as
 * set, case mapping that touches only ASCII letters, the check for a plain file-entry name, and
 * the configuration-name check with its fault kind and detail. Failing cases print the input
 * inside quotes so that blanks show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/ascii_text.h"

namespace quillon::common {

// The table shows the three rules. Upper takes "Y" or "y" with no blanks around it. TrimUpper
// strips blanks and then takes either case. TrimExact strips blanks and then takes only "Y". Under
// every rule, "YY" and the empty cell are unset.
TEST(AsciiText, FlagRules) {
    struct Case {
        const char* cell;
        bool upper, trimUpper, trimExact;
    };
    const Case cases[] = {
        {"Y", true, true, true},     {"y", true, true, false},   {" Y", false, true, true},
        {"y ", false, true, false},  {"N", false, false, false}, {"", false, false, false},
        {"YY", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFlagSet(c.cell, FlagRule::Upper), c.upper) << '"' << c.cell << '"';
        EXPECT_EQ(isFlagSet(c.cell, FlagRule::TrimUpper), c.trimUpper) << '"' << c.cell << '"';
        EXPECT_EQ(isFlagSet(c.cell, FlagRule::TrimExact), c.trimExact) << '"' << c.cell << '"';
    }
}

TEST(AsciiText, CaseMappingLeavesOtherBytes) {
    // Bytes above 0x7F pass through unchanged, so letters encoded in UTF-8 keep their case.
    EXPECT_EQ(asciiUpper("abz\xC3\xA9"), "ABZ\xC3\xA9");
    EXPECT_EQ(asciiLower("ABZ\xC3\x89"), "abz\xC3\x89");
}

TEST(AsciiText, PlainEntryNames) {
    for (const char* ok : {"Plant1", "Line 3", ".hidden", "a.b"})
        EXPECT_TRUE(isPlainEntryName(ok)) << ok;
    // Building the string with an explicit length keeps the embedded NUL, which must make the name
    // invalid.
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "a/b", "a\\b", std::string("a\0b", 3)})
        EXPECT_FALSE(isPlainEntryName(bad)) << bad;
}

TEST(AsciiText, ConfigurationNames) {
    using F = ConfigNameFault;
    struct Case {
        std::string name;
        F fault;
        std::string detail;
    };
    // A name is reserved when the part before its first dot, with trailing blanks removed, is a
    // device name: "Aux .cfg" gives "Aux", and the detail keeps the case as typed. COM0, LPT10 and
    // CONSOLE are accepted, while com7 and LPT9 are refused. A forbidden control character is
    // reported in hex, such as "0x09".
    const std::vector<Case> cases = {
        {"Plant1", F::None, ""},
        {" Line 3", F::None, ""},  // leading blanks are kept as typed
        {"a.b", F::None, ""},
        {".hidden", F::None, ""},
        {"CONSOLE", F::None, ""},
        {"COM0", F::None, ""},
        {"LPT10", F::None, ""},
        {"Station-\xC3\x9C", F::None, ""},
        {"", F::Empty, ""},
        {"   ", F::OnlyBlanks, ""},
        {"Line3 ", F::EndsWithBlankOrDot, ""},
        {"Line3.", F::EndsWithBlankOrDot, ""},
        {".", F::EndsWithBlankOrDot, ""},
        {"..", F::EndsWithBlankOrDot, ""},
        {"a:b", F::ForbiddenCharacter, ":"},
        {"a*b", F::ForbiddenCharacter, "*"},
        {"a?b", F::ForbiddenCharacter, "?"},
        {"a\"b", F::ForbiddenCharacter, "\""},
        {"a<b", F::ForbiddenCharacter, "<"},
        {"a>b", F::ForbiddenCharacter, ">"},
        {"a|b", F::ForbiddenCharacter, "|"},
        {"a\\b", F::ForbiddenCharacter, "\\"},
        {"a/b", F::ForbiddenCharacter, "/"},
        {"a\tb", F::ForbiddenCharacter, "0x09"},
        {std::string("a\0b", 3), F::ForbiddenCharacter, "0x00"},
        {"con", F::ReservedName, "con"},
        {"NUL.txt", F::ReservedName, "NUL"},
        {"Aux .cfg", F::ReservedName, "Aux"},
        {"com7", F::ReservedName, "com7"},
        {"LPT9.a.b", F::ReservedName, "LPT9"},
    };
    for (const Case& c : cases) {
        const ConfigNameCheck r = checkConfigurationName(c.name);
        EXPECT_EQ(r.fault, c.fault) << '"' << c.name << '"';
        EXPECT_EQ(r.detail, c.detail) << '"' << c.name << '"';
    }
}

}  // namespace quillon::common
