#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/project/app_state.h"
#include "core/project/step_files.h"

namespace quillon::params {
struct ParGen;
}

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

// Builds the whole image from the communication parameters and the scan list files. A file
// that does not exist contributes the compiler's own defaults; a file that is not well-formed
// XML, or a scan list with more enabled rows than the image has records, is an Error.
Result<std::vector<std::uint8_t>> Build_Bank_Image(const std::filesystem::path& parGenFile,
                                                   const std::filesystem::path& rulesFile);
// The same from the stored values; null stands for a file that does not exist.
Result<std::vector<std::uint8_t>> buildBankImage(const params::ParGen* parGen,
                                                 const std::vector<StoredRow>* rules);
// The same from the active configuration's files.
Result<std::vector<std::uint8_t>> Build_Bank_Image(const AppState& state);

// Where the image of a configuration goes: <project>/bin/bank.bin.
using quillon::bankFilePath;

// Writes the image to path atomically, creating a missing parent folder first. On failure the
// earlier file is left as it was.
Status Save_Bank_File(const std::filesystem::path& path, const std::vector<std::uint8_t>& image);

}  // namespace quillon::image
