/*
 * Describes the KNX write table and checks its rows. makeKnx builds the grid schema once, behind
 * the static in knxAccessSchema, and knxAccessFile wraps that single table with the root name and
 * version line of the stored file. checkKnxAccess walks the used rows, skips those not enabled,
 * and returns the first failing cell with a row message taken from the text table.
 * checkKnxAccessFile hands the file, the file schema and that check to common::checkRuleFile. The
 * Priority list, its fix-up after loading and its check all read the same kPriorities array.
 */
#include "core/tables/knx_access.h"

#include <array>

#include "core/common/ascii_text.h"
#include "core/common/knx_address.h"
#include "core/common/number_text.h"
#include "core/text/text_table.h"

namespace quillon::tables {

namespace {

// Exact, case-sensitive spellings: isPriority compares whole strings, so "normal" or " Normal" is
// not a priority.
constexpr std::array<const char*, 4> kPriorities = {"System", "Urgent", "Normal", "Low"};

bool isPriority(std::string_view text) {
    for (const char* p : kPriorities)
        if (text == p)
            return true;
    return false;
}

// A column whose attribute the writer always stores: a row lacking it fails the load.
common::ColumnSpec required(common::ColumnSpec c) {
    c.required = true;
    return c;
}

common::TableSchema makeKnx() {
    common::TableSchema s;
    s.gridName = "ACG_KNX_in_Write";
    s.numberHeaderText = texts::KnxAccessN;
    s.rowCount = kKnxRows;
    s.keyColumn = knx::SourceAdd;
    s.enableColumn = knx::Enable;
    s.sectionName = "KNX_in_Write";
    // Bit_Mode offers "No" for byte mode followed by start bits "0" to "7", the same values
    // checkKnxAccess accepts.
    std::vector<std::string> bitModes{"No"};
    for (int b = 0; b < 8; ++b)
        bitModes.push_back(std::to_string(b));
    s.columns = {
        common::checkColumn("Enable", texts::KnxAccessEnable, texts::EnableDisabelKnxRule, 50, "Y"),
        required(common::textColumn("Source_Address", texts::SourceAdd,
                                    texts::InsertPhisicalAddressOfKnx, 80)),
        required(common::textColumn("Destination_Address", texts::DestGroup,
                                    texts::InsertAddressOfVariable, 80)),
        required(common::listColumn(common::EditorKind::Combo, "APCI", texts::Apci,
                                    texts::SelectTypeOfKnxVariable, 60, {"Read", "Write"})),
        common::listColumn(common::EditorKind::DropDown, "Priority", texts::Priority,
                           texts::SelectPriorityOfKnxMessage, 65,
                           {kPriorities.begin(), kPriorities.end()}, "Normal"),
        common::listColumn(
            common::EditorKind::DropDown, "Format", texts::Format, texts::SelectFormatOfKnxVariable,
            120,
            {"None", "Swap16", "Swap32", "Swap All", "Int to Float", "Float to Int",
             "Float16 to Float32", "Float16 to Int", "Float16 to Int * 10", "Float16 to Int * 100"},
            "None"),
        required(common::checkColumn("Extended", texts::Extended, texts::EnableDisableExtendedOfKnx,
                                     60, "")),
        required(
            common::checkColumn("ReTest", texts::ReTest, texts::EnableDisableReTestOfKnx, 55, "")),
        common::checkColumn("On_Command", texts::KnxAccessOnCMD,
                            texts::EnableDisablePossibilityToSendKnxMessageOnCommand, 60, "N"),
        required(common::checkColumn("On_Change", texts::KnxAccessOnChange,
                                     texts::EnableDisablePossibilityToSendKnxMessageOnData, 65,
                                     "")),
        common::checkColumn("On_Timer", texts::KnxAccessOnTimer,
                            texts::EnableDisablePossibilityToSendKnxMessageOnTimer, 60, "N"),
        required(common::textColumn("Poll_Time", texts::KnxAccessPollTime,
                                    texts::InsertTimeExpressedInMilliseconds, 70)),
        required(
            common::listColumn(common::EditorKind::DropDown, "Position", texts::KnxAccessPosition,
                               texts::KnxAccessInsertIndexOfInternalData, 65, knxPositionItems())),
        required(common::listColumn(common::EditorKind::DropDown, "Bit_Mode", texts::BitMode,
                                    texts::InsertStartBitOfData, 65, bitModes)),
        required(
            common::textColumn("Length", texts::KnxAccessLength, texts::InsertLengthInBytesOf, 55)),
        required(common::textColumn("Mnemonic", texts::KnxAccessMnemonic,
                                    texts::InsertDescriptionOfKnxMessage, 150)),
    };
    // Any Priority other than exactly one of the four (other letter cases, empty) reads as
    // "Normal".
    s.afterLoadRow = [](std::vector<std::string>& cells, const pugi::xml_node&) {
        // cells is 0-based while the knx:: grid columns start at 1, hence the - 1.
        std::string& priority = cells[knx::Priority - 1];
        if (!isPriority(priority))
            priority = "Normal";
    };
    return s;
}

// Text numberOr cannot read becomes -1, so it fails every range whose low bound is 0 or more; e.g.
// "abc" or an empty cell fails inRange(text, 0, 7).
bool inRange(std::string_view text, std::int64_t low, std::int64_t high) {
    const std::int64_t v = common::numberOr(text, -1);
    return v >= low && v <= high;
}

}  // namespace

const common::TableSchema& knxAccessSchema() {
    // Built on the first call and kept for the life of the program; knxAccessFile stores its
    // address, so the reference must stay valid.
    static const common::TableSchema s = makeKnx();
    return s;
}

const common::FileSchema& knxAccessFile() {
    static const common::FileSchema f{"BACnet_to_KNX", "SW_VERSION = 1.000", {&knxAccessSchema()}};
    return f;
}

// A zero or negative maxNumByte gives an empty list; the default gives "0" to "1559".
std::vector<std::string> knxPositionItems(int maxNumByte) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(std::max(maxNumByte, 0)));
    for (int i = 0; i < maxNumByte; ++i)
        items.push_back(std::to_string(i));
    return items;
}

