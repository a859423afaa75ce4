/*
 * Table-driven tests for reading a version number out of a text and for deciding whether an answer
 * text names a version newer than the running build.
 */
#include <gtest/gtest.h>

#include "core/project/version_check.h"

namespace quillon::project {
namespace {

TEST(VersionCheck, ConvVersion) {
    struct Case {
        const char* text;
        int expected;
    };
    // The expected value is the whole part times 1000 plus three fraction digits: "1.020" gives
    // 1*1000+20 = 1020. A comma works as the point, a fourth digit is dropped and leading text is
    // skipped. Fewer than three digits, any other non-digit, or no number gives -1.
    const Case cases[] = {
        {"1.020", 1020},    {"VER. 1.030", 1030}, {"VER.  2.000 ", 2000},
        {"1,020", 1020},    {"1.0201", 1020},     {"VER. 1.0", -1},
        {"", -1},           {"VER.", -1},         {"VER. a.bcd", -1},
        {"VER. 1.02x", -1}, {"VER. -.020", -1},   {"x 1.020", 1020},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Conv_Version(c.text), c.expected) << c.text;
}

TEST(VersionCheck, AnswerRules) {
    struct Case {
        const char* answer;
        bool newer;
    };
    // The running build's version must lie from 1.020 up to, but not including, 1.030. The prefix
    // may be lower case, and surrounding blanks and line ends are ignored.
    const Case cases[] = {
        {"VER. 1.030", true},
        {"VER. 1.020", false},
        {"VER. 1.010", false},
        {"ver. 0.000", false},
        {"VER. 0.000", false},
        {"VER. 1.0", false},
        {"  VER. 1.030 \r\n", true},
        {"\r\n\tVER. 2.000\n", true},
        {"ver. 1.100", true},
        {"", false},
        {" \r\n", false},
        {"<html>Not Found</html>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(versionAnswerIsNewer(c.answer), c.newer) << c.answer;
    // A build whose own version cannot be read never reports a newer one.
    EXPECT_FALSE(versionAnswerIsNewer("VER. 9.999", "1.0"));
}

}  // namespace
}  // namespace quillon::project
