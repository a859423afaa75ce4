#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/common/xml_file.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::tables {

// The SNMP trap access tables (SNMP_Trap.xml): "SNMP Read" entries, whose values the gateway
// reports (also as traps), and "SNMP Write" entries, which an SNMP manager writes into the
// internal data array.
inline constexpr int kSnmpTrapRows = 256;
inline constexpr int kSnmpPositions = 1438;  // positions 0..kSnmpPositions-1 of the data array

// Grid columns of the SNMP Read table.
namespace snmp_read {
inline constexpr int Enable = 1, CommunityName = 2, Type = 3, OnChange = 4, OnCommand = 5,
                     OnTimer = 6, Time = 7, Position = 8, Bit = 9, NumBits = 10, Description = 11,
                     IPAddress = 12, Conversion = 13, Mnemonic = 14;
}
// Grid columns of the SNMP Write table.
namespace snmp_write {
inline constexpr int Enable = 1, CommunityName = 2, Type = 3, Position = 4, Bit = 5, NumBits = 6,
                     Description = 7, Conversion = 8, Mnemonic = 9;
}

const common::TableSchema& snmpReadSchema();
const common::TableSchema& snmpWriteSchema();
// Root SNMP_Trap with the sections SNMP_Trap_Read and SNMP_Trap_Write.
const common::FileSchema& snmpTrapFile();

// Items of the Position lists: "0" .. kSnmpPositions-1.
std::vector<std::string> snmpPositionItems();

// The character rule of Community Names and Descriptions: only 0-9, A-Z and a-z, and in
// description mode a first character a-z. True when the text breaks it; an empty text passes.
bool Check_Error_CommName_Desc(std::string_view text, bool descriptionMode);

// The index column of a grid: walking rows 1..N, an enabled row ("Y" in any letter case) gets
// the next number of a counter starting at 1, any other row an empty text. One text per row.
std::vector<std::string> snmpRowNumbers(const common::RuleTable& table);

// One enabled row as the MIB step names it: its Description (empty: a generated name) and its
// row number, for messages.
struct SnmpMibName {
    std::string Description;
    int row = 0;
};
// The object name of entry `number` (from 1) of the read or write list: its description, or
// "bufferinval" / "bufferoutval" followed by the number.
std::string snmpMibObjectName(const std::string& description, int number, bool readList);
// Names that must hold for the MIB module to compile: every non-empty description passes the
// description rule and has at most 64 characters, names none of the module's own objects
// (fixed or generated) and differs from the other entries' descriptions. The first offending
// entry's message ("Error row 3!! [SNMP Read] ..."), or nothing.
common::Status checkSnmpMibNames(const std::vector<SnmpMibName>& read,
                                 const std::vector<SnmpMibName>& write,
                                 const text::TextTable& texts);

// Controllo_dati of the window: the Read table's used rows, then the Write table's, each
// enabled row checked in column order; then the descriptions of all enabled rows must be
// pairwise different (texts::ErrorDescriptionsMustBeAll); then the names of the enabled rows pass
// checkSnmpMibNames. The first failure's message, or nothing.
common::Status checkSnmpTrap(const common::RuleTable& read, const common::RuleTable& write,
                             const text::TextTable& texts);

// The window's check on the stored file: nothing when the file is missing or passes, else the
// error box text or the load error.
common::Status checkSnmpTrapFile(const common::XmlFile& file, const text::TextTable& texts);

}  // namespace quillon::tables
