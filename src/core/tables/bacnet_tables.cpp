/*
 * Defines the read and write tables of the BACnet_to_Modbus step file and checks their rows. Each
 * table comes in a full and a limited row count, chosen by the BACnet_Desc_Chars_Limit setting
 * stored with ParGen. Schemas are built once as statics, and bacnetFile keeps pointers to them.
 * checkBacnetFile reads that setting, loads both tables with the matching schemas, and rejects
 * surplus rows and row gaps. checkBacnet then checks each row, the combined row count, and object
 * names after cutting. The first failure found is the one returned.
 */
#include "core/tables/bacnet_tables.h"

#include <algorithm>
#include <array>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/params/pargen_file.h"
#include "core/project/step_files.h"
#include "core/text/text_table.h"

namespace quillon::tables {

namespace {

const std::vector<std::string> kReadTypes = {
    "Analog Input",      "Analog Value",           "Binary Input",
    "Binary Value",      "Positive Integer Value", "Large Analog Value",
    "Integer Value",     "Multi State Input",      "Multi State Value",
    "Life Safety Point", "Life Safety Zone",       "Access Door",
    "Accumulator"};
const std::vector<std::string> kWriteTypes = {
    "Analog Out",    "Analog Value",           "Binary Out",
    "Binary Value",  "Positive Integer Value", "Large Analog Value",
    "Integer Value", "Multi State Output",     "Multi State Value",
    "Access Door"};
const std::vector<std::string> kStartBits = {"0", "1", "2", "3", "4", "5", "6", "7"};

// The grids show no hints; the first header text of each table's columns.
common::TableSchema makeTable(bool write, bool descLimit) {
    // The seven columns take consecutive header text indices starting at h, in column order.
    const int h = write ? 1525 : 1517;
    common::TableSchema s;
    s.gridName = write ? "ACG_BACnet_in_Write" : "ACG_BACnet_in_Read";
    s.numberHeaderText = write ? texts::BacnetAccessN2 : texts::BacnetAccessN;
    s.rowCount = descLimit ? kBacnetRowsShort : kBacnetRows;
    s.keyColumn = bacnet_col::DataType;
    s.insertWritesEnable = false;
    s.sectionName = write ? "BACnet_in_Write" : "BACnet_in_Read";
    common::ColumnSpec swap = common::checkColumn("Swap", h + 5, -1, 40, "N");
    swap.hidden = true;
    s.columns = {
        common::listColumn(common::EditorKind::DropDown, "Data_Type", h, -1, 150,
                           write ? kWriteTypes : kReadTypes),
        common::textColumn("Eng_Unit", h + 1, -1, 100),
        common::listColumn(common::EditorKind::DropDown, "Position", h + 2, -1, 64,
                           bacnetPositionItems()),
        common::listColumn(common::EditorKind::DropDown, "Bit", h + 3, -1, 64, kStartBits),
        common::textColumn("Length", h + 4, -1, 64),
        swap,
        common::textColumn("Mnemonic", h + 6, -1, 250),
    };
    // Every attribute but Swap must be present.
    for (common::ColumnSpec& c : s.columns)
        c.required = c.attribute != "Swap";
    return s;
}

// An inclusive length range for one data type, with the text index of its error message.
struct LengthRule {
    std::string_view type;
    int low, high, text;
};

// Allowed lengths per data type; types not listed are not checked.
constexpr std::array<LengthRule, 10> kReadLengths{{{"Analog Input", 1, 4, 1535},
                                                   {"Positive Integer Value", 1, 4, 1536},
                                                   {"Large Analog Value", 1, 8, 1537},
                                                   {"Analog Value", 1, 4, 1538},
                                                   {"Multi State Input", 1, 4, 1539},
                                                   {"Multi State Value", 1, 4, 1540},
                                                   {"Life Safety Point", 1, 2, 1541},
                                                   {"Life Safety Zone", 1, 2, 1542},
                                                   {"Access Door", 1, 1, 1543},
                                                   {"Accumulator", 1, 4, 1544}}};
constexpr std::array<LengthRule, 8> kWriteLengths{{{"Analog Out", 1, 4, 1549},
                                                   {"Analog Value", 1, 4, 1550},
                                                   {"Positive Integer Value", 1, 4, 1551},
                                                   {"Large Analog Value", 1, 8, 1552},
                                                   {"Integer Value", 1, 4, 1553},
                                                   {"Multi State Output", 1, 4, 1554},
                                                   {"Multi State Value", 1, 4, 1555},
                                                   {"Access Door", 1, 1, 1556}}};

// Looked up by upper-case name. The index into this array is what bacnetObjectTypeIndex returns.
constexpr std::array<BacnetObjectType, kBacnetObjectTypeCount> kObjectTypes{
    {{"ANALOG INPUT", 0},
     {"ANALOG OUT", 1},
     {"ANALOG VALUE", 2},
     {"BINARY INPUT", 3},
     {"BINARY OUT", 4},
     {"BINARY VALUE", 5},
     {"MULTI STATE INPUT", 13},
     {"MULTI STATE OUTPUT", 14},
     {"MULTI STATE VALUE", 19},
     {"LIFE SAFETY POINT", 21},
     {"LIFE SAFETY ZONE", 22},
     {"ACCUMULATOR", 23},
     {"ACCESS DOOR", 30},
     {"CHARACTERSTRING VALUE", 40},
     {"DATETIME VALUE", 44},
     {"INTEGER VALUE", 45},
     {"LARGE ANALOG VALUE", 46},
     {"POSITIVE INTEGER VALUE", 48}}};

// The first `limit` characters of a UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t limit) {
    std::size_t i = 0, count = 0;
    while (i < text.size() && count < limit) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Steps by the length that the lead byte announces, so each multi-byte character counts
        // once. For example, "Zürich" with limit 2 gives "Zü", which is 3 bytes.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++count;
    }
    // The min stops at the text's end when its last character is cut short.
    return std::string(text.substr(0, std::min(i, text.size())));
}

