#pragma once
// Reading and writing the integers of EtherNet/IP messages: little-endian, except the socket
// address items (big-endian). Readers take the offset of the first byte; the caller has
// checked that the bytes are there.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quillon::eip {

inline std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(le16(b, at)) |
           (static_cast<std::uint32_t>(le16(b, at + 2)) << 16);
}
inline std::uint16_t be16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
inline std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
    return (static_cast<std::uint32_t>(be16(b, at)) << 16) | be16(b, at + 2);
}
inline void appendLe16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}
inline void appendLe32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    appendLe16(b, v & 0xFFFFu);
    appendLe16(b, v >> 16);
}
// The host-order address of four octets a.b.c.d.
inline std::uint32_t addressOfOctets(const std::array<std::uint8_t, 4>& o) {
    return (static_cast<std::uint32_t>(o[0]) << 24) | (static_cast<std::uint32_t>(o[1]) << 16) |
           (static_cast<std::uint32_t>(o[2]) << 8) | o[3];
}

}  // namespace quillon::eip
