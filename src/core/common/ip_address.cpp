/*
 * Reads dotted IPv4 texts: Split_IP_Address keeps the four trimmed part texts with a validity
 * flag, and Parse_IP_Address fills four bytes and reports whether any part failed.
 */
#include "core/common/ip_address.h"

#include "core/common/number_text.h"

namespace quillon::common {

SplitIp Split_IP_Address(std::string_view text) {
    SplitIp out;
    text = trimmed(text);
    const auto d1 = text.find('.');
    if (d1 == std::string_view::npos)
        return out;
    const auto d2 = text.find('.', d1 + 1);
    if (d2 == std::string_view::npos)
        return out;
    const auto d3 = text.find('.', d2 + 1);
    if (d3 == std::string_view::npos)
        return out;
    // The fourth part is everything after the third dot, so "1.2.3.4.5" gets the part "4.5", which
    // is not a number and makes the text invalid.
    out.parts = {std::string(trimmed(text.substr(0, d1))),
                 std::string(trimmed(text.substr(d1 + 1, d2 - d1 - 1))),
                 std::string(trimmed(text.substr(d2 + 1, d3 - d2 - 1))),
                 std::string(trimmed(text.substr(d3 + 1)))};
    out.valid = true;
    for (const auto& p : out.parts) {
        const int v = numberOr(p, 1000);
        if (v < 0 || v > 255)
            out.valid = false;
    }
    return out;
}

bool Parse_IP_Address(std::string_view text, std::array<std::uint8_t, 4>& bytes) {
    if (text.empty())
        return true;
    bool error = false;
    for (int i = 0; i < 4; ++i) {
        // The first three parts each end at the next dot and the fourth takes the rest; a missing
        // part is empty and so fails: "10.0.300" gives {10,0,0,0} and true.
        const auto dot = i < 3 ? text.find('.') : std::string_view::npos;
        const std::string_view part = text.substr(0, dot);
        const int v = numberOr(part, -1);
        if (v < 0 || v > 255) {
            bytes[static_cast<std::size_t>(i)] = 0;
            error = true;
        } else {
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
        }
        text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    }
    return error;
}

}  // namespace quillon::common