// "BACnet in Read" / "BACnet in Write", as the table's other messages name it.
std::string tableName(const common::RuleTable& t) {
    std::string name = t.schema().sectionName;
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// Message text indices for each table, plus the two data types that are placed by bit instead of
// by length.
struct TableTexts {
    int unit, position, bit, bytes;
    std::string_view binary1, binary2;
};
constexpr TableTexts kReadTexts{texts::BacnetInReadEngUnit,
                                texts::BacnetInReadPositionMust,
                                texts::BacnetInReadBitMust,
                                texts::BacnetInReadTooMany,
                                "Binary Input",
                                "Binary Value"};
constexpr TableTexts kWriteTexts{texts::BacnetInWriteEngUnit,
                                 texts::BacnetInWritePositionMust,
                                 texts::BacnetInWriteBitMust,
                                 texts::BacnetInWriteTooMany,
                                 "Binary Out",
                                 "Binary Value"};

// Walks rows 1 to the used count in the order data type, unit, position, bit or length, then end
// byte. It returns a cell error for the first failing check, tagged with tableIndex (0 read, 1
// write), or nullopt when every row passes.
template <std::size_t N>
common::Status checkRows(const common::RuleTable& t, int tableIndex, const TableTexts& x,
                         const std::array<LengthRule, N>& lengths, const text::TextTable& texts) {
    using namespace bacnet_col;
    const int used = t.usedRowCount();
    for (int r = 1; r <= used; ++r) {
        auto failWith = [&](int column, std::string message) {
            return common::cellError(
                t, r, column,
                common::rowErrorMessage(texts, texts::BacnetAccessErrorRow, r, message),
                tableIndex);
        };
        auto fail = [&](int column, int textIndex, std::string_view suffix = {}) {
            return failWith(column, texts.get(textIndex) + std::string(suffix));
        };
        if (!bacnetObjectTypeIndex(t.cell(r, DataType)))
            return failWith(DataType, text::fillTextArgs(texts.get(texts::DataTypeIsNotBacnet),
                                                         {tableName(t), t.cell(r, DataType)}));
        // Text that is not a number reads as -1 and so fails the range check.
        const std::int32_t unit = common::numberOr(t.cell(r, EngUnit), -1);
        if (unit < 0 || unit > 65535)
            return fail(EngUnit, x.unit);
        const std::int32_t p = common::numberOr(t.cell(r, Position), -1);
        // The message is followed by the highest allowed position.
        if (p < 0 || p > kBacnetBytes - 1)
            return fail(Position, x.position, std::to_string(kBacnetBytes - 1));
        const std::string& type = t.cell(r, DataType);
        const bool binary = type == x.binary1 || type == x.binary2;
        std::int64_t end = p;
        // A binary row takes only its position byte and needs a non-blank Bit.
        if (binary) {
            if (common::trimmed(t.cell(r, Bit)).empty())
                return fail(Bit, x.bit);
        } else {
            // A blank length reads as 0 and fails every listed rule, since each rule's low is 1.
            // Types with no rule are checked only against the area's end.
            const std::int64_t length = common::numberOr(t.cell(r, Length), 0);
            for (const LengthRule& rule : lengths)
                if (type == rule.type && (length < rule.low || length > rule.high))
                    return fail(Length, rule.text);
            // For example, position 5 with length 4 covers bytes 5 to 8.
            end = p + length - 1;
        }
        if (end >= kBacnetBytes)
            return fail(binary ? Position : Length, x.bytes);
    }
    return std::nullopt;
}

}  // namespace

