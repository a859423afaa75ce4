#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/common/result.h"

namespace quillon::image {

// A configuration image read back into its fields, for dump-image and tests.
struct DecodedConnection {
    std::array<std::uint8_t, 4> ip{};
    std::uint16_t startInput = 0, numInput = 0, inputOffset = 0;
    std::uint16_t startOutput = 0, numOutput = 0, outputOffset = 0;
    std::uint16_t instanceTO = 0, connPointTO = 0, instanceOT = 0, connPointOT = 0;
    std::uint32_t pollTime = 0;
    std::uint32_t flags = 0;
    std::uint32_t keyAddress = 0, dataAddress = 0;
    // The data bytes of the stored segment each address points to; none for the empty segment
    // (or an address that does not point to a stored segment, reported in problems).
    std::optional<std::vector<std::uint8_t>> key, data;
};

struct DecodedImage {
    std::size_t size = 0;
    std::uint32_t checksumStored = 0, checksumComputed = 0;
    bool checksumOk() const { return checksumStored == checksumComputed; }

    std::array<std::uint8_t, 4> profinetIp{}, profinetMask{}, profinetGateway{};
    std::array<std::uint16_t, 3> ports{};
    std::uint32_t totalInput = 0, totalOutput = 0, diagnosticPosition = 0;
    std::array<std::uint8_t, 4> eipIp{}, eipMask{}, eipGateway{};
    std::uint32_t tableAddress = 0;
    // The bytes up to the first zero, read as ISO-8859-1 (one character per byte), in UTF-8.
    std::string nameOfStation;

    // The records up to the last one that is not all zero.
    std::vector<DecodedConnection> connections;
    // What does not fit the image layout (a segment address outside the segment area, a
    // segment running past the end, a wrong segment type, bytes after the last segment).
    std::vector<std::string> problems;
};

// Decodes an image. A buffer shorter than the fixed part (block, table, empty segment) is an
// Error; anything else decodes, with its irregularities listed in problems.
common::Result<DecodedImage> decodeBankImage(std::span<const std::uint8_t> image);

// "a.b.c.d" of four octets.
std::string dottedText(const std::array<std::uint8_t, 4>& octets);
// "0x01,0x02" as the scan list writes byte lists.
std::string byteListText(const std::vector<std::uint8_t>& bytes);

}  // namespace quillon::image
