/*
 * Reads a configuration image back into a DecodedImage. The fixed fields of the configuration
 * block are copied out at their offsets. Then each connection record up to the last non-zero one
 * is split into its fields, and the key and data segments its addresses point to are fetched from
 * the segment area. Decoding does not stop at a layout irregularity: segmentAt and decodeBankImage
 * append a message to problems and go on, and only a buffer too short for the block, table and
 * empty segment is an Error. The usedEnd counter shared between them tracks the furthest segment
 * byte, so trailing bytes can be reported.
 */
#include "core/image/bank_image_decoder.h"

#include <algorithm>
#include <cstdio>

#include "core/image/bank_image.h"
#include "core/text/text_encoding.h"

namespace quillon::image {

namespace {

// Little-endian: the low byte comes first, so the bytes 0x34 0x12 read as 0x1234. The caller keeps
// at + 1 inside the span.
std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::array<std::uint8_t, 4> octets(std::span<const std::uint8_t> b, std::size_t at) {
    return {b[at], b[at + 1], b[at + 2], b[at + 3]};
}

// Uppercase hex without padding, such as 0x68990; used for addresses and byte values in problem
// messages.
std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// The data bytes of the stored segment at a device address; records where the segment area
// was used so trailing bytes can be found.
std::optional<std::vector<std::uint8_t>> segmentAt(std::span<const std::uint8_t> image,
                                                   std::uint32_t address, std::uint8_t type,
                                                   const std::string& what,
                                                   std::vector<std::string>& problems,
                                                   std::size_t& usedEnd) {
    // The shared empty segment means no segment; it is neither reported nor counted in usedEnd.
    if (address == kEmptySegmentAddress)
        return std::nullopt;
    const std::string where = what + " at " + hex(address);
    // The address must lie at or past the start of the segment area and leave room for the four
    // header bytes (16-bit length, type, word count). The first test also keeps the subtraction
    // from wrapping for addresses under kImageBase.
    if (address < kImageBase + kSegmentAreaOffset || address - kImageBase + 4 > image.size()) {
        problems.push_back(where + ": outside the segment area");
        return std::nullopt;
    }
    const std::size_t at = address - kImageBase;
    // The stored length counts the type and word-count bytes plus the data, so the data is length
    // - 2 bytes long and ends at at + 2 + length.
    const std::size_t length = get16(image, at);
    if (length < 2 || at + 2 + length > image.size()) {
        problems.push_back(where + ": its length " + std::to_string(length) +
                           " runs past the end of the image");
        return std::nullopt;
    }
    // A wrong type or word count is reported, but the bytes are still returned.
    if (image[at + 2] != type)
        problems.push_back(where + ": segment type " + hex(image[at + 2]));
    const std::size_t n = length - 2;
    // The word count rounds up: 5 data bytes give (5 + 1) / 2 = 3, and 510 bytes give 255.
    if (image[at + 3] != ((n + 1) / 2 & 0xFF))
        problems.push_back(where + ": length byte " + std::to_string(image[at + 3]) +
                           " does not match " + std::to_string(n) + " data bytes");
    // For example, a segment at offset 2450 with length 7 carries 5 data bytes and moves usedEnd
    // to 2459.
    usedEnd = std::max(usedEnd, at + 4 + n);
    return std::vector<std::uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                     image.begin() + static_cast<std::ptrdiff_t>(at + 4 + n));
}

}  // namespace

std::string dottedText(const std::array<std::uint8_t, 4>& o) {
    return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." +
           std::to_string(o[3]);
}

// An empty list gives an empty string; each byte becomes two uppercase hex digits.
std::string byteListText(const std::vector<std::uint8_t>& bytes) {
    std::string s;
    char buf[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "0x%02X", bytes[i]);
        if (i)
            s += ',';
        s += buf;
    }
    return s;
}

