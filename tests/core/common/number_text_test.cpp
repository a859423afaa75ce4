/*
 * Tests parseNumberText under three option sets, checking decimal and hex forms, prefixes and the
 * 32- and 64-bit limits. It also tests splitting an IPv4 address into parts and parsing it into
 * four bytes.
 */
#include <gtest/gtest.h>

#include "core/common/ip_address.h"
#include "core/common/number_text.h"

namespace quillon::common {
namespace {

TEST(NumberText, Variants) {
    struct Case {
        const char* text;
        NumberTextOptions options;
        std::optional<std::int64_t> expected;
    };
    // plain is the default set. image adds the hex prefixes 0X, x and X, and wide widens the range
    // to 64 bits.
    const NumberTextOptions plain;
    const NumberTextOptions image{.leadingBlanks = true, .extraHexPrefixes = true, .wide = false};
    const NumberTextOptions wide{.leadingBlanks = true, .extraHexPrefixes = false, .wide = true};
    // A trailing blank or any trailing non-digit is refused. "$FFFFFFFF" fills 32 bits and reads
    // as -1, while decimal 2147483648 is out of range without wide.
    const Case cases[] = {
        {"5", plain, 5},
        {" 5", plain, 5},
        {"5 ", plain, std::nullopt},
        {"-12", plain, -12},
        {"+7", plain, 7},
        {"$1F", plain, 31},
        {"0x1f", plain, 31},
        {"0x", plain, std::nullopt},
        {"$", plain, std::nullopt},
        {"", plain, std::nullopt},
        {"0X10", plain, std::nullopt},
        {"x10", plain, std::nullopt},
        {"0X10", image, 16},
        {"x10", image, 16},
        {"X10", image, 16},
        {"$FFFFFFFF", plain, -1},
        {"2147483647", plain, 2147483647},
        {"2147483648", plain, std::nullopt},
        {"-2147483648", plain, -2147483648LL},
        {"9223372036854775807", wide, 9223372036854775807LL},
        {"0xFFFFFFFFFF", wide, 0xFFFFFFFFFFLL},
        {"12a", plain, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNumberText(c.text, c.options), c.expected) << "text: '" << c.text << "'";
}

TEST(IpAddress, Split) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {{"192.168.0.1", true},    {" 10 . 0 . 0 . 1 ", true},
                          {"192.168.0.300", false}, {"1.2.3", false},
                          {"a.b.c.d", false},       {"1.2.3.4.5", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Split_IP_Address(c.text).valid, c.valid) << c.text;
    // Each split part has its surrounding blanks removed, so " 1 " becomes "1".
    EXPECT_EQ(Split_IP_Address(" 10 . 0 . 0 . 1 ").parts[3], "1");
}

TEST(IpAddress, Parse) {
    // Parse_IP_Address returns true on error. Empty text is an error and leaves b unchanged. Valid
    // text returns false and fills b. For "1.300.3", b is still overwritten: the out-of-range part
    // becomes 0 and the missing fourth part becomes 0.
    std::array<std::uint8_t, 4> b{9, 9, 9, 9};
    EXPECT_TRUE(Parse_IP_Address("", b));
    EXPECT_EQ(b[0], 9);
    EXPECT_FALSE(Parse_IP_Address("192.168.0.6", b));
    EXPECT_EQ(b, (std::array<std::uint8_t, 4>{192, 168, 0, 6}));
    EXPECT_TRUE(Parse_IP_Address("1.300.3", b));
    EXPECT_EQ(b, (std::array<std::uint8_t, 4>{1, 0, 3, 0}));
}

}  // namespace
}  // namespace quillon::common
