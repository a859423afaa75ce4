#include "core/common/ascii_text.h"

#include "core/common/number_text.h"

namespace quillon {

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
    return false;
}

bool isPlainEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace quillon
