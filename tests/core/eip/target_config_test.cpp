/*
 * Tests how TTargetConfig builds its configuration bytes and their comma-separated hex text, how
 * those bytes are capped, TTC_ParamObj's enum lookups, and CopyTargetConf. Each parameter adds
 * DataSizeByte bytes in little-endian order and padding members add zeros; Size then pads the
 * result with zeros up to a minimum length. The helpers build integer, real and padding members,
 * so each case lists only what matters.
 */
#include <gtest/gtest.h>

#include "core/eip/target_config.h"

namespace quillon::eip {
namespace {

// DataType defaults to 0xC7, and the byte count comes from the first argument, not from the type.
TTC_ParamObj integer(std::int32_t bytes, std::int64_t value, std::int32_t type = 0xC7) {
    TTC_ParamObj p;
    p.ParamName = "Param1";
    p.DataType = type;
    p.DataSizeByte = bytes;
    p.Value = value;
    return p;
}

TTC_ParamObj real(std::int32_t type, double value) {
    TTC_ParamObj p;
    p.ParamName = "Param2";
    p.DataType = type;
    // kDataTypeReal takes 4 bytes; any other type passed here takes 8.
    p.DataSizeByte = type == kDataTypeReal ? 4 : 8;
    p.ValueReal = value;
    p.Value = 99;  // ignored for real types
    return p;
}

TTC_ParamObj padding(std::int32_t bytes) {
    TTC_ParamObj p;
    p.Empty = true;
    p.DataSizeByte = bytes;
    return p;
}

TEST(TargetConfig, ConfigurationByteString) {
    struct Case {
        const char* what;
        std::vector<TTC_ParamObj> params;
        std::string size;
        std::string expected;
    };
    // 300 is 0x012C, written as 2C 01, and REAL 1.0 adds 00 00 80 3F. These six bytes are then
    // padded to Size 8 with two zeros.
    const std::vector<Case> cases = {
        {"UINT 300 and REAL 1.0 padded to Size 8",
         {integer(2, 300), real(kDataTypeReal, 1.0)},
         "8",
         "0x2C,0x01,0x00,0x00,0x80,0x3F,0x00,0x00"},
        {"LREAL -0.25",
         {real(kDataTypeLReal, -0.25)},
         "",
         "0x00,0x00,0x00,0x00,0x00,0x00,0xD0,0xBF"},
        {"negative integer in two's complement", {integer(4, -2, 0xC4)}, "", "0xFE,0xFF,0xFF,0xFF"},
        {"size from the EDS, not from the type", {integer(1, 0x1234, 0xC7)}, "", "0x34"},
        {"bytes beyond the eighth are zero",
         {integer(10, -1)},
         "",
         "0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0x00,0x00"},
        {"zero and negative sizes give nothing", {integer(0, 5), integer(-3, 5)}, "", ""},
        {"padding 16 bits and 4 bits", {padding(2), padding(0)}, "", "0x00,0x00"},
        {"Size 10 after 6 bytes",
         {integer(2, 1), integer(4, 2)},
         "10",
         "0x01,0x00,0x02,0x00,0x00,0x00,0x00,0x00,0x00,0x00"},
        {"more bytes than Size stay", {integer(4, 0x01020304)}, "2", "0x04,0x03,0x02,0x01"},
        {"Size that is not a number", {integer(1, 7)}, "Param5", "0x07"},
        {"Size in hexadecimal", {}, "0x3", "0x00,0x00,0x00"},
        {"REAL beyond the single range is an infinity",
         {real(kDataTypeReal, 1e300)},
         "",
         "0x00,0x00,0x80,0x7F"},
        {"nothing", {}, "", ""},
    };
    // A 1-byte field keeps only the low byte, so 0x1234 gives 34. An integer longer than 8 bytes
    // gets zeros past the eighth. A Size below the data length never truncates, and a Size that is
    // not a number is ignored.
    for (const auto& c : cases) {
        TTargetConfig tc;
        tc.Size = c.size;
        tc.ListParamObject = c.params;
        EXPECT_EQ(tc.GetConfigStrData(), c.expected) << c.what;
    }
}

TEST(TargetConfig, HostileSizesAreCapped) {
    TTargetConfig tc;
    tc.Size = "2147483647";
    tc.ListParamObject = {integer(2'000'000'000, 1), padding(2'000'000'000)};
    // Two members of two billion bytes each and a Size of INT32 max are cut to kMaxConfigBytes in
    // total.
    EXPECT_EQ(tc.configBytes().size(), static_cast<std::size_t>(kMaxConfigBytes));
}

TEST(TargetConfig, EnumLookups) {
    TTC_ParamObj p = integer(1, 1);
    p.Default = 7;
    p.ListEnum = {{0, "Off"}, {1, "On"}, {1, "Also on"}, {-1, "Minus"}};
    EXPECT_EQ(p.GetEnumString(), "On");  // the first match
    p.Value = -1;
    EXPECT_EQ(p.GetEnumString(), "Minus");
    p.Value = 0x1'0000'0000;  // does not wrap onto 0
    EXPECT_EQ(p.GetEnumString(), "");
    // SetValueFromEnum returns the value of the entry with that exact text, or Default when none
    // matches; letter case counts, and Value itself is left alone.
    EXPECT_EQ(p.SetValueFromEnum("Also on"), 1);
    EXPECT_EQ(p.SetValueFromEnum("off"), 7);  // letter case counts: Default
    EXPECT_EQ(p.SetValueFromEnum(""), 7);
    EXPECT_EQ(p.Value, 0x1'0000'0000);  // unchanged
}

TEST(TargetConfig, CopySharesNothing) {
    TTargetConfig a;
    a.FileName = "x.eds";
    a.ListParamObject = {integer(1, 1)};
    a.ListParamObject[0].ListEnum = {{1, "On"}};
    a.ListParamObject[0].EnumString = {"On"};
    // The copy is deep, so changing b's enum entries and values leaves a untouched.
    TTargetConfig b = CopyTargetConf(a);
    EXPECT_EQ(a, b);
    b.ListParamObject[0].ListEnum[0].Description = "Changed";
    b.ListParamObject[0].Value = 2;
    EXPECT_EQ(a.ListParamObject[0].ListEnum[0].Description, "On");
    EXPECT_EQ(a.ListParamObject[0].Value, 1);
}

}  // namespace
}  // namespace quillon::eip
