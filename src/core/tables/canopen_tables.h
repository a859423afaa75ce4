#pragma once
#include <cstdint>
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

// The CANopen tables: the PDOs the gateway receives and transmits (PDO_CANopen.xml), the SDO
// requests it sends as client (SDO_Client_CANopen.xml) and the objects it serves
// (SDO_Server_CANopen.xml). Every data byte is bound to a position of the exchange array.
// Every attribute of their rows is expected: a row lacking one makes the file malformed.
inline constexpr int kPdoRows = 30;
inline constexpr int kSdoClientRows = 256;
inline constexpr int kSdoServerRows = 500;
inline constexpr int kCanopenArrayBytes = 1440;  // PROFINET_NByte_IN and PROFINET_NByte_OUT

// Grid columns of the PDO tables (receive and transmit share the first ten).
namespace pdo {
inline constexpr int CobID = 1, Dimension = 2, AddressB1 = 3;
inline constexpr int RxTimeOut = 11, RxMnemonic = 12;
inline constexpr int TxSendTime = 11, TxOnChange = 12, TxMnemonic = 13;
}  // namespace pdo
// Grid columns of the SDO client tables.
namespace sdoc {
inline constexpr int DeviceID = 1, Index = 2, SubIndex = 3, NByte = 4, PollTime = 5;
inline constexpr int ReadAddressB1 = 6, ReadMnemonic = 10;
inline constexpr int WriteOnChange = 6, WriteAddressB1 = 7, WriteMnemonic = 11;
}  // namespace sdoc
// Grid columns of the SDO server tables (read and write alike).
namespace sdos {
inline constexpr int Index = 1, SubIndex = 2, NByte = 3, AddressB1 = 4, Mnemonic = 8;
}

const common::TableSchema& pdoReceiveSchema();
const common::TableSchema& pdoTransmitSchema();
const common::TableSchema& sdoClientReadSchema();
const common::TableSchema& sdoClientWriteSchema();
const common::TableSchema& sdoServerReadSchema();
const common::TableSchema& sdoServerWriteSchema();
const common::FileSchema& pdoFile();        // PDO_CANopen: Receive_PDO, Transmit_PDO
const common::FileSchema& sdoClientFile();  // SDO_Client_CANopen: SDO_Read, SDO_Write
const common::FileSchema& sdoServerFile();  // SDO_Server_CANopen: SDO_Read, SDO_Write

// A number cell as the CANopen checks read it: decimal, or hexadecimal after "$", "x" or "0x".
std::optional<std::int64_t> canopenNumber(std::string_view text);

// Items offered for the address columns: "0" .. arrayBytes-1.
std::vector<std::string> canopenBytePositionItems(int arrayBytes = kCanopenArrayBytes);

// Controllo_dati of each table: the first failure's message ("Error row 3!! ..."), or nothing.
// A PDO table also refuses a COB-ID (by value) used by an earlier row of the same table.
// arrayBytes is the size of the exchange array the table's addresses point into.
common::Status checkPdoReceive(const common::RuleTable& table, const text::TextTable& texts,
                               int arrayBytes = kCanopenArrayBytes);
common::Status checkPdoTransmit(const common::RuleTable& table, const text::TextTable& texts,
                                int arrayBytes = kCanopenArrayBytes);
common::Status checkSdoClientRead(const common::RuleTable& table, const text::TextTable& texts,
                                  int arrayBytes = kCanopenArrayBytes);
common::Status checkSdoClientWrite(const common::RuleTable& table, const text::TextTable& texts,
                                   int arrayBytes = kCanopenArrayBytes);
common::Status checkSdoServerRead(const common::RuleTable& table, const text::TextTable& texts,
                                  int arrayBytes = kCanopenArrayBytes);
common::Status checkSdoServerWrite(const common::RuleTable& table, const text::TextTable& texts,
                                   int arrayBytes = kCanopenArrayBytes);

// Both SDO server tables together (after their own checks): an (Index, SubIndex) pair used by
// an earlier row of either table is refused, naming both rows; the EDS would hold one object
// twice.
common::Status checkSdoServerEntries(const common::RuleTable& read, const common::RuleTable& write,
                                     const text::TextTable& texts);

// The windows' checks on the stored files: nothing when the file is missing or passes, else
// the error box text or the load error (not well-formed, a row lacking an attribute).
common::Status checkPdoFile(const common::XmlFile& file, const text::TextTable& texts);
common::Status checkSdoClientFile(const common::XmlFile& file, const text::TextTable& texts);
common::Status checkSdoServerFile(const common::XmlFile& file, const text::TextTable& texts);

}  // namespace quillon::tables