common::Result<DecodedImage> decodeBankImage(std::span<const std::uint8_t> image) {
    // 2450 bytes cover the block, the ten records and the two-byte empty segment, so every
    // fixed-offset read below stays in range.
    if (image.size() < kSegmentAreaOffset)
        return common::Error{"Not a configuration image: " + std::to_string(image.size()) +
                             " bytes, at least " + std::to_string(kSegmentAreaOffset) +
                             " expected"};
    DecodedImage d;
    d.size = image.size();
    d.checksumStored = get32(image, kChecksumOffset);
    // The stored and recomputed sums are kept apart, so a mismatch shows through checksumOk rather
    // than as an Error.
    d.checksumComputed = blockChecksum(image.data());
    d.profinetIp = octets(image, block::kProfinetIp);
    d.profinetMask = octets(image, block::kProfinetMask);
    d.profinetGateway = octets(image, block::kProfinetGateway);
    for (std::size_t i = 0; i < 3; ++i)
        d.ports[i] = get16(image, block::kPorts + 2 * i);
    d.totalInput = get32(image, block::kTotalInput);
    d.totalOutput = get32(image, block::kTotalOutput);
    d.diagnosticPosition = get32(image, block::kDiagnosticPosition);
    d.eipIp = octets(image, block::kEipIp);
    d.eipMask = octets(image, block::kEipMask);
    d.eipGateway = octets(image, block::kEipGateway);
    d.tableAddress = get32(image, block::kTableAddressField);
    // One character per byte (ISO-8859-1), so that whatever the bytes, the text is valid UTF-8.
    for (std::size_t i = 0; i < block::kNameOfStationSize && image[block::kNameOfStation + i]; ++i)
        text::appendUtf8(d.nameOfStation, image[block::kNameOfStation + i]);

    // Only the 16-bit length of the empty segment is checked; a non-zero value is listed as a
    // problem.
    if (get16(image, kEmptySegmentOffset) != 0)
        d.problems.push_back("the empty segment at " + hex(kEmptySegmentAddress) + " is not empty");

    // Trailing all-zero records are not listed, but an all-zero record before a non-zero one is
    // still decoded. If only record 3 has a non-zero byte, last becomes 4 and records 0 to 3 are
    // listed.
    std::size_t last = 0;  // records up to the last non-zero one
    for (std::size_t k = 0; k < kMaxConnections; ++k) {
        const auto rec = image.subspan(kTableOffset + k * kRecordSize, kRecordSize);
        for (std::uint8_t b : rec)
            if (b) {
                last = k + 1;
                break;
            }
    }
    // Starting at the segment area means that an image with no segments reports every byte past
    // 2450 as trailing.
    std::size_t usedEnd = kSegmentAreaOffset;
    for (std::size_t k = 0; k < last; ++k) {
        // The record layout is: IP at 0, six 16-bit I/O fields from 4, and four 16-bit instance
        // and point fields from 16. Then come the 32-bit poll time, flags, key address and data
        // address at 24, 28, 32 and 36.
        const auto r = image.subspan(kTableOffset + k * kRecordSize, kRecordSize);
        DecodedConnection c;
        c.ip = octets(r, 0);
        c.startInput = get16(r, 4);
        c.numInput = get16(r, 6);
        c.inputOffset = get16(r, 8);
        c.startOutput = get16(r, 10);
        c.numOutput = get16(r, 12);
        c.outputOffset = get16(r, 14);
        c.instanceTO = get16(r, 16);
        c.connPointTO = get16(r, 18);
        c.instanceOT = get16(r, 20);
        c.connPointOT = get16(r, 22);
        c.pollTime = get32(r, 24);
        c.flags = get32(r, 28);
        c.keyAddress = get32(r, 32);
        c.dataAddress = get32(r, 36);
        // Record numbers in messages are 0-based, matching the index in connections.
        const std::string rec = "record " + std::to_string(k);
        c.key = segmentAt(image, c.keyAddress, kKeySegmentType, rec + " key", d.problems, usedEnd);
        c.data = segmentAt(image, c.dataAddress, kDataSegmentType, rec + " data segment",
                           d.problems, usedEnd);
        d.connections.push_back(std::move(c));
    }
    // Only bytes past the furthest segment end are reported; gaps between segments are not.
    if (usedEnd < image.size())
        d.problems.push_back(std::to_string(image.size() - usedEnd) +
                             " bytes after the last segment");
    return d;
}

}  // namespace quillon::image
