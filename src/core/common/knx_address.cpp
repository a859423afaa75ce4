/*
 * Validates KNX group and individual address texts by counting the separator, splitting at it and
 * range-checking each trimmed part; true means the text is an error.
 */
#include "core/common/knx_address.h"

#include <algorithm>
#include <vector>

#include "core/common/number_text.h"

namespace quillon::common {

namespace {

// Each part is trimmed, and "a//b" yields an empty middle part, which then fails as not a number.
std::vector<std::string_view> splitAt(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto p = text.find(sep);
        parts.push_back(trimmed(text.substr(0, p)));
        if (p == std::string_view::npos)
            return parts;
        text.remove_prefix(p + 1);
    }
}

bool inRange(std::string_view part, int low, int high) {
    const int v = numberOr(part, -1);
    return v >= low && v <= high;
}

}  // namespace

bool Check_KNX_Address(std::string_view text, bool group, bool allZero) {
    // A separator of the other form is an error at once, so "1.2/3" fails in either form.
    const char other = group ? '.' : '/';
    const char sep = group ? '/' : '.';
    if (text.find(other) != std::string_view::npos)
        return true;
    const auto seps = std::count(text.begin(), text.end(), sep);
    // A bare number must lie in 1..65535 in both forms, so "0" fails.
    if (seps == 0)
        return !inRange(text, 1, 65535);
    if (seps > 2)
        return true;
    const auto parts = splitAt(text, sep);
    const auto value = [](std::string_view p) { return numberOr(p, -1); };
    if (group) {
        // Group "0/0" and "0/0/0" fail although each of their parts is in range.
        if (seps == 1)
            return !inRange(parts[0], 0, 31) || !inRange(parts[1], 0, 2047) ||
                   (value(parts[0]) == 0 && value(parts[1]) == 0);
        return !inRange(parts[0], 0, 31) || !inRange(parts[1], 0, 7) ||
               !inRange(parts[2], 0, 255) ||
               (value(parts[0]) == 0 && value(parts[1]) == 0 && value(parts[2]) == 0);
    }
    // A two-part individual address is accepted without looking at its parts.
    if (seps == 1)
        return false;
    if (!inRange(parts[0], 0, 15) || !inRange(parts[1], 0, 15) || !inRange(parts[2], 0, 255))
        return true;
    // Once every part is in range, only "0.0.0" can still fail, and only without allZero.
    return !allZero && value(parts[0]) == 0 && value(parts[1]) == 0 && value(parts[2]) == 0;
}

bool Has_No_Dot(std::string_view text) {
    return text.find('.') == std::string_view::npos;
}

}  // namespace quillon::common
