#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/common/xml_file.h"
#include "core/text/text_table.h"

namespace quillon::common {
class RuleTable;
}

namespace quillon::eip {

// Results of the byte-list checks: a value that is not a whole number 0..255, or a wrong
// count. Any other value means the list is good.
inline constexpr int kByteListWrongByte = 1;
inline constexpr int kByteListWrongCount = 2;
inline constexpr int kByteListOk = 0;

// Size of the gateway's input area and of its output area, shared by all connections.
inline constexpr int kScanListAreaBytes = 1438;
// Byte-list limits.
inline constexpr int kElectronicKeyBytes = 8;
inline constexpr int kDataSegmentMaxBytes = 510;

// Counts the items of a byte list ("0x01, 0x02,..."): items are separated by ",", blanks
// around them are ignored, a final "," is accepted and an empty item between two commas is a
// wrong byte. Returns the count, or -1 when an item is not a whole number 0..255.
int countByteList(std::string_view text);

// Electronic key: exactly 8 byte values. `listBytes` is the trimmed, non-empty cell text.
int CheckBytesElectronicKey(std::string_view listBytes);
// Data segment: 1 to 510 byte values.
int CheckBytesDataSegment(std::string_view listBytes);

// Reads one scan-list cell: row 1..10, column 0..19.
using ScanCellReader = std::function<std::string_view(int row, int col)>;

// The validation run by OK (see the scan-list window): the first failing check's message,
// composed from the text table ("Error row 3!! Start Input must be major or equal to 0", or a
// totals message), or nothing when every visited row passes.
common::Status Controllo_dati(const ScanCellReader& cell, const text::TextTable& texts,
                              int numByteIn = kScanListAreaBytes,
                              int numByteOut = kScanListAreaBytes);
common::Status Controllo_dati(const common::RuleTable& table, const text::TextTable& texts,
                              int numByteIn = kScanListAreaBytes,
                              int numByteOut = kScanListAreaBytes);
// The same as a table check of the rule-table mechanism (for "check" and the generic window).
common::Status scanListCheck(const common::RuleTable& table, const text::TextTable& texts);

// Runs Controllo_dati on the stored values of a scan-list file: nothing when the file
// is missing or passes, else the message (or the load error of a file that is not well-formed).
common::Status checkScanListFile(const common::XmlFile& file, const text::TextTable& texts);

}  // namespace quillon::eip
