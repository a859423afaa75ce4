#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/project/project.h"
#include "core/project/step_files.h"

namespace quillon::params {
struct ParGen;
}
#include "core/text/text_table.h"

namespace quillon::image {

// The configuration image "bank.bin": a copy of the device memory that starts at kImageBase.
// All multi-byte integers are little-endian.
inline constexpr std::uint32_t kImageBase = 0x68000;
inline constexpr std::size_t kBlockSize = 2048;  // TBankConfig, checksum in its last 4 bytes
inline constexpr std::size_t kChecksumOffset = 0x7FC;
inline constexpr std::size_t kMaxConnections = 10;
inline constexpr std::size_t kRecordSize = 40;  // TBankConnection
inline constexpr std::size_t kTableOffset = kBlockSize;
inline constexpr std::size_t kEmptySegmentOffset = kTableOffset + kMaxConnections * kRecordSize;
inline constexpr std::size_t kSegmentAreaOffset = kEmptySegmentOffset + 2;               // 2450
inline constexpr std::uint32_t kTableAddress = kImageBase + kTableOffset;                // 0x68800
inline constexpr std::uint32_t kEmptySegmentAddress = kImageBase + kEmptySegmentOffset;  // 0x68990
inline constexpr std::uint8_t kKeySegmentType = 0x34;
inline constexpr std::uint8_t kDataSegmentType = 0x80;
// Limits of one connection's segments. A data segment states its length in 16-bit words in
// one byte, so 510 bytes is the most it can carry (the scan list allows no more either).
inline constexpr std::size_t kMaxKeyBytes = 97;
inline constexpr std::size_t kMaxDataSegmentBytes = 510;

// Field offsets inside the configuration block.
namespace block {
inline constexpr std::size_t kProfinetIp = 0x028;
inline constexpr std::size_t kProfinetMask = 0x02C;
inline constexpr std::size_t kProfinetGateway = 0x030;
inline constexpr std::size_t kPorts = 0x034;  // three u16
inline constexpr std::size_t kTotalInput = 0x074;
inline constexpr std::size_t kTotalOutput = 0x078;
inline constexpr std::size_t kDiagnosticPosition = 0x12C;
inline constexpr std::size_t kEipIp = 0x130;
inline constexpr std::size_t kEipMask = 0x134;
inline constexpr std::size_t kEipGateway = 0x138;
inline constexpr std::size_t kTableAddressField = 0x27C;
inline constexpr std::size_t kNameOfStation = 0x2A8;
inline constexpr std::size_t kNameOfStationSize = 32;
}  // namespace block

// The unsigned 32-bit sum of the block's bytes before the checksum field.
std::uint32_t blockChecksum(const std::uint8_t* block);

// One enabled scan-list row as the compiler reads it into a connection record: its Enable
// rule, its number rule and defaults, 16-bit fields as the record holds them.
struct CompiledRow {
    std::size_t rowNumber = 0;  // 1-based position in the list
    std::array<std::uint8_t, 4> ip{};
    std::uint16_t numInput = 0;
    std::uint16_t numOutput = 0;
    std::uint16_t instanceTO = 1;
    std::uint16_t connPointTO = 100;
    std::uint16_t instanceOT = 1;
    std::uint16_t connPointOT = 101;
    bool keyEnabled = false;  // Enable Key ticked
    // The byte lists of the segments the record carries (enabled and not empty).
    std::optional<std::vector<std::uint8_t>> key;
    std::optional<std::vector<std::uint8_t>> dataSegment;
};
// The enabled rows of a stored scan list, in order.
std::vector<CompiledRow> compiledRows(const std::vector<common::StoredRow>& rows);

// Builds the whole image from the configuration's communication parameters and scan list
// files. A file that does not exist contributes the compiler's own defaults; a file that is not
// well-formed XML, or a scan list with more enabled rows than the image has records, is an
// Error.
common::Result<std::vector<std::uint8_t>> Build_Bank_Image(
    const project::Project& project, const text::TextTable& texts = text::englishTexts());
// The same from the stored values; null stands for a file that does not exist.
common::Result<std::vector<std::uint8_t>> buildBankImage(
    const params::ParGen* parGen, const std::vector<common::StoredRow>* rules,
    const text::TextTable& texts = text::englishTexts());

// Where the image of a configuration goes: <project>/bin/bank.bin.
using quillon::project::bankFilePath;

// Writes the image to path atomically, creating a missing parent folder first. On failure the
// earlier file is left as it was; a read-only file is not replaced.
common::Status Save_Bank_File(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& image,
                              const text::TextTable& texts = text::englishTexts());

}  // namespace quillon::image
