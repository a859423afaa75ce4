/*
 * Defines the CANopen PDO, SDO-client and SDO-server grids, their two-table file layouts and their
 * checks. Every table starts from tableBase, which sets no enable column and the key in column 1,
 * and all its columns are required. Each schema is kept in a function-local static that the file
 * schemas point at. checkRows walks a table's used rows and hands a fail lambda to a per-table row
 * check: checkPdo for PDOs, and checkSdo for both SDO kinds, told apart by an SdoSpec.
 * checkSdoServerFile adds a pass that rejects an Index/SubIndex pair used twice across both server
 * tables.
 */
#include "core/tables/canopen_tables.h"

#include "core/common/number_text.h"
#include "core/text/text_table.h"

namespace quillon::tables {

namespace {

// Every CANopen column passes through this.
common::ColumnSpec required(common::ColumnSpec c) {
    c.required = true;
    return c;
}

common::ColumnSpec text(const char* attribute, int header, int hint, int width) {
    return required(common::textColumn(attribute, header, hint, width));
}

common::ColumnSpec check(const char* attribute, int header, int hint, int width) {
    return required(common::checkColumn(attribute, header, hint, width, {}));
}

// Address_B1.. Address_B<count>: editable combos offering the array positions.
void addAddressColumns(std::vector<common::ColumnSpec>& cols, int count, int firstHeader,
                       int firstHint, int width) {
    // Positions start at 0 with no "None" item. Byte k (from 0) takes header firstHeader+k and
    // hint firstHint+k, so those text indices must be consecutive.
    const auto items = canopenBytePositionItems();
    for (int k = 0; k < count; ++k)
        cols.push_back(required(common::listColumn(common::EditorKind::Combo,
                                                   "Address_B" + std::to_string(k + 1),
                                                   firstHeader + k, firstHint + k, width, items)));
}

common::TableSchema tableBase(const char* grid, const char* section, int numberHeader, int rows) {
    common::TableSchema s;
    s.gridName = grid;
    s.sectionName = section;
    s.numberHeaderText = numberHeader;
    s.rowCount = rows;
    // Column 1 holds COB-ID, Device_ID or Index, depending on the table. enableColumn 0 means no
    // row can be switched off, so the checks cover every used row.
    s.keyColumn = 1;
    s.enableColumn = 0;
    s.insertWritesEnable = false;
    return s;
}

common::TableSchema makePdoReceive() {
    // This column order fixes the pdo column numbers the checks use. TimeOut sits where the
    // transmit table has Send_Time, which lets checkPdo read both through pdo::RxTimeOut.
    common::TableSchema s = tableBase("sga", "Receive_PDO", texts::PdoN, kPdoRows);
    s.columns = {text("COB-ID", texts::PdoCobId, texts::InsertCobIDOfCanopenPdoInReceive, 65),
                 text("Dimension", texts::PdoDimension, texts::PdoInsertDimensionInByteOf, 65)};
    addAddressColumns(s.columns, 8, texts::PdoAddB1, texts::PdoInsertPositionOfArrayWherePutByte1,
                      45);
    s.columns.push_back(
        text("TimeOut", texts::PdoTimeOut, texts::PdoInsertTimeOutInMillisecondsOf, 65));
    s.columns.push_back(
        text("Mnemonic", texts::PdoMnemonic, texts::PdoInsertDescriptionOfCanopenPdo, 173));
    return s;
}

common::TableSchema makePdoTransmit() {
    common::TableSchema s = tableBase("sgb", "Transmit_PDO", texts::PdoN2, kPdoRows);
    s.columns = {text("COB-ID", texts::PdoCobId2, texts::InsertCobIDOfCanopenPdoInTransmit, 65),
                 text("Dimension", texts::PdoDimension2, texts::PdoInsertDimensionInByteOf2, 65)};
    addAddressColumns(s.columns, 8, texts::PdoAddB12,
                      texts::PdoInsertPositionOfArrayWherePlaceInByte1, 45);
    s.columns.push_back(
        text("Send_Time", texts::SendTime, texts::PdoInsertTimeInMillisecondsBetween, 65));
    s.columns.push_back(check("On_Change", texts::PdoOnChange,
                              texts::PdoEnableOrDisablePossibilityToSendCanopen, 68));
    s.columns.push_back(
        text("Mnemonic", texts::PdoMnemonic2, texts::PdoInsertDescriptionOfCanopenPdo2, 105));
    return s;
}

common::TableSchema makeSdoClient(bool write) {
    // Header and hint indices of the read table; the write table's follow the same pattern.
    common::TableSchema s = write
                                ? tableBase("sgb", "SDO_Write", texts::SdoClientN2, kSdoClientRows)
                                : tableBase("sga", "SDO_Read", texts::SdoClientN, kSdoClientRows);
    // The five columns Device_ID..Poll_Time step h and n by one each, so the text table must keep
    // those entries consecutive.
    const int h = write ? 2128 : 2117;
    const int n = write ? 2149 : 2139;
    s.columns = {text("Device_ID", h, n, 60), text("Index", h + 1, n + 1, 55),
                 text("SubIndex", h + 2, n + 2, 60), text("NByte", h + 3, n + 3, 45),
                 text("Poll_Time", h + 4, n + 4, 60)};
    if (write) {
        // Only the write table has On_Change, placed before the addresses. That moves its
        // Address_B1 one column right of the read table's, hence sdoc::WriteAddressB1 and
        // sdoc::ReadAddressB1.
        s.columns.push_back(check("On_Change", texts::SdoClientOnChange,
                                  texts::SdoClientEnableOrDisablePossibilityToSendCanopen, 68));
        addAddressColumns(s.columns, 4, texts::SdoClientAddByte12,
                          texts::SdoClientInsertPositionOfArrayWherePutByte1, 70);
        s.columns.push_back(text("Mnemonic", texts::SdoClientMnemonic2,
                                 texts::SdoClientInsertDescriptionOfCanopenSdo2, 95));
    } else {
        addAddressColumns(s.columns, 4, texts::SdoClientAddByte1,
                          texts::SdoClientInsertPositionOfArrayWherePlaceInByte1, 70);
        s.columns.push_back(text("Mnemonic", texts::SdoClientMnemonic,
                                 texts::SdoClientInsertDescriptionOfCanopenSdo, 163));
    }
    return s;
}

common::TableSchema makeSdoServer(bool write) {
    common::TableSchema s = write
                                ? tableBase("sgb", "SDO_Write", texts::SdoServerN2, kSdoServerRows)
                                : tableBase("sga", "SDO_Read", texts::SdoServerN, kSdoServerRows);
    // Index, SubIndex and NByte take h..h+2, the four address columns h+3..h+6 and Mnemonic h+7;
    // hints follow n the same way.
    const int h = write ? 2226 : 2217;
    const int n = write ? 2242 : 2234;
    s.columns = {text("Index", h, n, 65), text("SubIndex", h + 1, n + 1, 61),
                 text("NByte", h + 2, n + 2, 55)};
    addAddressColumns(s.columns, 4, h + 3, n + 3, 80);
    s.columns.push_back(text("Mnemonic", h + 7, n + 7, 170));
    return s;
}

std::int64_t valueOf(const common::RuleTable& t, int row, int column) {
    // Empty or unreadable text gives -1, which fails every range below, since no low bound is
    // under 0.
    return canopenNumber(t.cell(row, column)).value_or(-1);
}

bool inRange(const common::RuleTable& t, int row, int column, std::int64_t low, std::int64_t high) {
    const std::int64_t v = valueOf(t, row, column);
    return v >= low && v <= high;
}

// The walk shared by every CANopen table: rows 1 .. the first empty key cell.
template <class RowCheck>
common::Status checkRows(const common::RuleTable& t, const text::TextTable& texts, int prefix,
                         RowCheck rowCheck) {
    const int used = t.usedRowCount();
    for (int r = 1; r <= used; ++r) {
        // The tail is appended to the looked-up text, such as an earlier row number or the top
        // array position.
        auto fail = [&](int column, int textIndex, const std::string& tail = {}) {
            return common::cellError(
                t, r, column,
                common::rowErrorMessage(texts, prefix, r, texts.get(textIndex) + tail));
        };
        // The first row whose check returns a message ends the walk; later rows are not checked.
        if (auto msg = rowCheck(r, fail))
            return msg;
    }
    return std::nullopt;
}

// The texts of a PDO table's checks.
struct PdoTexts {
    int cobId, dimension, address1, time;
    // The time column's upper bound: 65535 for the receive TimeOut, 100000000 for the transmit
    // Send_Time.
    std::int64_t timeHigh;
    int duplicate;  // the COB-ID of an earlier row of the table
};

common::Status checkPdo(const common::RuleTable& t, const text::TextTable& texts, int arrayBytes,
                        const PdoTexts& x) {
    return checkRows(t, texts, texts::PdoErrorRow, [&](int r, auto fail) -> common::Status {
        if (!inRange(t, r, pdo::CobID, 0, 2047))
            return fail(pdo::CobID, x.cobId);
        // Two PDOs of one direction on one COB-ID: a peer could not tell them apart.
        const std::int64_t cobId = valueOf(t, r, pdo::CobID);
        // Earlier rows have already passed the range check, so their values are real COB-IDs. The
        // tail is the earlier row's number. Example: rows 2 and 5 both holding 0x181 fail at row
        // 5, naming row 2.
        for (int k = 1; k < r; ++k)
            if (valueOf(t, k, pdo::CobID) == cobId)
                return fail(pdo::CobID, x.duplicate, std::to_string(k));
        if (!inRange(t, r, pdo::Dimension, 1, 8))
            return fail(pdo::Dimension, x.dimension);
        // Dimension is 1..8 here, so only Address_B1..B<Dimension> are checked, each against
        // 0..arrayBytes-1. Example: Dimension 3 with arrayBytes 100 checks three addresses against
        // 0..99, and a failure's text is address1+k with "99" appended.
        const auto bytes = valueOf(t, r, pdo::Dimension);
        for (int k = 0; k < bytes; ++k)
            if (!inRange(t, r, pdo::AddressB1 + k, 0, arrayBytes - 1))
                return fail(pdo::AddressB1 + k, x.address1 + k, std::to_string(arrayBytes - 1));
        if (!inRange(t, r, pdo::RxTimeOut, 0, x.timeHigh))  // Send_Time in the transmit table
            return fail(pdo::RxTimeOut, x.time);
        return std::nullopt;
    });
}

// Address bytes an SDO of `nByte` bytes uses: byte 1 always, byte 2 for 2 or 4, bytes 3 and 4
// for 4.
int sdoBytesInUse(std::int64_t nByte) {
    // Any other value gives 1, but checkSdo rejects every nByte other than 1, 2 or 4 before this
    // is reached.
    return nByte == 4 ? 4 : nByte == 2 ? 2 : 1;
}

// The texts and columns of an SDO table's checks; device < 0: the table has no device column.
struct SdoSpec {
    // These are text indices of the messages. device and pollTime are -1 when the table lacks that
    // column, which skips its check.
    int prefix, device, index, subIndex, nByte, pollTime, address1;
    // The Index range and the lowest accepted poll time; the poll time's upper bound is fixed at
    // 100000000 in checkSdo.
    std::int64_t indexLow, indexHigh, pollLow;
    // These are grid columns the checks read. pollColumn is not read when pollTime is -1.
    int indexColumn, subIndexColumn, nByteColumn, pollColumn, addressColumn;
};

common::Status checkSdo(const common::RuleTable& t, const text::TextTable& texts, int arrayBytes,
                        const SdoSpec& x) {
    return checkRows(t, texts, x.prefix, [&](int r, auto fail) -> common::Status {
        // Only client tables have the Device_ID check.
        if (x.device >= 0 && !inRange(t, r, sdoc::DeviceID, 1, 127))
            return fail(sdoc::DeviceID, x.device);
        if (!inRange(t, r, x.indexColumn, x.indexLow, x.indexHigh))
            return fail(x.indexColumn, x.index);
        if (!inRange(t, r, x.subIndexColumn, 0, 255))
            return fail(x.subIndexColumn, x.subIndex);
        const auto nByte = valueOf(t, r, x.nByteColumn);
        // NByte must be exactly 1, 2 or 4; 3 fails even though it lies between them.
        if (nByte != 1 && nByte != 2 && nByte != 4)
            return fail(x.nByteColumn, x.nByte);
        // Example: a client read row with Poll_Time 0 fails, since pollLow is 1, while the same
        // value passes in the write table.
        if (x.pollTime >= 0 && !inRange(t, r, x.pollColumn, x.pollLow, 100000000))
            return fail(x.pollColumn, x.pollTime);
        // Example: NByte 2 checks two address columns and leaves the third and fourth unchecked.
        for (int k = 0; k < sdoBytesInUse(nByte); ++k)
            if (!inRange(t, r, x.addressColumn + k, 0, arrayBytes - 1))
                return fail(x.addressColumn + k, x.address1 + k, std::to_string(arrayBytes - 1));
        return std::nullopt;
    });
}

SdoSpec clientSpec(bool write) {
    // The six message texts sit at base..base+5 in the order device, index, subIndex, nByte,
    // pollTime, address1. Client Index may be 0x1000..0xFFFF.
    const int base = write ? texts::SdoWriteDeviceIdMust : texts::SdoReadDeviceIdMust;
    return {texts::SdoClientErrorRow,
            base,
            base + 1,
            base + 2,
            base + 3,
            base + 4,
            base + 5,
            0x1000,
            0xFFFF,
            write ? 0 : 1,
            sdoc::Index,
            sdoc::SubIndex,
            sdoc::NByte,
            sdoc::PollTime,
            write ? sdoc::WriteAddressB1 : sdoc::ReadAddressB1};
}

SdoSpec serverSpec(bool write) {
    // Server tables have no device or poll column: -1 skips those checks, and column 0 is never
    // read. Their messages sit at base..base+3, and Index must be 0x2000..0x5FFF.
    const int base = write ? texts::SdoInWriteIndexMust : texts::SdoInReadIndexMust;
    return {texts::SdoServerErrorRow,
            -1,
            base,
            base + 1,
            base + 2,
            -1,
            base + 3,
            0x2000,
            0x5FFF,
            0,
            sdos::Index,
            sdos::SubIndex,
            sdos::NByte,
            0,
            sdos::AddressB1};
}

}  // namespace

const common::TableSchema& pdoReceiveSchema() {
    // Each schema is built once on first use. The file schemas below keep pointers to these
    // statics.
    static const common::TableSchema s = makePdoReceive();
    return s;
}
const common::TableSchema& pdoTransmitSchema() {
    static const common::TableSchema s = makePdoTransmit();
    return s;
}
const common::TableSchema& sdoClientReadSchema() {
    static const common::TableSchema s = makeSdoClient(false);
    return s;
}
const common::TableSchema& sdoClientWriteSchema() {
    static const common::TableSchema s = makeSdoClient(true);
    return s;
}
const common::TableSchema& sdoServerReadSchema() {
    static const common::TableSchema s = makeSdoServer(false);
    return s;
}
const common::TableSchema& sdoServerWriteSchema() {
    static const common::TableSchema s = makeSdoServer(true);
    return s;
}

// The sections go receive, then transmit. The check lists given to checkRuleFile follow the same
// order.
const common::FileSchema& pdoFile() {
    static const common::FileSchema f{
        "PDO_CANopen", "SW_VERSION = 1.002", {&pdoReceiveSchema(), &pdoTransmitSchema()}};
    return f;
}
const common::FileSchema& sdoClientFile() {
    static const common::FileSchema f{"SDO_Client_CANopen",
                                      "SW_VERSION = 1.002",
                                      {&sdoClientReadSchema(), &sdoClientWriteSchema()}};
    return f;
}
const common::FileSchema& sdoServerFile() {
    static const common::FileSchema f{"SDO_Server_CANopen",
                                      "SW_VERSION = 1.002",
                                      {&sdoServerReadSchema(), &sdoServerWriteSchema()}};
    return f;
}

std::optional<std::int64_t> canopenNumber(std::string_view text) {
    // Returns nothing for text parseNumberText rejects under these options; valueOf maps that to
    // -1.
    return common::parseNumberText(
        text, {.leadingBlanks = true, .extraHexPrefixes = true, .wide = false});
}

std::vector<std::string> canopenBytePositionItems(int arrayBytes) {
    std::vector<std::string> items;
    // A negative arrayBytes is clamped to zero for the reserve, and the loop yields an empty list.
    items.reserve(static_cast<std::size_t>(std::max(arrayBytes, 0)));
    for (int i = 0; i < arrayBytes; ++i)
        items.push_back(std::to_string(i));
    return items;
}

common::Status checkPdoReceive(const common::RuleTable& table, const text::TextTable& texts,
                               int arrayBytes) {
    // The receive time limit is 65535. The text indices follow the field order of PdoTexts.
    return checkPdo(table, texts, arrayBytes,
                    {texts::ReceivePdoCobIdMust, texts::ReceivePdoDimensionMustBe,
                     texts::ReceivePdoAddressByte1Must, texts::ReceivePdoTimeOutMustBe, 65535,
                     texts::ReceivePdoCobIdAlready});
}

common::Status checkPdoTransmit(const common::RuleTable& table, const text::TextTable& texts,
                                int arrayBytes) {
    return checkPdo(table, texts, arrayBytes,
                    {texts::TransmitPdoCobIdMust, texts::TransmitPdoDimensionMustBe,
                     texts::TransmitPdoAddressByte1Must, texts::TransmitPdoSendTimeMust, 100000000,
                     texts::TransmitPdoCobIdAlready});
}

common::Status checkSdoClientRead(const common::RuleTable& table, const text::TextTable& texts,
                                  int arrayBytes) {
    return checkSdo(table, texts, arrayBytes, clientSpec(false));
}

common::Status checkSdoClientWrite(const common::RuleTable& table, const text::TextTable& texts,
                                   int arrayBytes) {
    return checkSdo(table, texts, arrayBytes, clientSpec(true));
}

common::Status checkSdoServerRead(const common::RuleTable& table, const text::TextTable& texts,
                                  int arrayBytes) {
    return checkSdo(table, texts, arrayBytes, serverSpec(false));
}

common::Status checkSdoServerWrite(const common::RuleTable& table, const text::TextTable& texts,
                                   int arrayBytes) {
    return checkSdo(table, texts, arrayBytes, serverSpec(true));
}

common::Status checkSdoServerEntries(const common::RuleTable& read, const common::RuleTable& write,
                                     const text::TextTable& texts) {
    struct Seen {
        std::int64_t index, sub;
        // Points at the static schema's section name, which outlives this call.
        const std::string* section;
        int row;
    };
    std::vector<Seen> seen;
    // The read table is walked first. A pair repeated across the tables is reported on the write
    // row, and a pair repeated inside one table on its later row. Example: read row 3 and write
    // row 1 both hold Index 0x2000, SubIndex 1; the error sits on write row 1 and names both
    // sections and row 3.
    for (const common::RuleTable* t : {&read, &write}) {
        const std::string& section = t->schema().sectionName;
        for (int r = 1; r <= t->usedRowCount(); ++r) {
            const std::int64_t index = valueOf(*t, r, sdos::Index);
            const std::int64_t sub = valueOf(*t, r, sdos::SubIndex);
            for (const Seen& s : seen)
                if (s.index == index && s.sub == sub)
                    return common::cellError(
                        *t, r, sdos::Index,
                        common::rowErrorMessage(
                            texts, texts::SdoServerErrorRow, r,
                            text::fillTextArgs(texts.get(texts::SharedIndexAndSubIndexAlreadyUsed),
                                               {section, *s.section, std::to_string(s.row)})),
                        t == &read ? 0 : 1);
            seen.push_back({index, sub, &section, r});
        }
    }
    return std::nullopt;
}

namespace {

// These adapt each check to the two-argument signature checkRuleFile takes, leaving arrayBytes to
// its default.
common::Status pdoReceiveCheck(const common::RuleTable& t, const text::TextTable& x) {
    return checkPdoReceive(t, x);
}
common::Status pdoTransmitCheck(const common::RuleTable& t, const text::TextTable& x) {
    return checkPdoTransmit(t, x);
}
common::Status sdoClientReadCheck(const common::RuleTable& t, const text::TextTable& x) {
    return checkSdoClientRead(t, x);
}
common::Status sdoClientWriteCheck(const common::RuleTable& t, const text::TextTable& x) {
    return checkSdoClientWrite(t, x);
}
common::Status sdoServerReadCheck(const common::RuleTable& t, const text::TextTable& x) {
    return checkSdoServerRead(t, x);
}
common::Status sdoServerWriteCheck(const common::RuleTable& t, const text::TextTable& x) {
    return checkSdoServerWrite(t, x);
}

}  // namespace

common::Status checkPdoFile(const common::XmlFile& file, const text::TextTable& texts) {
    return common::checkRuleFile(file, pdoFile(), {&pdoReceiveCheck, &pdoTransmitCheck}, texts);
}

common::Status checkSdoClientFile(const common::XmlFile& file, const text::TextTable& texts) {
    return common::checkRuleFile(file, sdoClientFile(), {&sdoClientReadCheck, &sdoClientWriteCheck},
                                 texts);
}

common::Status checkSdoServerFile(const common::XmlFile& file, const text::TextTable& texts) {
    // The per-table checks run first, so by the cross-table pass every Index and SubIndex parses
    // and none is -1.
    if (common::Status st = common::checkRuleFile(
            file, sdoServerFile(), {&sdoServerReadCheck, &sdoServerWriteCheck}, texts))
        return st;
    common::RuleTable read(sdoServerReadSchema());
    common::RuleTable write(sdoServerWriteSchema());
    // checkRuleFile gives back only a status, so the file is loaded again into fresh tables for
    // the pass over both.
    auto loaded = common::loadRuleFile(file, sdoServerFile(), {&read, &write});
    if (!loaded)
        return loaded.error();
    return checkSdoServerEntries(read, write, texts);
}

}  // namespace quillon::tables