// Rows after usedRowCount are never looked at. Checks run in grid order and the first failure
// wins, so a row with a bad source and a bad length reports only the source.
common::Status checkKnxAccess(const common::RuleTable& t, const text::TextTable& texts) {
    const int used = t.usedRowCount();
    for (int r = 1; r <= used; ++r) {
        // Only exactly "Y" (after trimming) enables a KNX rule; "y" is stored but not checked.
        if (!common::isFlagSet(t.cell(r, knx::Enable), common::FlagRule::TrimExact))
            continue;
        // tail is appended after the text; it puts the allowed maximum into the message.
        auto fail = [&](int column, int textIndex, const std::string& tail = {}) {
            return common::cellError(t, r, column,
                                     common::rowErrorMessage(texts, texts::KnxAccessErrorRow, r,
                                                             texts.get(textIndex) + tail));
        };
        // A true result from Check_KNX_Address is taken as an invalid address; the source is
        // always checked with the first flag false.
        if (common::Check_KNX_Address(t.cell(r, knx::SourceAdd), false, true))
            return fail(knx::SourceAdd, texts::KnxInWriteSourceAddress);
        const std::string& dest = t.cell(r, knx::DestGroup);
        // Destination text without a dot is checked with the first flag true and gets its own
        // message; dotted text is checked like the source.
        if (common::Has_No_Dot(dest)) {
            if (common::Check_KNX_Address(dest, true, true))
                return fail(knx::DestGroup,
                            texts::KnxInWriteDestinationAddressMustBeValidKnxAddressEx230);
        } else if (common::Check_KNX_Address(dest, false, true)) {
            return fail(knx::DestGroup,
                        texts::KnxInWriteDestinationAddressMustBeValidKnxAddressEx1);
        }
        // The keywords in any letter case; a number as typed ("0x80" as well as "$80").
        const std::string& apci = t.cell(r, knx::APCI);
        const std::string keyword = common::asciiUpper(apci);
        // apci goes untrimmed to inRange; e.g. "write" passes as a keyword, "512" as a number, and
        // "1024" fails.
        if (keyword != "READ" && keyword != "WRITE" && !inRange(apci, 0, 1023))
            return fail(knx::APCI, texts::KnxInWriteApciMust);
        if (!isPriority(t.cell(r, knx::Priority)))
            return fail(knx::Priority, texts::KnxInWritePriorityMust);
        // Format only has to be non-blank; text outside the offered list passes.
        if (common::trimmed(t.cell(r, knx::Format)).empty())
            return fail(knx::Format, texts::KnxInWriteFormatIs);
        // Poll_Time is checked only for timer rows, and OnTimer is read with FlagRule::Upper, not
        // the TrimExact rule used for Enable.
        if (common::isFlagSet(t.cell(r, knx::OnTimer), common::FlagRule::Upper) &&
            !inRange(t.cell(r, knx::PollTime), 1, 100000000))
            return fail(knx::PollTime, texts::KnxInWritePollTime);
        if (!inRange(t.cell(r, knx::Position), 0, kKnxMaxNumByte - 1))
            return fail(knx::Position, texts::KnxInWritePositionMust,
                        std::to_string(kKnxMaxNumByte - 1));
        int startBit = -1;  // -1: byte mode
        // Anything but "no" in any letter case selects bit mode, and must then be a start bit from
        // 0 to 7.
        if (common::asciiUpper(t.cell(r, knx::BitMode)) != "NO") {
            if (!inRange(t.cell(r, knx::BitMode), 0, 7))
                return fail(knx::BitMode, texts::KnxInWriteBitMode);
            startBit = common::numberOr(t.cell(r, knx::BitMode), -1);
        }
        const bool extended = common::isFlagSet(t.cell(r, knx::Extended), common::FlagRule::Upper);
        // Length counts bits in bit mode and bytes in byte mode: at most 14 or 255 bytes, or 112
        // or 2040 bits, the larger limit when Extended is set.
        const int maxLength = startBit < 0 ? (extended ? 255 : 14) : (extended ? 2040 : 112);
        if (!inRange(t.cell(r, knx::Length), 1, maxLength))
            return fail(knx::Length, texts::KnxInWriteLengthMust, std::to_string(maxLength));
        const int length = common::numberOr(t.cell(r, knx::Length), -1);
        // Bits round up to whole bytes counted from the start bit: startBit 3 and length 10 give
        // (3+10+7)/8 = 2 bytes; at Position 1558 the value ends at 1560 and passes, at 1559 it
        // fails.
        const int bytes = startBit < 0 ? length : (startBit + length + 7) / 8;
        if (common::numberOr(t.cell(r, knx::Position), -1) + bytes > kKnxMaxNumByte)
            return fail(knx::Length, texts::KnxInWritePositionPlus, std::to_string(kKnxMaxNumByte));
    }
    return std::nullopt;
}

common::Status checkKnxAccessFile(const common::XmlFile& file, const text::TextTable& texts) {
    // A single check for the single table; loading the file is left to checkRuleFile.
    return common::checkRuleFile(file, knxAccessFile(), {&checkKnxAccess}, texts);
}

}  // namespace quillon::tables