// Function-local statics are built on first use and live until the program ends, so the references
// stay valid for the pointers held in bacnetFile.
const common::TableSchema& bacnetReadSchema(bool descLimit) {
    static const common::TableSchema full = makeTable(false, false);
    static const common::TableSchema limited = makeTable(false, true);
    return descLimit ? limited : full;
}

const common::TableSchema& bacnetWriteSchema(bool descLimit) {
    static const common::TableSchema full = makeTable(true, false);
    static const common::TableSchema limited = makeTable(true, true);
    return descLimit ? limited : full;
}

const common::FileSchema& bacnetFile(bool descLimit) {
    static const common::FileSchema full{"BACnet_to_Modbus",
                                         "SW_VERSION = 1.002",
                                         {&bacnetReadSchema(false), &bacnetWriteSchema(false)}};
    static const common::FileSchema limited{"BACnet_to_Modbus",
                                            "SW_VERSION = 1.002",
                                            {&bacnetReadSchema(true), &bacnetWriteSchema(true)}};
    return descLimit ? limited : full;
}

// The texts "0" up to kBacnetBytes - 1, which the Position drop-down offers.
std::vector<std::string> bacnetPositionItems() {
    std::vector<std::string> items;
    items.reserve(kBacnetBytes);
    for (int i = 0; i < kBacnetBytes; ++i)
        items.push_back(std::to_string(i));
    return items;
}

