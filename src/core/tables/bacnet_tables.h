#pragma once
#include <array>
#include <cstddef>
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

// The BACnet object tables (BACnet_Slave_SetAccess.xml): "BACnet in Read" objects, whose
// values the gateway takes from the exchange array, and "BACnet in Write" objects, which
// other BACnet devices write into it.
inline constexpr int kBacnetRows = 2000;
inline constexpr int kBacnetRowsShort = 1000;  // with the 32-character description limit
inline constexpr int kBacnetBytes = 1550;      // positions 0..kBacnetBytes-1 of each array

// Grid columns of both tables.
namespace bacnet_col {
inline constexpr int DataType = 1, EngUnit = 2, Position = 3, Bit = 4, Length = 5, Swap = 6,
                     Mnemonic = 7;
}

// The schemas of the read and write tables at their two sizes (2000 rows, or 1000 with the
// description limit); both sizes share the file layout.
const common::TableSchema& bacnetReadSchema(bool descLimit = false);
const common::TableSchema& bacnetWriteSchema(bool descLimit = false);
// Root BACnet_to_Modbus with the sections BACnet_in_Read and BACnet_in_Write.
const common::FileSchema& bacnetFile(bool descLimit = false);

// Items of the Position lists: "0" .. kBacnetBytes-1.
std::vector<std::string> bacnetPositionItems();

// The Length a data type chosen in the write table sets ("4", "1" or "8"); nothing for other
// texts.
std::optional<std::string> bacnetWriteLength(std::string_view dataType);

// The object-type table of the EDE step: a Data_Type, trimmed and upper-cased, is one of these
// names (the window's lists in upper case, plus "CHARACTERSTRING VALUE" and "DATETIME VALUE",
// accepted from a file).
struct BacnetObjectType {
    std::string_view name;
    int type;  // BACnetObjectType number
};
inline constexpr std::size_t kBacnetObjectTypeCount = 18;
const std::array<BacnetObjectType, kBacnetObjectTypeCount>& bacnetObjectTypes();
// Index of the Data_Type in bacnetObjectTypes(), or nothing for a text not in the table.
std::optional<std::size_t> bacnetObjectTypeIndex(std::string_view dataType);
// The object name the EDE step writes for a mnemonic: its first 16 characters, 32 with the
// description limit lifted.
std::string bacnetObjectName(std::string_view mnemonic, bool descLimit);

// Whether ParGen.xml holds BACnet_Desc_Chars_Limit with the text "1"; a missing file counts as
// no limit. A file that cannot be read or is not well-formed gives its error (naming the file,
// the line and the parser's message): the limit is unknown.
common::Result<bool> bacnetDescLimit(const common::XmlFile& parGen);

// Controllo_dati of the window: the read table's used rows, then the write table's, each in
// check order (first: a Data_Type in bacnetObjectTypes()); then the used rows of both together
// against the limit (texts::ErrorTooManyRequestsMax); then the object names (bacnetObjectName) of
// both tables, which must differ where not empty. The first failure's message, or nothing.
common::Status checkBacnet(const common::RuleTable& read, const common::RuleTable& write,
                           bool descLimit, const text::TextTable& texts);

// The window's check on the stored file, with the description limit of the configuration's
// ParGen.xml: nothing when the file is missing or passes, else the error box text, the load
// error, or the rows beyond the tables' size.
common::Status checkBacnetFile(const common::XmlFile& file, const common::XmlFile& parGen,
                               const text::TextTable& texts);

}  // namespace quillon::tables
