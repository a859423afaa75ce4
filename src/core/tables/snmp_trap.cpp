/*
 * Describes the SNMP trap read and write tables and checks their rows and the object names a MIB
 * module would get from them. makeRead and makeWrite build the two grid schemas once behind the
 * statics of snmpReadSchema and snmpWriteSchema, and snmpTrapFile joins them, read first.
 * checkSnmpTrap runs checkRows on the read table and then the write table, each driven by its
 * SnmpCheckSpec and feeding one shared list of descriptions. It then refuses repeated descriptions
 * and passes the enabled rows' descriptions to checkSnmpMibNames. checkSnmpTrapFile loads both
 * tables itself and checks row gaps before all that.
 */
#include "core/tables/snmp_trap.h"

#include <set>
#include <string_view>
#include <tuple>

#include "core/common/ip_address.h"
#include "core/common/number_text.h"
#include "core/text/text_table.h"

namespace quillon::tables {

namespace {

// Shared by both tables; "Int" selects the bit-sized rules of checkRows, every other type the
// byte-sized ones.
const std::vector<std::string> kTypes = {"Int", "String"};
const std::vector<std::string> kConversions = {"None",        "Float",      "Float * 10",
                                               "Float * 100", "Float / 10", "Float / 100"};
const std::vector<std::string> kStartBits = {"0", "1", "2", "3", "4", "5", "6", "7"};

// Both tables offer "Public" and "Private" and set maxLength to 15; checkRows further limits the
// name to ASCII letters and digits.
common::ColumnSpec communityColumn(int header, int hint, int width) {
    common::ColumnSpec c = common::listColumn(common::EditorKind::Combo, "Community_Name", header,
                                              hint, width, {"Public", "Private"});
    c.maxLength = 15;
    return c;
}

common::TableSchema makeRead() {
    using namespace snmp_read;
    common::TableSchema s;
    s.gridName = "ACG_SNMP_Read";
    s.numberHeaderText = texts::SnmpTrapN;
    s.rowCount = kSnmpTrapRows;
    s.keyColumn = CommunityName;
    // Rows are enabled through Enable; checkRows and the MIB name lists skip rows that
    // isRowEnabled reports as off.
    s.enableColumn = Enable;
    s.sectionName = "SNMP_Trap_Read";
    s.columns = {
        common::checkColumn("Enable", texts::SnmpTrapEnable,
                            texts::SnmpTrapEnableDisableRowWithSnmp, 50, "Y"),
        communityColumn(texts::SnmpTrapCommunityName, texts::SnmpTrapInsertCommunityNameForSnmp,
                        110),
        common::listColumn(common::EditorKind::DropDown, "Type", texts::SnmpTrapType,
                           texts::SnmpTrapInsertTypeOfSnmpTrap, 70, kTypes),
        common::checkColumn("On_Change", texts::SnmpTrapOnChange,
                            texts::EnableDisablePossibilityToSendSnmpTrapWhenData, 70, "N"),
        common::checkColumn("On_Command", texts::OnCmd,
                            texts::EnableDisablePossibilityToSendSnmpTrapWhenCommand, 60, "N"),
        common::checkColumn("On_Timer", texts::OnTimer,
                            texts::EnableDisablePossibilityToSendSnmpTrapCyclically, 65, "N"),
        common::textColumn("Time", texts::TimeMs, texts::SnmpTrapInsertTimeInMillisecondsBetween,
                           75),
        common::listColumn(common::EditorKind::DropDown, "Position", texts::SnmpTrapPosition,
                           texts::SnmpTrapInsertIndexOfInternalData, 65, snmpPositionItems()),
        common::listColumn(common::EditorKind::DropDown, "Bit", texts::SnmpTrapStartBit,
                           texts::InsertStartBitOfArrayWhereToRead, 60, kStartBits),
        common::textColumn("NumBits", texts::SnmpTrapNumBitsBytes,
                           texts::SnmpTrapInsertNumberOfBitsOf, 100),
        common::textColumn("Description", texts::SnmpTrapDescription,
                           texts::SnmpTrapInsertDescriptionForSnmpTrap, 120, {}, 15),
        common::textColumn("IP_Address", texts::SnmpTrapIpAddress,
                           texts::InsertIpAddressDestinationOf, 110),
        common::listColumn(common::EditorKind::DropDown, "Conversion", texts::SnmpTrapConversion,
                           texts::SelectDataConversionFromFloat, 90, kConversions, "None"),
        common::textColumn("Mnemonic", texts::SnmpTrapMnemonic,
                           texts::SnmpTrapInsertDescriptionOfSnmpTrap, 150),
    };
    return s;
}

common::TableSchema makeWrite() {
    common::TableSchema s;
    s.gridName = "ACG_SNMP_Write";
    s.numberHeaderText = texts::SnmpTrapN2;
    s.rowCount = kSnmpTrapRows;
    s.keyColumn = snmp_write::CommunityName;
    s.enableColumn = snmp_write::Enable;
    s.sectionName = "SNMP_Trap_Write";
    // The write table has no On_Change, On_Command, On_Timer, Time or IP_Address column, which is
    // why kWriteChecks uses 0 for onTimer, time and ipAddress.
    s.columns = {
        common::checkColumn("Enable", texts::SnmpTrapEnable2,
                            texts::SnmpTrapEnableDisableRowWithSnmp2, 50, "Y"),
        communityColumn(texts::SnmpTrapCommunityName2, texts::SnmpTrapInsertCommunityNameForSnmp2,
                        120),
        common::listColumn(common::EditorKind::DropDown, "Type", texts::SnmpTrapType2,
                           texts::SnmpTrapInsertTypeOfSnmpTrap2, 80, kTypes),
        common::listColumn(common::EditorKind::DropDown, "Position", texts::SnmpTrapPosition2,
                           texts::SnmpTrapInsertIndexOfInternalData2, 80, snmpPositionItems()),
        common::listColumn(common::EditorKind::DropDown, "Bit", texts::SnmpTrapStartBit2,
                           texts::InsertStartBitOfArrayWhereToWrite, 70, kStartBits),
        common::textColumn("NumBits", texts::SnmpTrapNumBitsBytes2,
                           texts::SnmpTrapInsertNumberOfBitsOf2, 110),
        common::textColumn("Description", texts::SnmpTrapDescription2,
                           texts::SnmpTrapInsertDescriptionForSnmpTrap2, 150, {}, 15),
        common::listColumn(common::EditorKind::DropDown, "Conversion", texts::SnmpTrapConversion2,
                           texts::SelectDataConversionFromInt, 110, kConversions, "None"),
        common::textColumn("Mnemonic", texts::SnmpTrapMnemonic2,
                           texts::SnmpTrapInsertDescriptionOfSnmpTrap2, 420),
    };
    return s;
}

// Case-insensitive but not trimmed: "INT" and "int" count as Int, while " Int" does not and gets
// the String rules.
bool isIntType(std::string_view type) {
    return type.size() == 3 && (type[0] == 'I' || type[0] == 'i') &&
           (type[1] == 'N' || type[1] == 'n') && (type[2] == 'T' || type[2] == 't');
}

// Unreadable text becomes -1 and fails every range starting at 1, e.g. a blank Time on a timer
// row.
bool inRange(std::string_view text, std::int64_t low, std::int64_t high) {
    const std::int64_t v = common::numberOr(text, -1);
    return v >= low && v <= high;
}

bool blank(std::string_view text) {
    return common::trimmed(text).empty();
}

// The grid columns and texts of one table's checks; 0 / -1 where the table has no such check.
struct SnmpCheckSpec {
    // Column fields are grid columns of the table and t fields are text indexes for texts.get;
    // checkRows skips a check whose column is 0, and the -1 texts belong to those skipped checks.
    int communityName, type, onTimer, time, position, bit, numBits, description, ipAddress,
        conversion;
    int tCommunity, tType, tTime, tPosition, tBit, tBitString, tBits, tBytes, tDescription,
        tAddress, tConversion;
};

constexpr SnmpCheckSpec kReadChecks{.communityName = snmp_read::CommunityName,
                                    .type = snmp_read::Type,
                                    .onTimer = snmp_read::OnTimer,
                                    .time = snmp_read::Time,
                                    .position = snmp_read::Position,
                                    .bit = snmp_read::Bit,
                                    .numBits = snmp_read::NumBits,
                                    .description = snmp_read::Description,
                                    .ipAddress = snmp_read::IPAddress,
                                    .conversion = snmp_read::Conversion,
                                    .tCommunity = 1276,
                                    .tType = 1261,
                                    .tTime = 1262,
                                    .tPosition = 1263,
                                    .tBit = 1264,
                                    .tBitString = 1265,
                                    .tBits = 1266,
                                    .tBytes = 1267,
                                    .tDescription = 1277,
                                    .tAddress = 1268,
                                    .tConversion = 1285};

// The Write table has no timer and no address.
constexpr SnmpCheckSpec kWriteChecks{.communityName = snmp_write::CommunityName,
                                     .type = snmp_write::Type,
                                     .onTimer = 0,
                                     .time = 0,
                                     .position = snmp_write::Position,
                                     .bit = snmp_write::Bit,
                                     .numBits = snmp_write::NumBits,
                                     .description = snmp_write::Description,
                                     .ipAddress = 0,
                                     .conversion = snmp_write::Conversion,
                                     .tCommunity = 1278,
                                     .tType = 1269,
                                     .tTime = -1,
                                     .tPosition = 1270,
                                     .tBit = 1271,
                                     .tBitString = 1272,
                                     .tBits = 1273,
                                     .tBytes = 1274,
                                     .tDescription = 1279,
                                     .tAddress = -1,
                                     .tConversion = 1286};

// Identifiers of SMIv2 are at most 64 characters long.
constexpr std::size_t kMaxMibName = 64;

// Names the module defines or imports for itself; an entry named like one would redefine it
// (an entry named "enterprises" would even put the enterprise arc under itself).
constexpr std::string_view kFixedNames[] = {
    "identity",      "korvane",       "gateway",       "application",   "data",
    "hellostring",   "countin",       "countout",      "bufferin",      "bufferinblk1",
    "bufferinblk2",  "bufferinblk3",  "bufferinblk4",  "bufferinblk5",  "bufferinblk6",
    "bufferinblk7",  "bufferinblk8",  "bufferinval",   "bufferout",     "bufferoutblk1",
    "bufferoutblk2", "bufferoutblk3", "bufferoutblk4", "bufferoutblk5", "bufferoutblk6",
    "bufferoutblk7", "bufferoutblk8", "bufferoutval",  "traps",         "trapsval",
    "enterprises"};

// A description of an enabled row, where it stands.
struct Described {
    // table is 0 for read and 1 for write, the same index cellError and checkSnmpTrap use to pick
    // the grid; row is the grid row.
    std::string text;
    int table;
    int row;
};

// Only enabled used rows are checked, in a fixed order, and the first failure returns.
// descriptions gets one entry per enabled row whose description passed and is appended across both
// calls, so checkSnmpTrap can compare read and write together.
common::Status checkRows(const common::RuleTable& t, int tableIndex, const SnmpCheckSpec& x,
                         const text::TextTable& texts, std::vector<Described>& descriptions) {
    const int used = t.usedRowCount();
    for (int r = 1; r <= used; ++r) {
        if (!t.isRowEnabled(r))
            continue;
        auto fail = [&](int column, int textIndex) {
            return common::cellError(
                t, r, column,
                common::rowErrorMessage(texts, texts::SnmpTrapErrorRow, r, texts.get(textIndex)),
                tableIndex);
        };
        // A true result from Check_Error_CommName_Desc means an error; in community mode an empty
        // name passes and any character that is not an ASCII letter or digit fails.
        if (Check_Error_CommName_Desc(t.cell(r, x.communityName), false))
            return fail(x.communityName, x.tCommunity);
        const std::string& type = t.cell(r, x.type);
        if (blank(type))
            return fail(x.type, x.tType);
        // Time is checked only when the table has an OnTimer column and the row's timer is
        // checked; it must then be 1 to 1000000000.
        if (x.onTimer > 0 && t.isChecked(r, x.onTimer) &&
            !inRange(t.cell(r, x.time), 1, 1000000000))
            return fail(x.time, x.tTime);
        if (blank(t.cell(r, x.position)))
            return fail(x.position, x.tPosition);
        if (blank(t.cell(r, x.bit)))
            return fail(x.bit, x.tBit);
        const bool isInt = isIntType(type);
        // A row that is not Int must start at bit 0: Int rows take any start bit, other types only
        // "0" after trimming.
        if (!isInt && common::trimmed(t.cell(r, x.bit)) != "0")
            return fail(x.bit, x.tBitString);
        // NumBits counts bits for Int, 1 to 64, and bytes otherwise, 1 to 16, each with its own
        // message; e.g. a String row with 20 fails with tBytes.
        if (isInt ? !inRange(t.cell(r, x.numBits), 1, 64) : !inRange(t.cell(r, x.numBits), 1, 16))
            return fail(x.numBits, isInt ? x.tBits : x.tBytes);
        // A description must begin with a lowercase letter and hold only ASCII letters and digits;
        // an empty one passes here.
        if (Check_Error_CommName_Desc(t.cell(r, x.description), true))
            return fail(x.description, x.tDescription);
        descriptions.push_back({t.cell(r, x.description), tableIndex, r});
        // Split_IP_Address must mark the text valid; the write table skips this check through
        // ipAddress 0.
        if (x.ipAddress > 0 && !common::Split_IP_Address(t.cell(r, x.ipAddress)).valid)
            return fail(x.ipAddress, x.tAddress);
        if (blank(t.cell(r, x.conversion)))
            return fail(x.conversion, x.tConversion);
    }
    return std::nullopt;
}

}  // namespace

const common::TableSchema& snmpReadSchema() {
    static const common::TableSchema s = makeRead();
    return s;
}

const common::TableSchema& snmpWriteSchema() {
    static const common::TableSchema s = makeWrite();
    return s;
}

const common::FileSchema& snmpTrapFile() {
    static const common::FileSchema f{
        "SNMP_Trap", "SW_VERSION = 1.000", {&snmpReadSchema(), &snmpWriteSchema()}};
    return f;
}

// Items "0" to kSnmpPositions-1, offered in the Position column of both tables.
std::vector<std::string> snmpPositionItems() {
    std::vector<std::string> items;
    items.reserve(kSnmpPositions);
    for (int i = 0; i < kSnmpPositions; ++i)
        items.push_back(std::to_string(i));
    return items;
}

// Returns true for an error. Examples: "Public" passes in both modes, "temp1" passes as a
// description, "Temp1" fails only as a description, and "my_val" fails in both.
bool Check_Error_CommName_Desc(std::string_view text, bool descriptionMode) {
    if (text.empty())
        return false;
    if (descriptionMode && !(text[0] >= 'a' && text[0] <= 'z'))
        return true;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return true;
    return false;
}

// One string per grid row up to rowCount, not usedRowCount: enabled rows get consecutive numbers
// from 1 and the others stay empty, so rows 1 and 3 enabled with 2 off give "1", "", "2". Without
// an enable column every row is numbered.
std::vector<std::string> snmpRowNumbers(const common::RuleTable& table) {
    std::vector<std::string> out(static_cast<std::size_t>(table.rowCount()));
    const int enable = table.schema().enableColumn;
    int counter = 0;
    for (int r = 1; r <= table.rowCount(); ++r)
        if (enable <= 0 || table.isChecked(r, enable))
            out[static_cast<std::size_t>(r - 1)] = std::to_string(++counter);
    return out;
}

// An entry with a description keeps it as its name; otherwise the name is built from its number,
// e.g. an empty description, number 3 and the read list give "bufferinval3".
std::string snmpMibObjectName(const std::string& description, int number, bool readList) {
    if (!description.empty())
        return description;
    return (readList ? "bufferinval" : "bufferoutval") + std::to_string(number);
}

// Names are checked read list first, then write, and the first problem returns an Error with an
// empty column, which checkSnmpTrap fills in.
common::Status checkSnmpMibNames(const std::vector<SnmpMibName>& read,
                                 const std::vector<SnmpMibName>& write,
                                 const text::TextTable& texts) {
    // Every name the module gives itself, including the generated ones.
    std::set<std::string, std::less<>> own(std::begin(kFixedNames), std::end(kFixedNames));
    // n is the entry's 1-based place in the list, so each read entry reserves "trapval" plus n,
    // and one without a description also reserves its generated name, e.g. "trapval2" and
    // "bufferinval2" for a second entry lacking a description.
    for (std::size_t i = 0; i < read.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        own.insert("trapval" + std::to_string(n));
        if (read[i].Description.empty())
            own.insert(snmpMibObjectName(read[i].Description, n, true));
    }
    // Write entries reserve only their generated names; no trap value names come from them.
    for (std::size_t i = 0; i < write.size(); ++i)
        if (write[i].Description.empty())
            own.insert(snmpMibObjectName(write[i].Description, static_cast<int>(i) + 1, false));

    std::set<std::string, std::less<>> used;
    // Each list carries the text index of its table's name for the message and the table index, 0
    // for read and 1 for write, placed in the Error.
    const std::tuple<const std::vector<SnmpMibName>*, int, int> lists[] = {{&read, 1208, 0},
                                                                           {&write, 1209, 1}};
    for (const auto& [list, tableText, tableIndex] : lists) {
        for (const SnmpMibName& e : *list) {
            const std::string& d = e.Description;
            // Entries without a description are skipped: their generated names were reserved above
            // and differ from one another by number and prefix.
            if (d.empty())
                continue;
            // Problems are tested in order: a name that is malformed or longer than 64 characters,
            // then one already used by an earlier described entry of either list, then one the
            // module reserves; e.g. "enterprises" or "traps" takes the third branch.
            int problem = -1;
            if (Check_Error_CommName_Desc(d, true) || d.size() > kMaxMibName)
                problem = 2460;
            else if (used.count(d))
                problem = 2461;
            else if (own.count(d))
                problem = 2462;
            if (problem >= 0)
                return common::Error{common::rowErrorMessage(texts, texts::SnmpTrapErrorRow, e.row,
                                                             "!! [" + texts.get(tableText) + "] " +
                                                                 texts.get(problem) + d),
                                     e.row, "", tableIndex};
            // Only names that passed are recorded, so a later repeat is caught by the second test.
            used.insert(d);
        }
    }
    return std::nullopt;
}

common::Status checkSnmpTrap(const common::RuleTable& read, const common::RuleTable& write,
                             const text::TextTable& texts) {
    // Read is checked fully before write, so a bad write row is reported only when the whole read
    // table passes.
    std::vector<Described> descriptions;
    if (auto msg = checkRows(read, 0, kReadChecks, texts, descriptions))
        return msg;
    if (auto msg = checkRows(write, 1, kWriteChecks, texts, descriptions))
        return msg;
    // Every pair across both tables is compared case-sensitively and the later entry of the pair
    // is reported, read entries coming before write ones; e.g. a read row and a write row both
    // holding "temp" report the write row.
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        for (std::size_t j = i + 1; j < descriptions.size(); ++j)
            if (descriptions[i].text == descriptions[j].text) {
                const Described& d = descriptions[j];
                return common::cellError(
                    d.table == 0 ? read : write, d.row,
                    d.table == 0 ? kReadChecks.description : kWriteChecks.description,
                    texts.get(texts::ErrorDescriptionsMustBeAll), d.table);
            }
    // The names the MIB step gives the enabled rows must make a valid module.
    const auto names = [](const common::RuleTable& t, int description) {
        std::vector<SnmpMibName> out;
        for (int r = 1; r <= t.usedRowCount(); ++r)
            if (t.isRowEnabled(r))
                out.push_back({t.cell(r, description), r});
        return out;
    };
    common::Status mibNames = checkSnmpMibNames(names(read, kReadChecks.description),
                                                names(write, kWriteChecks.description), texts);
    // checkSnmpMibNames leaves the column empty; it is set here to the stored attribute name of
    // the Description column of the table the error names.
    if (mibNames)
        mibNames->column =
            (mibNames->table == 0 ? read : write)
                .schema()
                .column(mibNames->table == 0 ? kReadChecks.description : kWriteChecks.description)
                .attribute;
    return mibNames;
}

common::Status checkSnmpTrapFile(const common::XmlFile& file, const text::TextTable& texts) {
    common::RuleTable read(snmpReadSchema());
    common::RuleTable write(snmpWriteSchema());
    // Both tables are loaded into local RuleTables at once, since checkSnmpTrap needs both
    // together; a load failure returns its error unchanged.
    auto loaded = common::loadRuleFile(file, snmpTrapFile(), {&read, &write});
    if (!loaded)
        return loaded.error();
    // Row gaps are checked before any cell, so a gap hides every cell error.
    if (auto gap = common::checkRowGaps({&read, &write}, texts))
        return common::Error{std::move(*gap)};
    if (auto msg = checkSnmpTrap(read, write, texts))
        return common::Error{std::move(*msg)};
    return std::nullopt;
}

}  // namespace quillon::tables
