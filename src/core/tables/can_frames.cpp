/*
 * Builds the CAN receive and send grids, their file layouts and the row checks run on them. Each
 * make function fills a TableSchema once, and its accessor keeps it in a function-local static
 * that the file schemas point at. checkFrames walks the enabled used rows of either table. It
 * picks the receive or send column numbers by its transmit flag and the message texts from a
 * CanCheckTexts, and it stops at the first failing cell. The file checks hand the matching
 * per-table check to common::checkRuleFile.
 */
#include "core/tables/can_frames.h"

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/text/text_table.h"

namespace quillon::tables {

namespace {

// The list offers the 11-bit and the 29-bit variant. readDefault is the cell's default: empty for
// the receive table, the 11-bit type for the send table.
common::ColumnSpec typeList(int header, int hint, const char* readDefault) {
    return common::listColumn(common::EditorKind::DropDown, "CAN_Type", header, hint, 90,
                              {kCanType11, kCanType29}, readDefault);
}

// Each Byte column offers "None" and every array position. Byte k (from 0) takes header
// firstHeader+k and hint firstHint+k, so those text indices must be consecutive.
void addByteColumns(std::vector<common::ColumnSpec>& cols, int firstHeader, int firstHint) {
    const auto items = canBytePositionItems();
    for (int k = 0; k < 8; ++k)
        cols.push_back(common::listColumn(common::EditorKind::DropDown,
                                          "Byte" + std::to_string(k + 1), firstHeader + k,
                                          firstHint + k, 48, items));
}

common::TableSchema makeReceive() {
    common::TableSchema s;
    s.gridName = "ACG_CAN_Receive";
    s.numberHeaderText = texts::CanReceiveN;
    s.rowCount = kCanFrameRows;
    s.keyColumn = rec::CobID;
    s.enableColumn = rec::Enable;
    // The order here fixes the rec column numbers: Enable 1, COBID 2, Type 3, Dim 4, TimeOut 5,
    // bytes 6..13, Mnemonic 14.
    s.columns = {common::checkColumn("Enable", texts::CanReceiveEnable,
                                     texts::CanReceiveEnableOrDisableRuleFor, 50, "Y"),
                 common::textColumn("COBID", texts::CanReceiveCobID,
                                    texts::CanReceiveInsertCobIDOfCanFrame, 90),
                 typeList(texts::CanReceiveType, texts::CanReceiveSelectTypeOfCanFor, ""),
                 common::textColumn("Dim", texts::CanReceiveDimension,
                                    texts::CanReceiveInsertDimensionInByteOf, 70),
                 common::textColumn("TimeOut", texts::CanReceiveTimeOut,
                                    texts::CanReceiveInsertTimeOutInMillisecondsOf, 75, "0")};
    addByteColumns(s.columns, texts::CanReceiveByte1,
                   texts::CanReceiveInsertPositionOfArrayWherePutByte1);
    s.columns.push_back(common::textColumn("Mnemonic", texts::CanReceiveMnemonic,
                                           texts::CanReceiveInsertDescriptionOfCanFrame, 185));
    return s;
}

common::TableSchema makeTransmit() {
    common::TableSchema s;
    s.gridName = "ACG_CAN_Transmit";
    s.numberHeaderText = texts::CanSendN;
    s.rowCount = kCanFrameRows;
    s.keyColumn = send::CobID;
    s.enableColumn = send::Enable;
    common::ColumnSpec onCmd = common::checkColumn(
        "OnCMD", texts::CanSendOnCMD, texts::EnableOrDisablePossibilityToSendCanFrameBy, 50, "N");
    // OnCMD stays in the layout as column 6, so the send column numbers after it line up with the
    // file.
    onCmd.hidden = true;
    onCmd.fixedValue = "N";
    s.columns = {
        common::checkColumn("Enable", texts::CanSendEnable, texts::CanSendEnableOrDisableRuleFor,
                            50, "Y"),
        common::textColumn("COBID", texts::CanSendCobID, texts::CanSendInsertCobIDOfCanFrame, 90),
        typeList(texts::CanSendType, texts::CanSendSelectTypeOfCanFor, kCanType11),
        common::textColumn("Dim", texts::CanSendDimension, texts::CanSendInsertDimensionInByteOf,
                           70),
        common::checkColumn("OnChange", texts::CanSendOnChange,
                            texts::EnableOrDisablePossibilityToSendCanFrameIf, 65, "Y"),
        onCmd,
        common::checkColumn("OnTimer", texts::CanSendOnTimer,
                            texts::EnableOrDisablePossibilityToSendCanFrameOn, 55, "N"),
        common::textColumn("Time", texts::Time, texts::CanSendInsertTimeInMillisecondsBetween, 70)};
    addByteColumns(s.columns, texts::CanSendByte1, texts::InsertPositionOfArrayToPlaceInByte1);
    s.columns.push_back(common::textColumn("Mnemonic", texts::CanSendMnemonic,
                                           texts::CanSendInsertDescriptionOfCanFrame, 110));
    // A rule sent on timer without a stored Time gets the default send time.
    s.afterLoadRow = [](std::vector<std::string>& cells, const pugi::xml_node& e) {
        // cells is 0-based while the send column numbers start at 1, hence the -1. Only a missing
        // Time attribute is touched; a stored Time, even an empty one, is kept. Without a set
        // OnTimer, Time is cleared.
        auto& time = cells[send::Time - 1];
        if (!e.attribute("Time")) {
            std::string onTimer(common::trimmed(cells[send::OnTimer - 1]));
            time = common::isFlagSet(onTimer, common::FlagRule::Upper) ? "0" : "";
        }
    };
    return s;
}

// Text numberOr cannot read becomes -1, which fails every range used here, since each low bound is
// 0 or 1.
bool inRange(std::string_view text, std::int64_t low, std::int64_t high) {
    const std::int64_t v = common::numberOr(text, -1);
    return v >= low && v <= high;
}

// The texts of one window's checks.
struct CanCheckTexts {
    // These are text-table indices, in the order the check functions list them. Byte k from 3 on
    // uses the index k-2 places after byte2.
    int prefix, cobId11, cobId29, dim, time, byte1, byte2, byteClosing;
};

common::Status checkFrames(const common::RuleTable& t, const text::TextTable& texts,
                           const CanCheckTexts& x, bool transmit) {
    const int cobId = transmit ? send::CobID : rec::CobID;
    const int type = transmit ? send::Type : rec::Type;
    const int dim = transmit ? send::Dim : rec::Dim;
    const int byte1 = transmit ? send::Byte1 : rec::Byte1;
    const int used = t.usedRowCount();
    for (int r = 1; r <= used; ++r) {
        // Disabled rows are skipped entirely, so their cells may hold anything.
        if (!t.isRowEnabled(r))
            continue;
        auto fail = [&](int column, int textIndex, const std::string& tail = {}) {
            return common::cellError(
                t, r, column,
                common::rowErrorMessage(texts, x.prefix, r, texts.get(textIndex) + tail));
        };
        // Any Type other than the 11-bit text, an empty cell included, gets the 29-bit range
        // 0..536870911. Example: COBID 3000 fails with the 11-bit type and passes with the 29-bit
        // one.
        if (common::trimmed(t.cell(r, type)) == kCanType11) {
            if (!inRange(t.cell(r, cobId), 0, 2047))
                return fail(cobId, x.cobId11);
        } else if (!inRange(t.cell(r, cobId), 0, 0x1FFFFFFF)) {
            return fail(cobId, x.cobId29);
        }
        if (!inRange(t.cell(r, dim), 1, 8))
            return fail(dim, x.dim);
        // The receive table always checks TimeOut. The send table checks Time only when OnTimer is
        // ticked, so a frame sent only on change may leave Time empty.
        if (!transmit) {
            if (!inRange(t.cell(r, rec::TimeOut), 0, 100000000))
                return fail(rec::TimeOut, x.time);
        } else if (t.isChecked(r, send::OnTimer) && !inRange(t.cell(r, send::Time), 0, 100000000)) {
            return fail(send::Time, x.time);
        }
        // Dim has passed 1..8, so only Byte1..Byte<Dim> are checked. Example: with Dim 2, a Byte3
        // of "7000" is never looked at.
        const int bytes = common::numberOr(t.cell(r, dim), -1);
        for (int k = 1; k <= bytes; ++k) {
            const std::string_view b = common::trimmed(t.cell(r, byte1 + k - 1));
            if (b.empty() || b == "None")
                continue;
            if (!inRange(b, 0, kCanMaxByte - 1)) {
                // The message is the byte's text plus "1499" (kCanMaxByte - 1) and the closing
                // text. Example: Byte3 "1600" fails with text byte2+1.
                const int msg = k == 1 ? x.byte1 : x.byte2 + k - 2;
                return fail(byte1 + k - 1, msg,
                            std::to_string(kCanMaxByte - 1) + texts.get(x.byteClosing));
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// The schema is built on first call and kept for the program's life, so the file schemas below can
// hold its address.
const common::TableSchema& canReceiveSchema() {
    static const common::TableSchema s = makeReceive();
    return s;
}

const common::TableSchema& canTransmitSchema() {
    static const common::TableSchema s = makeTransmit();
    return s;
}

const common::FileSchema& canReceiveFile() {
    static const common::FileSchema f{
        "Receive_Frames", "SW_VERSION = 1.000", {&canReceiveSchema()}};
    return f;
}

const common::FileSchema& canTransmitFile() {
    static const common::FileSchema f{
        "Transmit_Frames", "SW_VERSION = 1.000", {&canTransmitSchema()}};
    return f;
}

// Example: maxByte 3 gives "None", "0", "1", "2". The reserve counts the extra "None".
std::vector<std::string> canBytePositionItems(int maxByte) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(maxByte) + 1);
    items.emplace_back("None");
    for (int i = 0; i < maxByte; ++i)
        items.push_back(std::to_string(i));
    return items;
}

// The text indices follow the field order of CanCheckTexts. false selects the rec columns and the
// TimeOut check.
common::Status checkCanReceive(const common::RuleTable& table, const text::TextTable& texts) {
    return checkFrames(
        table, texts,
        {texts::CanReceiveErrorRow, texts::CanReceiveCobIDMustBeBetween0,
         texts::CanReceiveCobIDMustBeBetween0x00000000, texts::CanReceiveDimensionMustBeBetween1,
         texts::TimeOutMustBeBetween0, texts::CanReceiveByte1MustBeBetween0,
         texts::CanReceiveByte2MustBeBetween0, texts::CanReceiveOrNone},
        false);
}

common::Status checkCanTransmit(const common::RuleTable& table, const text::TextTable& texts) {
    return checkFrames(
        table, texts,
        {texts::CanSendErrorRow, texts::CanSendCobIDMustBeBetween0,
         texts::CanSendCobIDMustBeBetween0x00000000, texts::CanSendDimensionMustBeBetween1,
         texts::TimeMustBeBetween0, texts::CanSendByte1MustBeBetween0,
         texts::CanSendByte2MustBeBetween0, texts::CanSendOrNone},
        true);
}

// The file holds one table, so the check list has only the receive check.
common::Status checkCanReceiveFile(const common::XmlFile& file, const text::TextTable& texts) {
    return common::checkRuleFile(file, canReceiveFile(), {&checkCanReceive}, texts);
}

common::Status checkCanTransmitFile(const common::XmlFile& file, const text::TextTable& texts) {
    return common::checkRuleFile(file, canTransmitFile(), {&checkCanTransmit}, texts);
}

}  // namespace quillon::tables
