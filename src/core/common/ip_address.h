#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::common {

struct SplitIp {
    bool valid = false;
    // The four part texts, trimmed; filled once three dots were found, valid or not.
    std::array<std::string, 4> parts;
};

// Splits a dotted IPv4 text at its first three dots; valid when every trimmed part is a whole
// number 0..255 (a part that is not a number counts as 1000).
SplitIp Split_IP_Address(std::string_view text);

// Reads a dotted IPv4 text into bytes; returns true on error. An empty text is an error and
// leaves `bytes` unchanged; a part that is not a number or out of 0..255 sets its byte to 0.
bool Parse_IP_Address(std::string_view text, std::array<std::uint8_t, 4>& bytes);

}  // namespace quillon::common
