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

// The KNX access table (KNX_SetAccess.xml): one row per telegram the gateway writes on the KNX
// bus, its data taken from the internal data array.
inline constexpr int kKnxRows = 1024;
inline constexpr int kKnxMaxNumByte = 1560;  // Max_Num_Byte: positions 0..1559

// Grid columns of ACG_KNX_in_Write.
namespace knx {
inline constexpr int Enable = 1, SourceAdd = 2, DestGroup = 3, APCI = 4, Priority = 5, Format = 6,
                     Extended = 7, ReTest = 8, OnCMD = 9, OnChange = 10, OnTimer = 11,
                     PollTime = 12, Position = 13, BitMode = 14, Length = 15, Mnemonic = 16;
}

const common::TableSchema& knxAccessSchema();
const common::FileSchema& knxAccessFile();

// Items of the Position list: "0" .. maxNumByte-1.
std::vector<std::string> knxPositionItems(int maxNumByte = kKnxMaxNumByte);

// Controllo_dati of TFKNXAccess: the first failure's message ("Error row 3!! ..."), or nothing.
common::Status checkKnxAccess(const common::RuleTable& table, const text::TextTable& texts);

// The window's check on the stored file: nothing when the file is missing or passes, else the
// error box text or the load error.
common::Status checkKnxAccessFile(const common::XmlFile& file, const text::TextTable& texts);

}  // namespace quillon::tables
