#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/common/xml_file.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::tables {

// The CAN frame tables: frames the gateway receives (CAN_Rec_Frames.xml) and sends
// (CAN_Send_Frames.xml), each data byte mapped onto a position of the internal byte array.
inline constexpr int kCanFrameRows = 512;
inline constexpr int kCanMaxByte = 1500;  // positions 0..kCanMaxByte-1
inline constexpr const char* kCanType11 = "2.0A (11 bits)";
inline constexpr const char* kCanType29 = "2.0B (29 bits)";

// Grid columns of the receive table.
namespace rec {
inline constexpr int Enable = 1, CobID = 2, Type = 3, Dim = 4, TimeOut = 5, Byte1 = 6,
                     Mnemonic = 14;
}
// Grid columns of the send table (OnCMD is hidden and always "N").
namespace send {
inline constexpr int Enable = 1, CobID = 2, Type = 3, Dim = 4, OnChange = 5, OnCMD = 6, OnTimer = 7,
                     Time = 8, Byte1 = 9, Mnemonic = 17;
}

const common::TableSchema& canReceiveSchema();
const common::TableSchema& canTransmitSchema();
const common::FileSchema& canReceiveFile();
const common::FileSchema& canTransmitFile();

// Items of the byte columns: "None", then "0" .. maxByte-1.
std::vector<std::string> canBytePositionItems(int maxByte = kCanMaxByte);

// Controllo_dati of each window: the first failure's message ("Error row 3!! ..."), or nothing.
common::Status checkCanReceive(const common::RuleTable& table, const text::TextTable& texts);
common::Status checkCanTransmit(const common::RuleTable& table, const text::TextTable& texts);

// The window's check on the stored file: nothing when the file is missing or passes, else the
// error box text or the load error.
common::Status checkCanReceiveFile(const common::XmlFile& file, const text::TextTable& texts);
common::Status checkCanTransmitFile(const common::XmlFile& file, const text::TextTable& texts);

}  // namespace quillon::tables
