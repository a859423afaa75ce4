/*
 * Tests Check_KNX_Address, which returns true when the text is an error, in group form (main/sub,
 * main/middle/sub, or a plain number) and in individual form. It also tests Has_No_Dot and
 * Set_Decimal_Separator.
 */
#include <gtest/gtest.h>

#include "core/common/decimal.h"
#include "core/common/knx_address.h"

namespace quillon::common {
namespace {

TEST(KnxAddress, Forms) {
    struct Case {
        const char* text;
        bool group;
        bool allZero;
        bool error;
    };
    // The group form allows up to 31/2047, up to 31/7/255, or a plain number up to 65535. Blanks
    // around the parts are accepted, and the all-zero addresses 0/0, 0/0/0 and 0 are refused. In
    // the individual form, 0.0.0 is accepted only when allZero is passed, and 16.0.1 and 1.1.256
    // are out of range.
    const Case cases[] = {
        // group form
        {"0/0", true, false, true},
        {"0/0/0", true, false, true},
        {"31/2047", true, false, false},
        {"31/7/255", true, false, false},
        {"32/0", true, false, true},
        {"1/2048", true, false, true},
        {"1/8/1", true, false, true},
        {"1/1/1/1", true, false, true},
        {" 1 / 2 ", true, false, false},
        {"1.2", true, false, true},
        {"65535", true, false, false},
        {"0", true, false, true},
        {"65536", true, false, true},
        {"a/1", true, false, true},
        // individual form
        {"15.15.255", false, false, false},
        {"16.0.1", false, false, true},
        {"1.2", false, false, false},
        {"x.y", false, false, false},
        {"0.0.0", false, false, true},
        {"0.0.0", false, true, false},
        {"1.1.1.1", false, false, true},
        {"1/1", false, false, true},
        {"1.1.256", false, false, true},
        {"7", false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check_KNX_Address(c.text, c.group, c.allZero), c.error)
            << "'" << c.text << "' group=" << c.group << " allZero=" << c.allZero;
    EXPECT_TRUE(Has_No_Dot("1/2/3"));
    EXPECT_FALSE(Has_No_Dot("1.2.3"));
}

TEST(DecimalSeparator, Replaces) {
    // Every '.' or ',' becomes the given separator, so "1.5,2" with ',' gives "1,5,2"; empty input
    // gives empty output.
    EXPECT_EQ(Set_Decimal_Separator("1,5", '.'), "1.5");
    EXPECT_EQ(Set_Decimal_Separator("1.5", ','), "1,5");
    EXPECT_EQ(Set_Decimal_Separator("1.5,2", ','), "1,5,2");
    EXPECT_EQ(Set_Decimal_Separator("", '.'), "");
}

}  // namespace
}  // namespace quillon::common
