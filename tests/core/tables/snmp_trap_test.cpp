/*
 * Tests the SNMP trap tables: a Read and a Write RuleTable checked together by checkSnmpTrap, the
 * character rule in Check_Error_CommName_Desc, the numbering from snmpRowNumbers, and file
 * handling through snmpTrapFile and checkSnmpTrapFile. setReadRow and setWriteRow write a passing
 * row and then apply overrides, so each case names only the cells it breaks. The Read grid is
 * checked before the Write grid, row by row, and the first failure is the result. A description
 * used in both grids, or a name refused for the MIB, is reported in these cases when every row
 * passes.
 */
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "core/common/xml_file.h"
#include "core/tables/snmp_trap.h"
#include "core/text/text_table.h"

namespace quillon::tables {
namespace {

namespace fs = std::filesystem;
using quillon::testing::TempDir;
using quillon::testing::writeText;

using Cells = std::map<int, std::string>;

// A read row that passes every check, with `changes` applied.
void setReadRow(common::RuleTable& t, int row, const Cells& changes = {}) {
    using namespace snmp_read;
    // std::map keys the cells by column index, so an entry in changes replaces the default for the
    // same column.
    Cells c{{Enable, "Y"},       {CommunityName, "public"}, {Type, "Int"},
            {OnChange, "N"},     {OnCommand, "N"},          {OnTimer, "N"},
            {Time, ""},          {Position, "0"},           {Bit, "0"},
            {NumBits, "16"},     {Description, "speed"},    {IPAddress, "192.168.1.125"},
            {Conversion, "None"}};
    for (const auto& [k, v] : changes)
        c[k] = v;
    // Every cell is written, unchanged ones included, so calling this again on the same row undoes
    // earlier overrides.
    for (const auto& [k, v] : c)
        t.setCell(row, k, v);
}

// The write grid has no On_* flags, no Time and no IP address, so its defaults cover fewer
// columns.
void setWriteRow(common::RuleTable& t, int row, const Cells& changes = {}) {
    using namespace snmp_write;
    Cells c{{Enable, "Y"},
            {CommunityName, "private"},
            {Type, "Int"},
            {Position, "10"},
            {Bit, "0"},
            {NumBits, "8"},
            {Description, "setpoint"},
            {Conversion, "None"}};
    for (const auto& [k, v] : changes)
        c[k] = v;
    for (const auto& [k, v] : c)
        t.setCell(row, k, v);
}

// In both modes letters and digits pass, while blanks, underscores and non-ASCII bytes fail.
// Description mode also refuses an uppercase or digit first character, yet allows uppercase later,
// as in speed2A. An empty text passes in both modes.
TEST(SnmpTrap, CharacterRule) {
    struct Case {
        const char* text;
        bool descriptionMode;
        bool error;
    };
    const Case cases[] = {
        {"", false, false},       {"", true, false},     {"Public09", false, false},
        {"speed2A", true, false}, {"Speed", true, true}, {"9speed", true, true},
        {"pub lic", false, true}, {"a_b", false, true},  {"caf\xC3\xA9", false, true},
        {" speed", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check_Error_CommName_Desc(c.text, c.descriptionMode), c.error)
            << '"' << c.text << "\" mode " << c.descriptionMode;
}

// Each check of each grid, in the order of the checks: one row with one or two changed cells.
TEST(SnmpTrap, RowChecksInOrder) {
    const text::TextTable texts;
    using namespace snmp_read;
    namespace w = snmp_write;
    struct Case {
        bool readGrid;
        Cells changes;
        int expected;  // text index; 0: passes
    };
    // These cases show that with the timer on, Time must be 1 to 1000000000, and that NumBits is 1
    // to 64 but at most 16 for String. String needs Bit 0, which may be padded with blanks. The
    // parts of an IP address may also carry blanks.
    const Case cases[] = {
        {true, {}, 0},
        {true, {{CommunityName, "Public"}}, 0},
        {true, {{CommunityName, "pub-lic"}, {Type, ""}}, 1276},  // first failure wins
        {true, {{Type, " "}, {Position, ""}}, 1261},
        {true, {{OnTimer, "Y"}, {Time, ""}}, 1262},
        {true, {{OnTimer, "Y"}, {Time, "0"}}, 1262},
        {true, {{OnTimer, "Y"}, {Time, "1000000000"}}, 0},
        {true, {{OnTimer, "Y"}, {Time, "1000000001"}}, 1262},
        {true, {{OnTimer, "N"}, {Time, "x"}}, 0},  // Time is not looked at without the timer
        {true, {{Position, ""}}, 1263},
        {true, {{Bit, ""}}, 1264},
        {true, {{Type, "String"}, {Bit, "3"}}, 1265},
        {true, {{Type, "String"}, {Bit, " 0 "}}, 0},
        {true, {{Type, "int"}, {Bit, "3"}}, 0},  // INT in any letter case
        {true, {{NumBits, "64"}}, 0},
        {true, {{NumBits, "65"}}, 1266},
        {true, {{NumBits, "0"}}, 1266},
        {true, {{NumBits, "abc"}}, 1266},
        {true, {{Type, "String"}, {NumBits, "16"}}, 0},
        {true, {{Type, "String"}, {NumBits, "17"}}, 1267},
        {true, {{Description, "Speed"}}, 1277},
        {true, {{Description, ""}}, 0},
        {true, {{IPAddress, "192.168.0.300"}}, 1268},
        {true, {{IPAddress, " 10 . 0 . 0 . 1 "}}, 0},
        {true, {{Conversion, ""}}, 1285},
        {false, {}, 0},
        {false, {{w::CommunityName, "a.b"}}, 1278},
        {false, {{w::Type, ""}}, 1269},
        {false, {{w::Position, ""}}, 1270},
        {false, {{w::Bit, ""}}, 1271},
        {false, {{w::Type, "String"}, {w::Bit, "7"}}, 1272},
        {false, {{w::NumBits, "65"}}, 1273},
        {false, {{w::Type, "String"}, {w::NumBits, "17"}}, 1274},
        {false, {{w::Description, "1st"}}, 1279},
        {false, {{w::Conversion, " "}}, 1286},
    };
    for (const Case& c : cases) {
        common::RuleTable read(snmpReadSchema());
        common::RuleTable write(snmpWriteSchema());
        // Both grids get a passing row first, so a failure can come only from the grid the case
        // changes.
        setReadRow(read, 1);
        setWriteRow(write, 1);
        if (c.readGrid)
            setReadRow(read, 1, c.changes);
        else
            setWriteRow(write, 1, c.changes);
        const auto msg = checkSnmpTrap(read, write, texts);
        const std::string label = (c.readGrid ? "read " : "write ") + std::to_string(c.expected);
        // The streamed msg->message is evaluated only when EXPECT_FALSE fails, that is, only when
        // msg holds an error.
        if (c.expected == 0)
            EXPECT_FALSE(msg) << label << ": " << msg->message;
        else
            EXPECT_EQ(msg.value_or(common::Error{}).message, "Error row 1" + texts.get(c.expected))
                << label;
    }
}

TEST(SnmpTrap, UsedRowsDisabledRowsAndDescriptions) {
    const text::TextTable texts;
    common::RuleTable read(snmpReadSchema());
    common::RuleTable write(snmpWriteSchema());
    // Row 2 disabled with bad values, row 3 ends the used rows, row 4 would fail.
    setReadRow(read, 1);
    // Disabled row 2 holds a community name with a blank yet passes, because disabled rows are
    // skipped.
    setReadRow(read, 2,
               {{snmp_read::Enable, "N"},
                {snmp_read::CommunityName, "bad name"},
                {snmp_read::Description, "speed"}});
    // Row 3 is left empty, so the used rows stop at 2 and row 4's empty Type is never checked.
    setReadRow(read, 4, {{snmp_read::Type, ""}});
    EXPECT_FALSE(checkSnmpTrap(read, write, texts));
    EXPECT_EQ(read.usedRowCount(), 2);

    // The Read grid is walked before the Write grid.
    setWriteRow(write, 1, {{snmp_write::Type, ""}});
    // Write row 1 now fails, but read row 2, enabled by a lowercase y, fails first with text 1276.
    read.setCell(2, snmp_read::Enable, "y");
    EXPECT_EQ(checkSnmpTrap(read, write, texts).value_or(common::Error{}).message,
              "Error row 2" + texts.get(1276));

    // Same description in both grids: 1280 alone, after every row passed.
    read.setCell(2, snmp_read::Enable, "N");
    // setWriteRow rewrites every cell, so the empty Type is gone and only the description now
    // matches the read grid's "speed".
    setWriteRow(write, 1, {{snmp_write::Description, "speed"}});
    // A clashing description gives the text alone, with no row prefix.
    EXPECT_EQ(checkSnmpTrap(read, write, texts).value_or(common::Error{}).message, texts.get(1280));
    setWriteRow(write, 1, {{snmp_write::Description, "speeD"}});  // letter case counts
    EXPECT_FALSE(checkSnmpTrap(read, write, texts));

    // Empty descriptions are compared like any other.
    setReadRow(read, 1, {{snmp_read::Description, ""}});
    setWriteRow(write, 1, {{snmp_write::Description, ""}});
    EXPECT_EQ(checkSnmpTrap(read, write, texts).value_or(common::Error{}).message, texts.get(1280));
}

// Read descriptions of up to 64 characters pass and 65 give text 2460. Names such as trapval1 and
// enterprises give text 2462. These messages add the grid tag and the offending description after
// the row prefix.
TEST(SnmpTrap, DescriptionsTheMibStepWouldRefuse) {
    const text::TextTable texts;
    const std::string long65(65, 'a');
    struct Case {
        std::string readDescription;
        std::string expected;  // empty: passes
    };
    const Case cases[] = {
        {"speed", ""},
        {std::string(64, 'a'), ""},
        {long65, "Error row 1!! [SNMP Read] " + texts.get(2460) + long65},
        {"trapval1", "Error row 1!! [SNMP Read] " + texts.get(2462) + "trapval1"},
        {"bufferoutval1", ""},  // the write row has a description of its own
        {"enterprises", "Error row 1!! [SNMP Read] " + texts.get(2462) + "enterprises"},
    };
    for (const Case& c : cases) {
        common::RuleTable read(snmpReadSchema());
        common::RuleTable write(snmpWriteSchema());
        setReadRow(read, 1, {{snmp_read::Description, c.readDescription}});
        setWriteRow(write, 1);
        EXPECT_EQ(checkSnmpTrap(read, write, texts).value_or(common::Error{}).message, c.expected)
            << c.readDescription;
    }
    // A generated name taken by a description: "bufferoutval1" is the write row's own name
    // when it has no description.
    common::RuleTable read(snmpReadSchema());
    common::RuleTable write(snmpWriteSchema());
    setReadRow(read, 1, {{snmp_read::Description, "bufferoutval1"}});
    // Only the write description differs from the loop's default write row.
    setWriteRow(write, 1, {{snmp_write::Description, ""}});
    EXPECT_EQ(checkSnmpTrap(read, write, texts).value_or(common::Error{}).message,
              "Error row 1!! [SNMP Read] " + texts.get(2462) + "bufferoutval1");
}

// The vector has one entry per table row, 256 here. A row disabled by N, or with Enable set to
// empty, gets an empty entry, while " y " and rows never set count as enabled. Rows 1, 3 and 5
// therefore become 1, 2 and 3, and row 256 becomes 254.
TEST(SnmpTrap, RowNumbersCountEnabledRows) {
    common::RuleTable t(snmpReadSchema());
    t.setCell(2, snmp_read::Enable, "N");
    t.setCell(3, snmp_read::Enable, " y ");
    t.setCell(4, snmp_read::Enable, "");
    const auto n = snmpRowNumbers(t);
    ASSERT_EQ(n.size(), 256u);
    EXPECT_EQ(n[0], "1");
    EXPECT_EQ(n[1], "");
    EXPECT_EQ(n[2], "2");
    EXPECT_EQ(n[3], "");
    EXPECT_EQ(n[4], "3");
    EXPECT_EQ(n[255], "254");
}

TEST(SnmpTrap, FileReadDefaultsSurplusAndFraming) {
    TempDir tmp;
    const fs::path file = tmp.path / "SNMP_Trap.xml";
    std::string rows;
    // 258 write rows go into tables of 256 rows, so two do not fit.
    for (int i = 0; i < 258; ++i)
        rows += "<row Community_Name=\"c" + std::to_string(i) + "\"/>";
    writeText(file,
              "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Community_Name=\"public\" "
              "Type=\"Int\" On_Timer=\"Y\" Time=\"100\"/></SNMP_Trap_Read>"
              "<SNMP_Trap_Write>" +
                  rows + "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->");
    common::RuleTable read(snmpReadSchema());
    common::RuleTable write(snmpWriteSchema());
    auto loaded = common::loadRuleFile(file, snmpTrapFile(), {&read, &write});
    ASSERT_TRUE(loaded);
    // The expected {0, 2} lists 0 surplus rows for Read and 2 for Write.
    EXPECT_EQ(loaded->surplusRows, (std::vector<int>{0, 2}));
    // Read row 1 keeps its explicit Enable N, while its missing On_Change, On_Command, Conversion
    // and Description take defaults.
    EXPECT_EQ(read.cell(1, snmp_read::Enable), "N");
    EXPECT_EQ(read.cell(1, snmp_read::OnChange), "N");
    EXPECT_EQ(read.cell(1, snmp_read::OnCommand), "N");
    EXPECT_EQ(read.cell(1, snmp_read::OnTimer), "Y");
    EXPECT_EQ(read.cell(1, snmp_read::Conversion), "None");
    EXPECT_EQ(read.cell(1, snmp_read::Description), "");
    EXPECT_EQ(write.cell(1, snmp_write::Enable), "Y");
    // Row 256 holds c255 because rows count from 1; c256 and c257 are the surplus rows.
    EXPECT_EQ(write.cell(256, snmp_write::CommunityName), "c255");

    // Saving keeps the root, the trailing comment, the section order and a fixed attribute order
    // for each grid.
    ASSERT_FALSE(common::saveRuleFile(file, snmpTrapFile(), {&read, &write}));
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(file, doc));
    const pugi::xml_node root = common::documentRoot(doc);
    EXPECT_STREQ(root.name(), "SNMP_Trap");
    EXPECT_STREQ(root.next_sibling().value(), "SW_VERSION = 1.000");
    EXPECT_STREQ(root.first_child().name(), "SNMP_Trap_Read");
    EXPECT_STREQ(root.last_child().name(), "SNMP_Trap_Write");
    std::string attrs;
    for (auto a : root.first_child().first_child().attributes())
        attrs += std::string(a.name()) + " ";
    EXPECT_EQ(attrs,
              "Enable Community_Name Type On_Change On_Command On_Timer Time Position Bit "
              "NumBits Description IP_Address Conversion Mnemonic ");
    attrs.clear();
    for (auto a : root.last_child().first_child().attributes())
        attrs += std::string(a.name()) + " ";
    EXPECT_EQ(attrs,
              "Enable Community_Name Type Position Bit NumBits Description Conversion "
              "Mnemonic ");
}

TEST(SnmpTrap, CheckFile) {
    const text::TextTable texts;
    TempDir tmp;
    const fs::path file = tmp.path / "SNMP_Trap.xml";
    // A file that does not exist gives no error.
    EXPECT_FALSE(
        checkSnmpTrapFile(common::XmlFile::read(file), texts));  // missing: nothing to check

    // A missing section is an empty table.
    writeText(file,
              "<SNMP_Trap><SNMP_Trap_Write><row Enable=\"Y\" Community_Name=\"private\" "
              "Type=\"String\" Position=\"3\" Bit=\"0\" NumBits=\"4\" Description=\"label\" "
              "Conversion=\"None\"/></SNMP_Trap_Write></SNMP_Trap>");
    EXPECT_FALSE(checkSnmpTrapFile(common::XmlFile::read(file), texts));
    // A write row with only Community_Name fails with text 1269, the same text as an empty Type,
    // so Type gets no default on read.
    writeText(file,
              "<SNMP_Trap><SNMP_Trap_Write><row Community_Name=\"private\"/>"
              "</SNMP_Trap_Write></SNMP_Trap>");
    EXPECT_EQ(
        checkSnmpTrapFile(common::XmlFile::read(file), texts).value_or(common::Error{}).message,
        "Error row 1" + texts.get(1269));

    writeText(file, "<SNMP_Trap>\n<SNMP_Trap_Read>\n</SNMP_Trap>");
    const common::Status st = checkSnmpTrapFile(common::XmlFile::read(file), texts);
    ASSERT_TRUE(st);
    EXPECT_NE(st->message.find("SNMP_Trap.xml"), std::string::npos) << st->message;
    EXPECT_NE(st->message.find("line 3"), std::string::npos) << st->message;
}

}  // namespace
}  // namespace quillon::tables
