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
    s.numberHeaderText = 1714;
    s.rowCount = kKnxRows;
    s.keyColumn = knx::SourceAdd;
    s.enableColumn = knx::Enable;
    s.sectionName = "KNX_in_Write";
    std::vector<std::string> bitModes{"No"};
    for (int b = 0; b < 8; ++b)
        bitModes.push_back(std::to_string(b));
    s.columns = {
        checkColumn("Enable", 1715, 1731, 50, "Y"),
        required(textColumn("Source_Address", 1716, 1732, 80)),
        required(textColumn("Destination_Address", 1717, 1733, 80)),
        required(listColumn(EditorKind::Combo, "APCI", 1718, 1734, 60, {"Read", "Write"})),
        listColumn(EditorKind::DropDown, "Priority", 1719, 1735, 65,
                   {kPriorities.begin(), kPriorities.end()}, "Normal"),
        listColumn(
            EditorKind::DropDown, "Format", 1720, 1736, 120,
            {"None", "Swap16", "Swap32", "Swap All", "Int to Float", "Float to Int",
             "Float16 to Float32", "Float16 to Int", "Float16 to Int * 10", "Float16 to Int * 100"},
            "None"),
        required(checkColumn("Extended", 1721, 1737, 60, "")),
        required(checkColumn("ReTest", 1722, 1738, 55, "")),
        checkColumn("On_Command", 1723, 1740, 60, "N"),
        required(checkColumn("On_Change", 1724, 1741, 65, "")),
        checkColumn("On_Timer", 1725, 1742, 60, "N"),
        required(textColumn("Poll_Time", 1726, 1743, 70)),
        required(listColumn(EditorKind::DropDown, "Position", 1727, 1744, 65, knxPositionItems())),
        required(listColumn(EditorKind::DropDown, "Bit_Mode", 1728, 1745, 65, bitModes)),
        required(textColumn("Length", 1729, 1746, 55)),
        required(textColumn("Mnemonic", 1730, 1747, 150)),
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
            return cellError(t, r, column,
                             rowErrorMessage(texts, 1748, r, texts.get(textIndex) + tail));
        };
        if (Check_KNX_Address(t.cell(r, knx::SourceAdd), false, true))
            return fail(knx::SourceAdd, 1749);
        const std::string& dest = t.cell(r, knx::DestGroup);
        if (Has_No_Dot(dest)) {
            if (Check_KNX_Address(dest, true, true))
                return fail(knx::DestGroup, 1751);
        } else if (Check_KNX_Address(dest, false, true)) {
            return fail(knx::DestGroup, 1750);
        }
        // The keywords in any letter case; a number as typed ("0x80" as well as "$80").
        const std::string& apci = t.cell(r, knx::APCI);
        const std::string keyword = asciiUpper(apci);
        if (keyword != "READ" && keyword != "WRITE" && !inRange(apci, 0, 1023))
            return fail(knx::APCI, 1752);
        if (!isPriority(t.cell(r, knx::Priority)))
            return fail(knx::Priority, 1753);
        if (trimmed(t.cell(r, knx::Format)).empty())
            return fail(knx::Format, 1754);
        if (isFlagSet(t.cell(r, knx::OnTimer), FlagRule::Upper) &&
            !inRange(t.cell(r, knx::PollTime), 1, 100000000))
            return fail(knx::PollTime, 1755);
        if (!inRange(t.cell(r, knx::Position), 0, kKnxMaxNumByte - 1))
            return fail(knx::Position, 1756, std::to_string(kKnxMaxNumByte - 1));
        int startBit = -1;  // -1: byte mode
        if (asciiUpper(t.cell(r, knx::BitMode)) != "NO") {
            if (!inRange(t.cell(r, knx::BitMode), 0, 7))
                return fail(knx::BitMode, 1757);
            startBit = numberOr(t.cell(r, knx::BitMode), -1);
        }
        const bool extended = isFlagSet(t.cell(r, knx::Extended), FlagRule::Upper);
        const int maxLength = startBit < 0 ? (extended ? 255 : 14) : (extended ? 2040 : 112);
        if (!inRange(t.cell(r, knx::Length), 1, maxLength))
            return fail(knx::Length, 1758, std::to_string(maxLength));
        const int length = numberOr(t.cell(r, knx::Length), -1);
        const int bytes = startBit < 0 ? length : (startBit + length + 7) / 8;
        if (numberOr(t.cell(r, knx::Position), -1) + bytes > kKnxMaxNumByte)
            return fail(knx::Length, 1759, std::to_string(kKnxMaxNumByte));
    }
    return std::nullopt;
}

Status checkKnxAccessFile(const XmlFile& file, const TextTable& texts) {
    return checkRuleFile(file, knxAccessFile(), {&checkKnxAccess}, texts);
}

}  // namespace quillon::tables
