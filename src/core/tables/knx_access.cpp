#include "core/tables/knx_access.h"

#include <array>

#include "core/common/ascii_text.h"
#include "core/common/knx_address.h"
#include "core/common/number_text.h"
#include "core/text/text_table.h"

namespace quillon::tables {

namespace {

constexpr std::array<const char*, 4> kPriorities = {"System", "Urgent", "Normal", "Low"};

bool isPriority(std::string_view text) {
    for (const char* p : kPriorities)
        if (text == p)
            return true;
    return false;
}

// A column whose attribute the writer always stores: a row lacking it fails the load.
ColumnSpec required(ColumnSpec c) {
    c.required = true;
    return c;
}

TableSchema makeKnx() {
    TableSchema s;
    s.gridName = "ACG_KNX_in_Write";
    s.numberHeaderText = texts::KnxAccessN;
    s.rowCount = kKnxRows;
    s.keyColumn = knx::SourceAdd;
    s.enableColumn = knx::Enable;
    s.sectionName = "KNX_in_Write";
    std::vector<std::string> bitModes{"No"};
    for (int b = 0; b < 8; ++b)
        bitModes.push_back(std::to_string(b));
    s.columns = {
        checkColumn("Enable", texts::KnxAccessEnable, texts::EnableDisabelKnxRule, 50, "Y"),
        required(
            textColumn("Source_Address", texts::SourceAdd, texts::InsertPhisicalAddressOfKnx, 80)),
        required(textColumn("Destination_Address", texts::DestGroup, texts::InsertAddressOfVariable,
                            80)),
        required(listColumn(EditorKind::Combo, "APCI", texts::Apci, texts::SelectTypeOfKnxVariable,
                            60, {"Read", "Write"})),
        listColumn(EditorKind::DropDown, "Priority", texts::Priority,
                   texts::SelectPriorityOfKnxMessage, 65, {kPriorities.begin(), kPriorities.end()},
                   "Normal"),
        listColumn(
            EditorKind::DropDown, "Format", texts::Format, texts::SelectFormatOfKnxVariable, 120,
            {"None", "Swap16", "Swap32", "Swap All", "Int to Float", "Float to Int",
             "Float16 to Float32", "Float16 to Int", "Float16 to Int * 10", "Float16 to Int * 100"},
            "None"),
        required(
            checkColumn("Extended", texts::Extended, texts::EnableDisableExtendedOfKnx, 60, "")),
        required(checkColumn("ReTest", texts::ReTest, texts::EnableDisableReTestOfKnx, 55, "")),
        checkColumn("On_Command", texts::KnxAccessOnCMD,
                    texts::EnableDisablePossibilityToSendKnxMessageOnCommand, 60, "N"),
        required(checkColumn("On_Change", texts::KnxAccessOnChange,
                             texts::EnableDisablePossibilityToSendKnxMessageOnData, 65, "")),
        checkColumn("On_Timer", texts::KnxAccessOnTimer,
                    texts::EnableDisablePossibilityToSendKnxMessageOnTimer, 60, "N"),
        required(textColumn("Poll_Time", texts::KnxAccessPollTime,
                            texts::InsertTimeExpressedInMilliseconds, 70)),
        required(listColumn(EditorKind::DropDown, "Position", texts::KnxAccessPosition,
                            texts::KnxAccessInsertIndexOfInternalData, 65, knxPositionItems())),
        required(listColumn(EditorKind::DropDown, "Bit_Mode", texts::BitMode,
                            texts::InsertStartBitOfData, 65, bitModes)),
        required(textColumn("Length", texts::KnxAccessLength, texts::InsertLengthInBytesOf, 55)),
        required(textColumn("Mnemonic", texts::KnxAccessMnemonic,
                            texts::InsertDescriptionOfKnxMessage, 150)),
    };
    // Any Priority other than exactly one of the four (other letter cases, empty) reads as
    // "Normal".
    s.afterLoadRow = [](std::vector<std::string>& cells, const pugi::xml_node&) {
        std::string& priority = cells[knx::Priority - 1];
        if (!isPriority(priority))
            priority = "Normal";
    };
    return s;
}

bool inRange(std::string_view text, std::int64_t low, std::int64_t high) {
    const std::int64_t v = numberOr(text, -1);
    return v >= low && v <= high;
}

}  // namespace

const TableSchema& knxAccessSchema() {
    static const TableSchema s = makeKnx();
    return s;
}

const FileSchema& knxAccessFile() {
    static const FileSchema f{"BACnet_to_KNX", "SW_VERSION = 1.000", {&knxAccessSchema()}};
    return f;
}

std::vector<std::string> knxPositionItems(int maxNumByte) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(std::max(maxNumByte, 0)));
    for (int i = 0; i < maxNumByte; ++i)
        items.push_back(std::to_string(i));
    return items;
}

