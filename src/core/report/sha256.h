#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quillon::report {

// SHA-256 (FIPS 180-4) of a byte string: the digest, and as 64 lower-case hex digits.
std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data);
std::string sha256Hex(std::span<const std::uint8_t> data);

}  // namespace quillon::report
