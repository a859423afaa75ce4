/*
 * Text checks that ignore the locale: ASCII case mapping, reading Y flag cells under one of three
 * rules, and vetting names for use as folder entries. checkConfigurationName tests in a fixed
 * order and reports the first fault it finds. The order is: empty, only blanks, a forbidden
 * character, a trailing blank or dot, then a reserved device name.
 */
#include "core/common/ascii_text.h"

#include "core/common/number_text.h"

namespace quillon::common {

std::string asciiUpper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string asciiLower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool isFlagSet(std::string_view cell, FlagRule rule) {
    switch (rule) {
        case FlagRule::Upper:
            return asciiUpper(cell) == "Y";
        case FlagRule::TrimUpper:
            return asciiUpper(trimmed(cell)) == "Y";
        case FlagRule::TrimExact:
            return trimmed(cell) == "Y";
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

bool isPlainEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::size_t findNonPortableCharacter(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto u = static_cast<unsigned char>(name[i]);
        // Bytes at or above 0x80 pass, so names in UTF-8 are allowed.
        if (u < 0x20 || u == 0x7F ||
            std::string_view("/\\:*?\"<>|").find(name[i]) != std::string_view::npos)
            return i;
    }
    return std::string_view::npos;
}

ConfigNameCheck checkConfigurationName(std::string_view name) {
    if (name.empty())
        return {ConfigNameFault::Empty, {}};
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return {ConfigNameFault::OnlyBlanks, {}};
    if (const std::size_t at = findNonPortableCharacter(name); at != std::string_view::npos) {
        const auto u = static_cast<unsigned char>(name[at]);
        static const char kHex[] = "0123456789ABCDEF";
        return {ConfigNameFault::ForbiddenCharacter,
                u < 0x20 || u == 0x7F ? std::string("0x") + kHex[u >> 4] + kHex[u & 0xF]
                                      : std::string(1, name[at])};
    }
    if (name.back() == ' ' || name.back() == '.')
        return {ConfigNameFault::EndsWithBlankOrDot, {}};
    // The device names count with any extension, and blanks before the extension are ignored.
    std::string_view base = name.substr(0, name.find('.'));
    // Blanks before the first dot are dropped too: "con .txt" trims to "con", upper-cases to CON
    // and is reserved.
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    const std::string upper = asciiUpper(base);
    const bool reserved =
        upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" ||
        (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9');
    if (reserved)
        return {ConfigNameFault::ReservedName, std::string(base)};
    return {};
}

}  // namespace quillon::common
