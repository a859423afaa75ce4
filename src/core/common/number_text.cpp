/*
 * Parses integer and real number texts without a locale: parseNumberText gathers digits in an
 * unsigned 64-bit value and then fits it to the signed 32- or 64-bit range, numberOr adds a
 * fallback value, and parseRealText rewrites a text into the form std::from_chars reads.
 */
#include "core/common/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace quillon::common {

std::string_view trimmed(std::string_view text) {
    // Every byte up to the space, NUL and control characters included, is a blank; bytes from 0x80
    // up are not, because of the unsigned cast.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> parseNumberText(std::string_view text, NumberTextOptions options) {
    std::size_t i = 0;
    if (options.leadingBlanks)
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
    bool negative = false;
    // The sign comes before any hex prefix, so "-$10" reads as -16.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view rest = text.substr(i);
    int base = 10;
    std::size_t digits = 0;
    if (rest.starts_with('$')) {
        base = 16;
        digits = 1;
    } else if (rest.starts_with("0x") || (options.extraHexPrefixes && rest.starts_with("0X"))) {
        base = 16;
        digits = 2;
    } else if (options.extraHexPrefixes && (rest.starts_with('x') || rest.starts_with('X'))) {
        base = 16;
        digits = 1;
    }
    const std::string_view body = rest.substr(digits);
    // A text that is only a sign or a prefix, such as "", "-" or "0x", is not a number.
    if (body.empty())
        return std::nullopt;

    const int bits = options.wide ? 64 : 32;
    const std::uint64_t unsignedMax =
        bits == 64 ? std::numeric_limits<std::uint64_t>::max() : 0xFFFFFFFFull;
    std::uint64_t value = 0;
    // Any other character, a trailing blank included, makes the whole text not a number.
    for (char c : body) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        // value*base+d may not exceed unsignedMax, which in whole numbers is exactly value <=
        // (unsignedMax-d)/base.
        if (value >
            (unsignedMax - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base))
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }

    std::int64_t result;
    if (base == 16) {
        // Hexadecimal fills the whole width and wraps into the signed range.
        if (bits == 32)
            result = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        else
            result = static_cast<std::int64_t>(value);
        // A negative hex value is negated modulo the width: "-$1" gives 0xFFFFFFFF in 32 bits,
        // read back as -1.
        if (negative)
            result = bits == 32
                         ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(result))
                         : static_cast<std::int64_t>(0ull - static_cast<std::uint64_t>(result));
        return result;
    }
    const std::uint64_t limit =
        bits == 64 ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   : static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // Decimal may reach one past the positive limit only when negative: "-2147483648" gives the
    // 32-bit minimum while "2147483648" is refused.
    if (negative) {
        if (value > limit + 1)
            return std::nullopt;
        return value == limit + 1
                   ? (bits == 64 ? std::numeric_limits<std::int64_t>::min()
                                 : std::int64_t{std::numeric_limits<std::int32_t>::min()})
                   : -static_cast<std::int64_t>(value);
    }
    if (value > limit)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::int32_t numberOr(std::string_view text, std::int32_t invalid) {
    const auto v = parseNumberText(text);
    return v ? static_cast<std::int32_t>(*v) : invalid;
}

std::optional<double> parseRealText(std::string_view text, char decimalSeparator) {
    text = trimmed(text);
    std::string normal;
    normal.reserve(text.size());
    std::size_t i = 0;
    auto digitsAt = [&] {
        std::size_t n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            normal += text[i++];
            ++n;
        }
        return n;
    };
    // A plus sign is dropped because std::from_chars does not accept one before the number.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            normal += '-';
        ++i;
    }
    std::size_t mantissa = digitsAt();
    // Only the caller's separator is taken and written as '.', so with ',' the text "1,5e3"
    // becomes "1.5e3" while "1.5" is refused.
    if (i < text.size() && text[i] == decimalSeparator) {
        normal += '.';
        ++i;
        mantissa += digitsAt();
    }
    // Digits on either side of the separator count, so ".5" and "5." are read and "." is not.
    if (mantissa == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            normal += text[i++];
        if (digitsAt() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), v);
    // A result beyond the double range fails through ec or isfinite, so "1e999" is not a number.
    if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace quillon::common
