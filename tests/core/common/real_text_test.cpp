/*
 * Tests parseRealText, which reads a decimal number written with the given separator character and
 * returns no value for empty, incomplete, non-finite, out-of-range, hex or digit-grouped text.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/common/number_text.h"

namespace quillon::common {
namespace {

TEST(RealText, Parse) {
    struct Case {
        const char* text;
        char separator;
        std::optional<double> value;
    };
    // Only the given separator counts, so "0,5" fails with '.'. Surrounding blanks and an exponent
    // are accepted, while "1e999" overflows a double and is refused.
    const std::vector<Case> cases = {
        {"0.5", '.', 0.5},
        {"0,5", ',', 0.5},
        {" -10.25 ", '.', -10.25},
        {"+3", '.', 3.0},
        {"5.", '.', 5.0},
        {".5", '.', 0.5},
        {"1e3", '.', 1e3},
        {"2,5E-1", ',', 0.25},
        {"0,5", '.', std::nullopt},
        {"1.2.3", '.', std::nullopt},
        {"", '.', std::nullopt},
        {".", '.', std::nullopt},
        {"1e", '.', std::nullopt},
        {"inf", '.', std::nullopt},
        {"nan", '.', std::nullopt},
        {"1e999", '.', std::nullopt},
        {"0x10", '.', std::nullopt},
        {"1 000", '.', std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseRealText(c.text, c.separator), c.value) << c.text;
}

}  // namespace
}  // namespace quillon::common
