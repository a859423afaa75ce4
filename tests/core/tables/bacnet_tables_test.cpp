/*
 * Tests the BACnet read and write rule tables: their schemas, the row checks in checkBacnet, the
 * object names cut from mnemonics, the file check that takes its row limit from ParGen.xml, and
 * the engineering-unit names and picker. Each test fills RuleTable rows by 1-based row number and
 * compares the first error message, where an empty message means the tables pass. The limit flag
 * goes to both the schemas and the check, and it changes both the total row count and the length
 * of object names.
 */
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/tables/bacnet_tables.h"
#include "core/tables/bacnet_units.h"
#include "core/text/text_table.h"

namespace quillon::tables {
namespace {

namespace fs = std::filesystem;
using namespace bacnet_col;

// Derives a local type from the shared temporary directory so these tests can name it unqualified.
struct TempDir : quillon::testing::TempDir {};

// Turns the optional error from checkBacnet into its message; value_or with a default Error gives
// the empty message the cases use for a pass. limit defaults to false, the 2000-row variant.
std::string check(const common::RuleTable& read, const common::RuleTable& write,
                  bool limit = false) {
    return checkBacnet(read, write, limit, text::englishTexts()).value_or(common::Error{}).message;
}

// Without the limit the read schema holds 2000 rows; with it the write schema holds 1000. Swap is
// hidden and optional while Mnemonic is required, and the position picker ends at 1549, the last
// byte the position checks accept.
TEST(BacnetTables, SchemaSizesAndHiddenSwap) {
    EXPECT_EQ(bacnetReadSchema().rowCount, 2000);
    EXPECT_EQ(bacnetWriteSchema(true).rowCount, 1000);
    EXPECT_TRUE(bacnetReadSchema().column(Swap).hidden);
    EXPECT_FALSE(bacnetReadSchema().column(Swap).required);
    EXPECT_TRUE(bacnetReadSchema().column(Mnemonic).required);
    EXPECT_EQ(bacnetPositionItems().back(), "1549");
}

// Each case writes row 1 of one table, so only that row's first failing rule shows. Cells run Data
// Type, Eng. Unit, Position, Bit, Length; an empty cell fails the same range rule as an
// out-of-range one, as the empty Eng. Unit and Position cases show.
TEST(BacnetTables, ChecksInOrder) {
    struct Case {
        bool write;
        std::vector<std::string> row;
        std::string message;  // empty: passes
    };
    // Large Analog Value at 1545 with length 8 would end at 1552, past 1549. Binary Value passes
    // at 1549 with length 9 because binary types skip the length. Integer Value with length 99
    // passes in the read table, yet 5 fails in the write table.
    const std::vector<Case> cases = {
        {false, {"Analog Input", "62", "0", "0", "2"}, ""},
        {false,
         {"Analog Input", "", "0", "0", "2"},
         "Error row 1!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {false,
         {"Analog Input", "65536", "0", "0", "2"},
         "Error row 1!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {true,
         {"Analog Out", "-1", "0", "0", "2"},
         "Error row 1!! [BACnet in Write] Eng. Unit must be between 0 and 65535"},
        {false,
         {"Analog Input", "0", "1550", "0", "2"},
         "Error row 1!! [BACnet in Read] Position must be between 0 and 1549"},
        {true,
         {"Analog Out", "0", "", "0", "2"},
         "Error row 1!! [BACnet in Write] Position must be between 0 and 1549"},
        // Position 1548 with length 2 ends at 1549; length 3 runs past the array.
        {false, {"Analog Input", "0", "1548", "0", "2"}, ""},
        {false,
         {"Analog Input", "0", "1548", "0", "3"},
         "Error row 1!! [BACnet in Read] Too many bytes to save starting from the Position "
         "indicate"},
        {true,
         {"Large Analog Value", "0", "1545", "0", "8"},
         "Error row 1!! [BACnet in Write] Too many bytes to save starting from the Position "
         "indicate"},
        // Binary types need a start bit and ignore the length.
        {false,
         {"Binary Value", "0", "5", "", "9"},
         "Error row 1!! [BACnet in Read] Bit must be between 0 and 7"},
        {false, {"Binary Value", "0", "1549", "3", "9"}, ""},
        {true,
         {"Binary Out", "0", "5", " ", ""},
         "Error row 1!! [BACnet in Write] Bit must be between 0 and 7"},
        {false,
         {"Life Safety Point", "0", "0", "0", "3"},
         "Error row 1!! [BACnet in Read] Length with variable \"Life Safety Point\" must be 1 or "
         "2"},
        {false,
         {"Access Door", "0", "0", "0", "2"},
         "Error row 1!! [BACnet in Read] Length with variable \"Access Door\" must be equal to 1"},
        {false,
         {"Accumulator", "0", "0", "0", "x"},
         "Error row 1!! [BACnet in Read] Length with variable \"Accumulator\" must be between 1 "
         "and 4"},
        {false, {"Integer Value", "0", "0", "0", "99"}, ""},  // not checked in the read table
        {true,
         {"Integer Value", "0", "0", "0", "5"},
         "Error row 1!! [BACnet in Write] Length with variable \"Integer Value\" must be between 1 "
         "and 4"},
        {true,
         {"Multi State Output", "0", "0", "0", "0"},
         "Error row 1!! [BACnet in Write] Length with variable \"Multi State Output\" must be "
         "between 1 and 4"},
    };
    for (const Case& c : cases) {
        // Fresh tables per case keep one case's row from being checked together with the next
        // case's.
        common::RuleTable read(bacnetReadSchema()), write(bacnetWriteSchema());
        (c.write ? write : read).setRowCells(1, c.row);
        // The streamed type and length identify the failing case.
        EXPECT_EQ(check(read, write), c.message) << c.row[0] << " " << c.row[4];
    }
    // The read table is checked before the write table, rows after the first empty type not.
    common::RuleTable read(bacnetReadSchema()), write(bacnetWriteSchema());
    read.setRowCells(1, {"Analog Input", "0", "0", "0", "2"});
    read.setRowCells(3, {"Analog Input", "x", "0", "0", "2"});
    write.setRowCells(1, {"Analog Out", "0", "0", "0", "9"});
    // Row 3 carries a bad Eng. Unit and write row 1 a length of 9, yet the expected error is read
    // row 2: rows are checked by number, not in the order they were set. Row 2 is set last, so
    // until this line row 3 sat below an empty row.
    read.setRowCells(2, {"Analog Input", "0", "0", "0", "5"});
    EXPECT_EQ(check(read, write),
              "Error row 2!! [BACnet in Read] Length with variable \"Analog Input\" must be "
              "between 1 and 4");
}

// The limit counts the rows of both tables together: 600 read plus 400 write rows reach 1000 with
// the limit set, and 1200 plus 800 reach 2000 without it. One more write row, 401 or 801, tips the
// check over, and since every row passes on its own, the only error can be the total.
TEST(BacnetTables, TotalRowsLimit) {
    for (const bool limit : {false, true}) {
        const int max = limit ? 1000 : 2000;
        common::RuleTable read(bacnetReadSchema(limit)), write(bacnetWriteSchema(limit));
        const int inRead = limit ? 600 : 1200;
        for (int r = 1; r <= inRead; ++r)
            read.setRowCells(r, {"Analog Input", "0", "0", "0", "1"});
        for (int r = 1; r <= max - inRead; ++r)
            write.setRowCells(r, {"Analog Out", "0", "0", "0", "1"});
        EXPECT_EQ(check(read, write, limit), "");
        write.setRowCells(max - inRead + 1, {"Analog Out", "0", "0", "0", "1"});
        EXPECT_EQ(check(read, write, limit),
                  "Error!! Too many Requests. Max requests " + std::to_string(max));
    }
}

TEST(BacnetTables, DataTypesAndObjectNamesAsTheEdeStepWritesThem) {
    common::RuleTable read(bacnetReadSchema());
    common::RuleTable write(bacnetWriteSchema());
    // Any letter case and blanks; the two types accepted only from a file.
    read.setRowCells(1, {" analog input ", "62", "0", "0", "2", "N", "Temperature_Room_North"});
    read.setRowCells(2, {"CharacterString Value", "0", "2", "0", "2", "N", ""});
    read.setRowCells(3, {"DateTime Value", "0", "4", "0", "2", "N", ""});
    write.setRowCells(1, {"Analog Out", "62", "0", "0", "4", "N", "Temperature_Room"});
    EXPECT_EQ(check(read, write, true), "");  // names of 32 characters differ
    // The clash is reported on the write row and names the read row it repeats.
    EXPECT_EQ(check(read, write),
              "Error row 1!! [BACnet in Write] Object Name \"Temperature_Room\" (the Mnemonic cut "
              "to 16 characters) is already that of BACnet in Read row 1");
    write.setCell(1, Mnemonic, "Setpoint");
    // With write row 1 renamed, read row 4 cuts to the same 16 characters as read row 1, and the
    // later row carries the error.
    read.setRowCells(4, {"Analog Input", "62", "6", "0", "2", "N", "Temperature_Room_South"});
    EXPECT_EQ(check(read, write),
              "Error row 4!! [BACnet in Read] Object Name \"Temperature_Room\" (the Mnemonic cut "
              "to 16 characters) is already that of BACnet in Read row 1");
    read.setCell(4, Mnemonic, "Humidity");
    // Rows 2 and 3 both have empty Mnemonics and still pass, so empty names do not clash with each
    // other.
    EXPECT_EQ(check(read, write), "");
    // A plural is rejected: matching ignores letter case and outer blanks but no other difference.
    read.setCell(2, DataType, "Analog Inputs");
    EXPECT_EQ(check(read, write),
              "Error row 2!! [BACnet in Read] Data Type \"Analog Inputs\" is not a BACnet object "
              "type");
    // The cut counts characters: the leading two-byte character counts as one, so 16 characters
    // are that character plus 15 letters, 17 bytes. false selects the 16-character cut seen in the
    // check without the limit.
    EXPECT_EQ(bacnetObjectName("\xC3\xA4"
                               "bcdefghijklmnopqrstuvwxyz",
                               false),
              "\xC3\xA4"
              "bcdefghijklmnop");  // characters, not bytes
}

TEST(BacnetTables, WriteLengthByType) {
    // bacnetWriteLength gives the fixed length a type takes in the write table, and no value for a
    // type without one.
    EXPECT_EQ(bacnetWriteLength("Large Analog Value"), "8");
    EXPECT_EQ(bacnetWriteLength("Multi State Output"), "4");
    EXPECT_EQ(bacnetWriteLength("Access Door"), "1");
    EXPECT_EQ(bacnetWriteLength("Analog Input"), std::nullopt);
}

TEST(BacnetTables, FileCheckReadsTheLimitBesideIt) {
    TempDir dir;
    const fs::path file = dir.path / "BACnet_Slave_SetAccess.xml";
    EXPECT_FALSE(checkBacnetFile(common::XmlFile::read(file),
                                 common::XmlFile::read(dir.path / "ParGen.xml"),
                                 text::englishTexts()));  // no file: passes
    // 1001 read rows pass while ParGen.xml is missing, so without it the 2000-row total applies.
    std::string rows;
    for (int i = 0; i < 1001; ++i)
        rows +=
            "<row Data_Type=\"Analog Input\" Eng_Unit=\"0\" Position=\"0\" Bit=\"0\" "
            "Length=\"1\" Mnemonic=\"\"/>";
    dir.write("BACnet_Slave_SetAccess.xml",
              "<BACnet_to_Modbus><BACnet_in_Read>" + rows + "</BACnet_in_Read></BACnet_to_Modbus>");
    EXPECT_FALSE(checkBacnetFile(common::XmlFile::read(file),
                                 common::XmlFile::read(dir.path / "ParGen.xml"),
                                 text::englishTexts()));
    // BACnet_Desc_Chars_Limit set to 1 turns the limit on, and the same 1001 rows are now one
    // beyond 1000.
    dir.write("ParGen.xml",
              "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>");
    EXPECT_TRUE(*bacnetDescLimit(common::XmlFile::read(dir.path / "ParGen.xml")));
    const common::Status st =
        checkBacnetFile(common::XmlFile::read(file), common::XmlFile::read(dir.path / "ParGen.xml"),
                        text::englishTexts());
    ASSERT_TRUE(st);
    EXPECT_NE(st->message.find("1 row beyond"), std::string::npos) << st->message;

    // A row without a required attribute fails the load, naming the file, section and row.
    dir.write("BACnet_Slave_SetAccess.xml",
              "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write><row Data_Type=\"Analog Out\" "
              "Eng_Unit=\"0\" Position=\"0\" Bit=\"0\" Length=\"1\"/></BACnet_in_Write>"
              "</BACnet_to_Modbus>");
    const common::Status missing =
        checkBacnetFile(common::XmlFile::read(file), common::XmlFile::read(dir.path / "ParGen.xml"),
                        text::englishTexts());
    ASSERT_TRUE(missing);
    for (const char* part : {"BACnet_Slave_SetAccess.xml", "BACnet_in_Write", "row 1", "Mnemonic"})
        EXPECT_NE(missing->message.find(part), std::string::npos) << missing->message;
}

TEST(BacnetUnits, NamesAndPicker) {
    // Desc_Unit names the numbers 0 to 236 and gives "unknown" outside that range, negatives
    // included.
    EXPECT_EQ(Desc_Unit(0), "square-meters");
    EXPECT_EQ(Desc_Unit(95), "no-units");
    EXPECT_EQ(Desc_Unit(236), "minutes-per-degree-kelvin");
    EXPECT_EQ(Desc_Unit(237), "unknown");
    EXPECT_EQ(Desc_Unit(-1), "unknown");

    const auto& categories = unitCategories();
    // The picker groups its units into 23 categories, from Acceleration to Other.
    ASSERT_EQ(categories.size(), 23u);
    EXPECT_EQ(categories.front().name, "Acceleration");
    EXPECT_EQ(categories.back().name, "Other");
    std::set<int> offered;
    std::vector<std::pair<std::string, int>> spelledApart;
    for (const UnitCategory& c : categories)
        for (const UnitEntry& u : c.units) {
            // A failed insert means a unit number is offered twice; 237 distinct numbers with 236
            // the highest are expected.
            EXPECT_TRUE(offered.insert(u.unit).second) << u.name;
            if (Desc_Unit(u.unit) != u.name)
                spelledApart.emplace_back(std::string(u.name), u.unit);
        }
    EXPECT_EQ(offered.size(), 237u);
    EXPECT_EQ(*offered.rbegin(), 236);
    // Three picker names differ from Desc_Unit's spelling; this list fixes which ones and in what
    // order the categories reach them.
    const std::vector<std::pair<std::string, int>> expected = {{"ohms-meters", 172},
                                                               {"megajoules-per-square-meter", 139},
                                                               {"megajoules-per-square-foot", 140}};
    EXPECT_EQ(spelledApart, expected);
    // The fourth special entry reads as the master name but is listed under "Other".
    const auto& other = categories.back().units;
    const auto perMille = std::find_if(other.begin(), other.end(),
                                       [](const UnitEntry& u) { return u.name == "per-mille"; });
    ASSERT_NE(perMille, other.end());
    EXPECT_EQ(perMille->unit, 207);
}

}  // namespace
}  // namespace quillon::tables
