#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon::common {

// How a number text is read. Numbers are stored as typed and converted only when checked
// or compiled; the variants below are the few the program uses.
struct NumberTextOptions {
    // Blanks before the number (and its sign) are passed over. Trailing blanks never are.
    bool leadingBlanks = true;
    // Hexadecimal also after "x"/"X", and "0X" as well as "0x" (the image compiler's rule).
    bool extraHexPrefixes = false;
    // 64-bit range instead of 32-bit.
    bool wide = false;
};

// Reads a whole number: optional sign, then decimal digits, or hexadecimal digits after "$" or
// "0x". Hexadecimal texts may use the full unsigned width and wrap to negative values
// ("$FFFFFFFF" is -1 in 32-bit mode). Anything else, or a value out of range, is not a number.
std::optional<std::int64_t> parseNumberText(std::string_view text, NumberTextOptions options = {});

// The 32-bit reading with the value `invalid` for a text that is not a number (checks use -1).
std::int32_t numberOr(std::string_view text, std::int32_t invalid);

// Reads a real number written with `decimalSeparator` ('.' or ','): optional sign, digits with
// at most one separator, optional exponent ("E" or "e", optional sign, digits). Blanks around
// it are ignored. Infinities, NaN, other texts and values beyond the double range are not a
// number. The caller picks the separator (the GUI takes the user's), so the core has no locale.
std::optional<double> parseRealText(std::string_view text, char decimalSeparator);

// Removes leading and trailing blanks and control characters.
std::string_view trimmed(std::string_view text);

}  // namespace quillon::common
