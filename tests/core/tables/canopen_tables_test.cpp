/*
 * Tests the CANopen PDO and SDO rule tables: the row checks of each table, the duplicate checks,
 * saving and reloading the PDO and SDO server files, and the file checks that report missing
 * attributes. Each row check takes a table, the text table and a byte limit; runCases passes
 * kCanopenArrayBytes, and messages that print a byte limit show 1439. PDO rows are checked from
 * row 1 up to the first empty COB-ID.
 */
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/tables/canopen_tables.h"
#include "core/text/text_table.h"

namespace quillon::tables {
namespace {

namespace fs = std::filesystem;
using quillon::testing::TempDir;
using quillon::testing::writeText;

using Check = common::Status (*)(const common::RuleTable&, const text::TextTable&, int);

// A case pairs a schema with its check so one list can mix receive and transmit, or read and
// write, tables.
struct Case {
    const common::TableSchema* schema;
    Check check;
    std::vector<std::string> row;  // data cells from column 1
    std::string expected;          // empty: passes
};

// Builds a fresh table per case from its schema, fills row 1 and compares the message; the section
// name and row are streamed so a failure names its case.
void runCases(const std::vector<Case>& cases) {
    const text::TextTable texts;
    for (const Case& c : cases) {
        common::RuleTable t(*c.schema);
        t.setRowCells(1, c.row);
        EXPECT_EQ(c.check(t, texts, kCanopenArrayBytes).value_or(common::Error{}).message,
                  c.expected)
            << c.schema->sectionName << " row: " << ::testing::PrintToString(c.row);
    }
}

TEST(CanopenPdo, Checks) {
    const text::TextTable x;
    // Every case fills row 1, so the prefix is text 2068 plus "1".
    const std::string p = x.get(2068) + "1";
    const auto* rx = &pdoReceiveSchema();
    // A COB-ID may be written with "0x", "x" or in decimal; receive fails from 0x800, transmit
    // from 2048, and "-1" fails. A Dimension outside 1 to 8, or one that is not a number, fails.
    // Only the bytes up to the Dimension are checked, so with 8 an empty B8 fails with text 2078.
    // Receive TimeOut runs 0 to 65535 and may not be empty; transmit Send_Time runs up to
    // 100000000, and a negative B1 fails with the limit printed.
    const auto* tx = &pdoTransmitSchema();
    // Receive: COB-ID, Dimension, B1..B8, TimeOut, Mnemonic.
    // Transmit: COB-ID, Dimension, B1..B8, Send_Time, On_Change, Mnemonic.
    runCases({
        {rx, checkPdoReceive, {"0x181", "1", "0", "", "", "", "", "", "", "", "0"}, ""},
        {rx, checkPdoReceive, {"385", "1", "0", "", "", "", "", "", "", "", "65535"}, ""},
        {rx, checkPdoReceive, {"x7FF", "1", "$0", "", "", "", "", "", "", "", "0"}, ""},
        {rx,
         checkPdoReceive,
         {"0x800", "1", "0", "", "", "", "", "", "", "", "0"},
         p + x.get(2069)},
        {rx, checkPdoReceive, {"-1", "1", "0"}, p + x.get(2069)},
        {rx, checkPdoReceive, {"1", "0", "0"}, p + x.get(2070)},
        {rx, checkPdoReceive, {"1", "9", "0"}, p + x.get(2070)},
        {rx, checkPdoReceive, {"1", "two", "0"}, p + x.get(2070)},
        // Dimension 2: B2 is checked with the limit, B3 is not looked at.
        {rx,
         checkPdoReceive,
         {"1", "2", "10", "1440", "abc", "", "", "", "", "", "0"},
         p + x.get(2072) + "1439"},
        {rx, checkPdoReceive, {"1", "2", "10", "1439", "abc", "", "", "", "", "", "0"}, ""},
        {rx,
         checkPdoReceive,
         {"1", "8", "0", "1", "2", "3", "4", "5", "6", "", "0"},
         p + x.get(2078) + "1439"},
        {rx,
         checkPdoReceive,
         {"1", "1", "0", "", "", "", "", "", "", "", "65536"},
         p + x.get(2079)},
        {rx, checkPdoReceive, {"1", "1", "0", "", "", "", "", "", "", "", ""}, p + x.get(2079)},
        {tx, checkPdoTransmit, {"0x1FF", "1", "5", "", "", "", "", "", "", "", "100000000"}, ""},
        {tx,
         checkPdoTransmit,
         {"0x1FF", "1", "5", "", "", "", "", "", "", "", "100000001"},
         p + x.get(2090)},
        {tx, checkPdoTransmit, {"2048", "1", "5"}, p + x.get(2080)},
        {tx, checkPdoTransmit, {"1", "0", "5"}, p + x.get(2081)},
        {tx, checkPdoTransmit, {"1", "1", "-1"}, p + x.get(2082) + "1439"},
        // On_Change and Mnemonic are not checked.
        {tx, checkPdoTransmit, {"1", "1", "0", "", "", "", "", "", "", "", "0", "?", "§"}, ""},
    });
}

// The check stops at the first empty COB-ID, so row 4's bad values below empty row 3 pass it.
// Saving instead refuses: it returns an error and writes no file rather than drop the row.
TEST(CanopenPdo, RowsBelowAnEmptyCobIdAreRefusedNotDropped) {
    TempDir dir;
    const text::TextTable texts;
    common::RuleTable rx(pdoReceiveSchema());
    common::RuleTable tx(pdoTransmitSchema());
    rx.setRowCells(1, {"0x181", "1", "0", "", "", "", "", "", "", "", "0", "a"});
    rx.setRowCells(2, {"0x182", "1", "1", "", "", "", "", "", "", "", "0", " b "});
    rx.setRowCells(4, {"bad", "99"});  // below the gap
    tx.setRowCells(1, {"0x201", "2", "0", "1", "", "", "", "", "", "", "10", "Y", "t"});
    EXPECT_FALSE(checkPdoReceive(rx, texts));
    const fs::path path = dir.path / "PDO_CANopen.xml";
    EXPECT_TRUE(common::saveRuleFile(path, pdoFile(), {&rx, &tx}));
    EXPECT_FALSE(fs::exists(path));
    rx.clearRow(4);
    // Once row 4 is cleared the file is written with tab indents, Receive_PDO before Transmit_PDO,
    // the Mnemonic " b " kept with its blanks and a comment after the root; the saved file then
    // passes checkPdoFile.
    ASSERT_FALSE(common::saveRuleFile(path, pdoFile(), {&rx, &tx}));
    auto text = common::readWholeFile(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(
        text->find("<PDO_CANopen>\n\t<Receive_PDO>\n\t\t<row COB-ID=\"0x181\" Dimension=\"1\" "
                   "Address_B1=\"0\" Address_B2=\"\""),
        0u)
        << *text;
    EXPECT_NE(text->find("Address_B8=\"\" TimeOut=\"0\" Mnemonic=\" b \" />"), std::string::npos);
    EXPECT_EQ(text->find("bad"), std::string::npos);
    EXPECT_NE(text->find("<Transmit_PDO>\n\t\t<row COB-ID=\"0x201\""), std::string::npos);
    EXPECT_NE(text->find("Send_Time=\"10\" On_Change=\"Y\" Mnemonic=\"t\""), std::string::npos);
    EXPECT_NE(text->find("</PDO_CANopen>\n<!--SW_VERSION = 1.002-->"), std::string::npos);
    EXPECT_FALSE(checkPdoFile(common::XmlFile::read(path), texts));
}

// COB-IDs are compared by value, not by text: "385" is 0x181 in decimal and "x181" is 0x181, so
// both clash with row 1 of their own table. The error sits on the later row, names the earlier
// one, and uses text 1112 for receive and 1113 for transmit. The same value in receive and
// transmit passes.
TEST(CanopenPdo, DuplicateCobIdsWithinOneDirection) {
    const text::TextTable x;
    common::RuleTable rx(pdoReceiveSchema());
    common::RuleTable tx(pdoTransmitSchema());
    rx.setRowCells(1, {"0x181", "1", "0", "", "", "", "", "", "", "", "0"});
    rx.setRowCells(2, {"0x182", "1", "1", "", "", "", "", "", "", "", "0"});
    tx.setRowCells(1, {"0x181", "1", "0", "", "", "", "", "", "", "", "10", "N"});
    EXPECT_FALSE(checkPdoReceive(rx, x));  // the same COB-ID in the other direction is fine
    EXPECT_FALSE(checkPdoTransmit(tx, x));
    rx.setRowCells(3, {"385", "1", "2", "", "", "", "", "", "", "", "0"});  // 0x181 again
    EXPECT_EQ(checkPdoReceive(rx, x).value_or(common::Error{}).message,
              x.get(2068) + "3" + x.get(1112) + "1");
    tx.setRowCells(2, {"x181", "1", "1", "", "", "", "", "", "", "", "10", "N"});
    EXPECT_EQ(checkPdoTransmit(tx, x).value_or(common::Error{}).message,
              x.get(2068) + "2" + x.get(1113) + "1");
}

// Index and SubIndex pairs must be unique across both server tables: 8192 is 0x2000, so write row
// 2 repeats read row 2 and the error names that read row.
TEST(CanopenSdo, ServerPairsAreUniqueAcrossBothTables) {
    TempDir dir;
    const text::TextTable x;
    common::RuleTable read(sdoServerReadSchema());
    common::RuleTable write(sdoServerWriteSchema());
    read.setRowCells(1, {"0x2000", "1", "1", "0"});
    read.setRowCells(2, {"0x2000", "2", "1", "1"});
    write.setRowCells(1, {"0x2001", "1", "1", "0"});
    EXPECT_FALSE(checkSdoServerEntries(read, write, x));
    write.setRowCells(2, {"8192", "2", "1", "1"});  // 0x2000 / 2 of the read table
    EXPECT_EQ(checkSdoServerEntries(read, write, x).value_or(common::Error{}).message,
              x.get(2250) + "2!! [SDO_Write] Index and SubIndex already used in SDO_Read row 2");
    const fs::path path = dir.path / "SDO_Server_CANopen.xml";
    // Saving does not run the pair check, and the saved file's check gives the same message as the
    // table check.
    ASSERT_FALSE(common::saveRuleFile(path, sdoServerFile(), {&read, &write}));
    const common::Status st = checkSdoServerFile(common::XmlFile::read(path), x);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->message, checkSdoServerEntries(read, write, x)->message);
}

TEST(CanopenSdo, Checks) {
    const text::TextTable x;
    const std::string c = x.get(2160) + "1";
    const std::string s = x.get(2250) + "1";
    const auto* cr = &sdoClientReadSchema();
    const auto* cw = &sdoClientWriteSchema();
    const auto* sr = &sdoServerReadSchema();
    // Client Device_ID runs 1 to 127, Index accepts 0x1000 to 0xFFFF, SubIndex goes up to 255 and
    // NByte is 1, 2 or 4. Poll_Time must be at least 1 for reads but may be 0 for writes, up to
    // 100000000. Bytes beyond NByte are not checked, as "abc" in B3 with NByte 2 shows, while an
    // empty B1 fails. Server read Index runs 0x2000 to 0x5FFF, server write fails at 0x1FFF, and
    // server write NByte 0 fails with text 2260.
    const auto* sw = &sdoServerWriteSchema();
    // Client read: Device_ID, Index, SubIndex, NByte, Poll_Time, B1..B4, Mnemonic.
    // Client write: Device_ID, Index, SubIndex, NByte, Poll_Time, On_Change, B1..B4, Mnemonic.
    // Server: Index, SubIndex, NByte, B1..B4, Mnemonic.
    runCases({
        {cr, checkSdoClientRead, {"1", "0x1000", "0", "2", "1", "0", "1", "abc"}, ""},
        {cr,
         checkSdoClientRead,
         {"127", "0xFFFF", "255", "4", "100000000", "0", "1", "2", "3"},
         ""},
        {cr, checkSdoClientRead, {"0", "0x1000", "0", "1", "1", "0"}, c + x.get(2161)},
        {cr, checkSdoClientRead, {"128", "0x1000", "0", "1", "1", "0"}, c + x.get(2161)},
        {cr, checkSdoClientRead, {"1", "0xFFF", "0", "1", "1", "0"}, c + x.get(2162)},
        {cr, checkSdoClientRead, {"1", "0x1000", "256", "1", "1", "0"}, c + x.get(2163)},
        {cr, checkSdoClientRead, {"1", "0x1000", "0", "3", "1", "0"}, c + x.get(2164)},
        {cr, checkSdoClientRead, {"1", "0x1000", "0", "1", "0", "0"}, c + x.get(2165)},
        {cr,
         checkSdoClientRead,
         {"1", "0x1000", "0", "4", "1", "0", "1", "2", "1440"},
         c + x.get(2169) + "1439"},
        {cr, checkSdoClientRead, {"1", "0x1000", "0", "1", "1", ""}, c + x.get(2166) + "1439"},
        {cw, checkSdoClientWrite, {"1", "0x1000", "0", "1", "0", "N", "0"}, ""},
        {cw,
         checkSdoClientWrite,
         {"1", "0x1000", "0", "1", "100000001", "N", "0"},
         c + x.get(2174)},
        {cw,
         checkSdoClientWrite,
         {"1", "0x1000", "0", "2", "0", "N", "0", "1440"},
         c + x.get(2176) + "1439"},
        {cw, checkSdoClientWrite, {"200", "0x1000", "0", "2", "0", "N", "0", "0"}, c + x.get(2170)},
        {sr, checkSdoServerRead, {"0x2000", "0", "1", "0"}, ""},
        {sr, checkSdoServerRead, {"0x5FFF", "255", "2", "0", "1439", "x"}, ""},
        {sr, checkSdoServerRead, {"0x1000", "0", "1", "0"}, s + x.get(2251)},
        {sr, checkSdoServerRead, {"0x6000", "0", "1", "0"}, s + x.get(2251)},
        {sr, checkSdoServerRead, {"0x2000", "-1", "1", "0"}, s + x.get(2252)},
        {sr, checkSdoServerRead, {"0x2000", "0", "3", "0"}, s + x.get(2253)},
        {sr,
         checkSdoServerRead,
         {"0x2000", "0", "4", "0", "1", "2", "x"},
         s + x.get(2257) + "1439"},
        {sw, checkSdoServerWrite, {"8192", "1", "1", "1439"}, ""},
        {sw, checkSdoServerWrite, {"0x1FFF", "1", "1", "0"}, s + x.get(2258)},
        {sw, checkSdoServerWrite, {"0x2000", "1", "0", "0"}, s + x.get(2260)},
        {sw, checkSdoServerWrite, {"0x2000", "1", "1", "1440"}, s + x.get(2261) + "1439"},
    });
}

TEST(CanopenSdo, TableSizesAndFileFraming) {
    TempDir dir;
    const text::TextTable texts;
    common::RuleTable read(sdoServerReadSchema());
    common::RuleTable write(sdoServerWriteSchema());
    // The server read table holds 500 rows and the client read table 256.
    ASSERT_EQ(read.rowCount(), 500);
    EXPECT_EQ(common::RuleTable(sdoClientReadSchema()).rowCount(), 256);
    // Indexes 8193 to 8692 are all distinct, so filling every row keeps the pair check quiet.
    for (int r = 1; r <= 500; ++r)
        read.setRowCells(r, {std::to_string(0x2000 + r), "1", "1", "0", "", "", "", "m"});
    const fs::path path = dir.path / "SDO_Server_CANopen.xml";
    ASSERT_FALSE(common::saveRuleFile(path, sdoServerFile(), {&read, &write}));
    common::RuleTable read2(sdoServerReadSchema());
    common::RuleTable write2(sdoServerWriteSchema());
    auto loaded = common::loadRuleFile(path, sdoServerFile(), {&read2, &write2});
    ASSERT_TRUE(loaded);
    // All 500 rows survive the round trip, and the Index is stored as entered, in decimal here.
    EXPECT_EQ(read2.usedRowCount(), 500);
    EXPECT_EQ(read2.cell(500, sdos::Index), std::to_string(0x2000 + 500));
    EXPECT_FALSE(checkSdoServerFile(common::XmlFile::read(path), texts));
    auto text = common::readWholeFile(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(
        text->find("<SDO_Server_CANopen>\n\t<SDO_Read>\n\t\t<row Index=\"8193\" SubIndex=\"1\" "
                   "NByte=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
                   "Address_B4=\"\" Mnemonic=\"m\" />"),
        0u);
    // An empty table is still written, as a self-closing section.
    EXPECT_NE(text->find("<SDO_Write />"), std::string::npos);
}

// Each file holds a row that lacks one attribute, and the file check names the path, section, row
// and attribute. In the server case row 1 is complete and row 2 lacks SubIndex, so the row number
// counts rows within the section.
TEST(CanopenFiles, ARowLackingAnAttributeIsAMalformedFile) {
    TempDir dir;
    const text::TextTable texts;
    struct FileCase {
        const char* name;
        common::Status (*check)(const common::XmlFile&, const text::TextTable&);
        std::string text;
        std::string where;  // expected tail of the message
    };
    const FileCase cases[] = {
        {"PDO_CANopen.xml", checkPdoFile,
         "<PDO_CANopen><Receive_PDO><row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" "
         "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
         "Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\"/></Receive_PDO></PDO_CANopen>",
         ", Receive_PDO row 1: the attribute \"Mnemonic\" is missing"},
        {"SDO_Client_CANopen.xml", checkSdoClientFile,
         "<SDO_Client_CANopen><SDO_Read/><SDO_Write><row Device_ID=\"1\"/></SDO_Write>"
         "</SDO_Client_CANopen>",
         ", SDO_Write row 1: the attribute \"Index\" is missing"},
        {"SDO_Server_CANopen.xml", checkSdoServerFile,
         "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\" "
         "Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/><row "
         "Index=\"0x2000\" NByte=\"1\"/></SDO_Read></SDO_Server_CANopen>",
         ", SDO_Read row 2: the attribute \"SubIndex\" is missing"},
    };
    for (const FileCase& c : cases) {
        const fs::path path = dir.path / c.name;
        writeText(path, c.text);
        const common::Status st = c.check(common::XmlFile::read(path), texts);
        ASSERT_TRUE(st) << c.name;
        EXPECT_EQ(st->message, path.string() + c.where);
    }
    // A stored check failure is reported as the window's error box text.
    const fs::path path = dir.path / "SDO_Server_CANopen.xml";
    // Every attribute is present here but Index 0x1000 breaks the server write rule, so the file
    // check gives the row check's message: text 2250, row 1, then text 2258.
    writeText(path,
              "<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Index=\"0x1000\" SubIndex=\"0\" "
              "NByte=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
              "Mnemonic=\"\"/></SDO_Write></SDO_Server_CANopen>");
    const common::Status st = checkSdoServerFile(common::XmlFile::read(path), texts);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->message, texts.get(2250) + "1" + texts.get(2258));
}

}  // namespace
}  // namespace quillon::tables