// The fixed length of a write data type, matched ignoring ASCII case but not trimmed; for example,
// "analog out" gives "4". Types without a fixed length give nothing.
std::optional<std::string> bacnetWriteLength(std::string_view dataType) {
    const std::string upper = common::asciiUpper(dataType);
    for (const char* four : {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE",
                             "INTEGER VALUE", "MULTI STATE OUTPUT", "MULTI STATE VALUE"})
        if (upper == four)
            return "4";
    for (const char* one : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR"})
        if (upper == one)
            return "1";
    if (upper == "LARGE ANALOG VALUE")
        return "8";
    return std::nullopt;
}

const std::array<BacnetObjectType, kBacnetObjectTypeCount>& bacnetObjectTypes() {
    return kObjectTypes;
}

// Trims and upper-cases the text first, so " analog input" finds index 0.
std::optional<std::size_t> bacnetObjectTypeIndex(std::string_view dataType) {
    const std::string key = common::asciiUpper(common::trimmed(dataType));
    for (std::size_t i = 0; i < kObjectTypes.size(); ++i)
        if (kObjectTypes[i].name == key)
            return i;
    return std::nullopt;
}

std::string bacnetObjectName(std::string_view mnemonic, bool descLimit) {
    return firstCharacters(mnemonic, descLimit ? 32 : 16);
}

// Fails only when the stored ParGen cannot be read. With none stored the limit is off, and it is
// on only when the element's text is exactly "1".
common::Result<bool> bacnetDescLimit(const common::XmlFile& parGen) {
    auto stored = params::storedParGen(parGen);
    if (!stored)
        return stored.error();
    if (!*stored)
        return false;
    return params::elementText((*stored)->values, "BACnet_Desc_Chars_Limit") == "1";
}

// Both tables are checked before the shared row limit, so a row error takes precedence over a
// count error.
common::Status checkBacnet(const common::RuleTable& read, const common::RuleTable& write,
                           bool descLimit, const text::TextTable& texts) {
    if (auto msg = checkRows(read, 0, kReadTexts, kReadLengths, texts))
        return msg;
    if (auto msg = checkRows(write, 1, kWriteTexts, kWriteLengths, texts))
        return msg;
    const int max = descLimit ? kBacnetRowsShort : kBacnetRows;
    if (read.usedRowCount() + write.usedRowCount() > max)
        return common::Error{texts.get(texts::ErrorTooManyRequestsMax) + std::to_string(max)};
    // A peer tells objects apart by name: two rows cut to the same name would collide.
    struct Named {
        std::string name;
        const common::RuleTable* table;
        int row;
    };
    // Names are compared against every earlier one, read rows first. Empty names are skipped, so
    // blank mnemonics never collide.
    std::vector<Named> names;
    for (const common::RuleTable* t : {&read, &write})
        for (int r = 1; r <= t->usedRowCount(); ++r) {
            std::string name = bacnetObjectName(t->cell(r, bacnet_col::Mnemonic), descLimit);
            if (name.empty())
                continue;
            // The error is placed on the later row and names the earlier one. For example, with no
            // limit, "ZoneTemperatureSensor01" and "ZoneTemperatureSensor02" both cut to
            // "ZoneTemperatureS".
            for (const Named& n : names)
                if (n.name == name)
                    return common::cellError(
                        *t, r, bacnet_col::Mnemonic,
                        common::rowErrorMessage(
                            texts, texts::BacnetAccessErrorRow, r,
                            text::fillTextArgs(
                                texts.get(texts::ObjectNameMnemonicCutTo),
                                {tableName(*t), name, std::to_string(descLimit ? 32 : 16),
                                 tableName(*n.table), std::to_string(n.row)})),
                        t == &read ? 0 : 1);
            names.push_back({std::move(name), t, r});
        }
    return std::nullopt;
}

// The limit must be known before loading, because it selects the schemas and so the number of rows
// each table accepts.
common::Status checkBacnetFile(const common::XmlFile& file, const common::XmlFile& parGen,
                               const text::TextTable& texts) {
    const auto descLimit = bacnetDescLimit(parGen);
    if (!descLimit)
        return descLimit.error();
    const bool limit = *descLimit;
    common::RuleTable read(bacnetReadSchema(limit));
    common::RuleTable write(bacnetWriteSchema(limit));
    auto loaded = common::loadRuleFile(file, bacnetFile(limit), {&read, &write});
    if (!loaded)
        return loaded.error();
    // Rows beyond a table's row count are reported with their number before any row is checked.
    if (const int surplus = loaded->totalSurplus(); surplus > 0)
        return common::Error{common::surplusRowsMessage(file.path(), surplus, texts)};
    if (auto gap = common::checkRowGaps({&read, &write}, texts))
        return common::Error{std::move(*gap)};
    if (auto msg = checkBacnet(read, write, limit, texts))
        return common::Error{std::move(*msg)};
    return std::nullopt;
}

}  // namespace quillon::tables