Status checkKnxAccess(const RuleTable& t, const TextTable& texts) {
    const int used = t.usedRowCount();
    for (int r = 1; r <= used; ++r) {
        // Only exactly "Y" (after trimming) enables a KNX rule; "y" is stored but not checked.
        if (!isFlagSet(t.cell(r, knx::Enable), FlagRule::TrimExact))
            continue;
        auto fail = [&](int column, int textIndex, const std::string& tail = {}) {
            return cellError(
                t, r, column,
                rowErrorMessage(texts, texts::KnxAccessErrorRow, r, texts.get(textIndex) + tail));
        };
        if (Check_KNX_Address(t.cell(r, knx::SourceAdd), false, true))
            return fail(knx::SourceAdd, texts::KnxInWriteSourceAddress);
        const std::string& dest = t.cell(r, knx::DestGroup);
        if (Has_No_Dot(dest)) {
            if (Check_KNX_Address(dest, true, true))
                return fail(knx::DestGroup,
                            texts::KnxInWriteDestinationAddressMustBeValidKnxAddressEx230);
        } else if (Check_KNX_Address(dest, false, true)) {
            return fail(knx::DestGroup,
                        texts::KnxInWriteDestinationAddressMustBeValidKnxAddressEx1);
        }
        // The keywords in any letter case; a number as typed ("0x80" as well as "$80").
        const std::string& apci = t.cell(r, knx::APCI);
        const std::string keyword = asciiUpper(apci);
        if (keyword != "READ" && keyword != "WRITE" && !inRange(apci, 0, 1023))
            return fail(knx::APCI, texts::KnxInWriteApciMust);
        if (!isPriority(t.cell(r, knx::Priority)))
            return fail(knx::Priority, texts::KnxInWritePriorityMust);
        if (trimmed(t.cell(r, knx::Format)).empty())
            return fail(knx::Format, texts::KnxInWriteFormatIs);
        if (isFlagSet(t.cell(r, knx::OnTimer), FlagRule::Upper) &&
            !inRange(t.cell(r, knx::PollTime), 1, 100000000))
            return fail(knx::PollTime, texts::KnxInWritePollTime);
        if (!inRange(t.cell(r, knx::Position), 0, kKnxMaxNumByte - 1))
            return fail(knx::Position, texts::KnxInWritePositionMust,
                        std::to_string(kKnxMaxNumByte - 1));
        int startBit = -1;  // -1: byte mode
        if (asciiUpper(t.cell(r, knx::BitMode)) != "NO") {
            if (!inRange(t.cell(r, knx::BitMode), 0, 7))
                return fail(knx::BitMode, texts::KnxInWriteBitMode);
            startBit = numberOr(t.cell(r, knx::BitMode), -1);
        }
        const bool extended = isFlagSet(t.cell(r, knx::Extended), FlagRule::Upper);
        const int maxLength = startBit < 0 ? (extended ? 255 : 14) : (extended ? 2040 : 112);
        if (!inRange(t.cell(r, knx::Length), 1, maxLength))
            return fail(knx::Length, texts::KnxInWriteLengthMust, std::to_string(maxLength));
        const int length = numberOr(t.cell(r, knx::Length), -1);
        const int bytes = startBit < 0 ? length : (startBit + length + 7) / 8;
        if (numberOr(t.cell(r, knx::Position), -1) + bytes > kKnxMaxNumByte)
            return fail(knx::Length, texts::KnxInWritePositionPlus, std::to_string(kKnxMaxNumByte));
    }
    return std::nullopt;
}

Status checkKnxAccessFile(const XmlFile& file, const TextTable& texts) {
    return checkRuleFile(file, knxAccessFile(), {&checkKnxAccess}, texts);
}

}  // namespace quillon::tables
