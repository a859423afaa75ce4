/*
 * Tests that a rule table exported to CSV and imported back leaves its XML file byte for byte as
 * it was, even with cell texts that spreadsheets tend to change. They also check that bad CSV is
 * refused with a message naming the line, with the file left unchanged. writeHostileFile prepares
 * each file: it fills every table of the file through fillHostile from validRows, saves it, reads
 * it once and saves it again, so the bytes are those the window would write. Other tests cover
 * export without a file, import of some columns only, the semicolon form, each variant's tables
 * and an unreadable ParGen.xml.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../support/temp_dir.h"
#include "core/common/xml_file.h"
#include "core/registry/rule_table_transfer.h"
#include "core/tables/can_frames.h"

namespace quillon::registry {

namespace {

using Row = std::vector<std::string>;

// Cell texts that spreadsheets and careless converters change.
const std::vector<std::string> kHostile = {
    "007",   " padded ", "0x1A",          "$1A",       "say \"hi\"",
    "a,b",   "a;b",      "Zürich Å 温度", "=SUM(A1)",  "-5",
    "1/2/3", "\"",       "line\r\nbreak", "tab\there", "trailing blank ",
    "@ref",  "+1",
};

// A row each table's check accepts; its last column (the mnemonic) takes the hostile texts.
const std::map<std::string, Row>& validRows() {
    // One entry per table id, and the first round-trip test requires exactly as many entries as
    // ruleTableInfos has. Each row lists the cells from column 1 onward.
    static const std::map<std::string, Row> rows = {
        {"can-receive",
         {"Y", "0x181", tables::kCanType11, "8", "500", "0", "1", "2", "3", "4", "5", "6", "7",
          ""}},
        {"can-send",
         {"Y", "0x201", tables::kCanType11, "4", "Y", "N", "N", "", "100", "101", "102", "103", "",
          "", "", "", ""}},
        {"snmp-read",
         {"N", "public", "Int", "Y", "N", "N", "", "0", "0", "16", "speed", "192.168.1.125", "None",
          ""}},
        {"snmp-write", {"N", "private", "Int", "100", "0", "16", "setpoint", "None", ""}},
        {"bacnet-read", {"Analog Input", "62", "0", "0", "2", "N", ""}},
        {"bacnet-write", {"Analog Out", "62", "0", "0", "4", "N", ""}},
        {"knx",
         {"Y", "1.1.20", "1/2/3", "Write", "Normal", "None", "N", "N", "Y", "Y", "N", "", "0", "No",
          "2", ""}},
        {"mqtt-publish", {"plant/t", "N", "1", "Float", "4", "0", "", "", "$VALUE$", "N", ""}},
        {"mqtt-subscribe",
         {"plant/s", "N", "1", "Float", "4", "100", "", "", "TCP", "", "$VALUE$", ""}},
        {"pdo-receive", {"0x181", "8", "0", "1", "2", "3", "4", "5", "6", "7", "500", ""}},
        {"pdo-transmit", {"0x201", "8", "0", "1", "2", "3", "4", "5", "6", "7", "100", "Y", ""}},
        {"sdo-client-read", {"5", "0x6041", "0", "2", "100", "40", "41", "", "", ""}},
        {"sdo-client-write", {"5", "0x6040", "0", "2", "0", "Y", "40", "41", "", "", ""}},
        {"sdo-server-read", {"0x2000", "1", "2", "100", "101", "", "", ""}},
        {"sdo-server-write", {"0x2100", "1", "2", "200", "201", "", "", ""}},
    };
    return rows;
}

// Fills a table with the valid row under every hostile mnemonic and, where the table has an
// enable column, a disabled row made of hostile texts only.
void fillHostile(common::RuleTable& table, const std::string& id) {
    const Row& base = validRows().at(id);
    // setRowCells fills columns 1 to columnCount-1, so a base row needs exactly columnCount-1
    // cells; on a mismatch the assertion stops filling this table.
    ASSERT_EQ(static_cast<int>(base.size()) + 1, table.columnCount()) << id;
    // Rows are numbered from 1, and r counts the rows written, so the disabled row goes right
    // after the hostile ones.
    int r = 0;
    for (const std::string& h : kHostile) {
        Row row = base;
        // The BACnet object names (the Mnemonic) must differ across both tables.
        row.back() = id == "bacnet-write" ? "w" + h : h;
        // So must a PDO's COB-ID and an SDO server object's (Index, SubIndex).
        if (id.starts_with("pdo-"))
            row[0] = std::to_string((id == "pdo-receive" ? 0x181 : 0x201) + r);
        // Server tables take SubIndex 1, 2, ... so no two rows share (Index, SubIndex).
        if (id.starts_with("sdo-server-"))
            row[1] = std::to_string(r + 1);
        // Before the increment r is the zero-based position. The first pdo-receive row therefore
        // gets COB-ID "385" (0x181 written in decimal) and becomes row 1; the next gets "386".
        table.setRowCells(++r, row);
    }
    // enableColumn is zero when the table has none. Otherwise it is a column index, one more than
    // the position in row, because row starts at column 1.
    if (const int enable = table.schema().enableColumn) {
        Row row;
        for (int c = 1; c < table.columnCount(); ++c)
            row.push_back(kHostile[static_cast<std::size_t>(c) % kHostile.size()]);
        // Setting the enable cell to "N" makes this the disabled row, while every other cell stays
        // hostile.
        row[static_cast<std::size_t>(enable - 1)] = "N";
        table.setRowCells(++r, row);
    }
}

std::string readBytes(const std::filesystem::path& p) {
    auto r = common::readWholeFile(p);
    // A file that cannot be read compares as "<missing>", so before-and-after checks still notice
    // a file that appears.
    return r ? *r : std::string("<missing>");
}

// Writes every table of the file holding `info` full of hostile rows, as the window would.
void writeHostileFile(const std::filesystem::path& dir, const RuleTableInfo& info) {
    // The schema comes sized for this configuration, because some table sizes depend on other
    // files in dir; the BACnet tables take theirs from ParGen.xml, as the last test shows.
    auto sized = ruleFileSchema(info.file, dir);
    ASSERT_TRUE(sized);
    const common::FileSchema& schema = **sized;
    // One empty table per schema table, in schema order, so each entry's tableIndex picks its
    // table from this vector.
    std::vector<common::RuleTable> tables;
    for (const common::TableSchema* s : schema.tables)
        tables.emplace_back(*s);
    // Every table in the file is filled, not only the one under test, so an import must keep the
    // neighbouring tables intact.
    for (const RuleTableInfo& other : ruleTableInfos())
        if (other.file == info.file)
            fillHostile(tables[static_cast<std::size_t>(other.tableIndex)], std::string(other.id));
    std::vector<const common::RuleTable*> ptrs;
    for (const common::RuleTable& t : tables)
        ptrs.push_back(&t);
    const auto path = dir / project::stepFileName(info.file);
    // saveRuleFile returns a value that is false on success, while loadRuleFile's result is true
    // on success.
    ASSERT_FALSE(common::saveRuleFile(path, schema, ptrs));
    // Once through the reader, which corrects some cells (a KNX Priority it does not know
    // reads as "Normal"): the file as the window would save it.
    std::vector<common::RuleTable*> loaded;
    for (common::RuleTable& t : tables)
        loaded.push_back(&t);
    // Reads back into the same tables that ptrs points to, so the second save writes the corrected
    // cells.
    ASSERT_TRUE(common::loadRuleFile(path, schema, loaded));
    ASSERT_FALSE(common::saveRuleFile(path, schema, ptrs));
}

}  // namespace

// For each table, export followed by import must leave the saved file byte-identical. The same CSV
// imported into a folder without the file must then export to identical CSV.
TEST(RuleTableTransfer, EveryTableOfEveryVariantRoundTripsByteForByte) {
    testing::TempDir dir;
    ASSERT_EQ(ruleTableInfos().size(), validRows().size());
    for (const RuleTableInfo& info : ruleTableInfos()) {
        SCOPED_TRACE(std::string(info.id));
        writeHostileFile(dir.path, info);
        const auto path = dir.path / project::stepFileName(info.file);
        const std::string before = readBytes(path);
        auto exported = exportRuleTable(dir.path, info);
        ASSERT_TRUE(exported) << exported.error().message;
        EXPECT_TRUE(exported->csv.starts_with("\xEF\xBB\xBF"));
        // The 17 hostile rows, plus one when the table has an enable column for the disabled row.
        EXPECT_EQ(exported->rows, static_cast<int>(kHostile.size()) +
                                      (ruleTableColumns(info).enableColumn ? 1 : 0));
        auto imported = importRuleTable(dir.path, info, exported->csv, "t.csv");
        ASSERT_TRUE(imported) << imported.error().message;
        EXPECT_EQ(readBytes(path), before);

        // Into a configuration without the file: the same rows come back out.
        const auto fresh = dir.path / "fresh";
        std::filesystem::create_directories(fresh);
        // A fresh subfolder for each table, removed at the end of the pass, so the next table
        // again starts without the file.
        ASSERT_TRUE(importRuleTable(fresh, info, exported->csv, "t.csv"));
        auto again = exportRuleTable(fresh, info);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->csv, exported->csv);
        std::filesystem::remove_all(fresh);
    }
}

TEST(RuleTableTransfer, ExportOfAMissingFileIsTheHeaderOnly) {
    testing::TempDir dir;
    auto out = exportRuleTable(dir.path, *findRuleTable("sdo-server-write"));
    ASSERT_TRUE(out);
    // With no file there are no rows, so the export is the leading bytes and the header of column
    // names ended by CR LF.
    EXPECT_EQ(out->csv,
              "\xEF\xBB\xBFIndex,SubIndex,NByte,Address_B1,Address_B2,Address_B3,"
              "Address_B4,Mnemonic\r\n");
}

TEST(RuleTableTransfer, ImportKeepsTheOtherTableAndFillsMissingColumnsWithReadDefaults) {
    testing::TempDir dir;
    const RuleTableInfo& write = *findRuleTable("snmp-write");
    writeHostileFile(dir.path, write);
    const auto path = dir.path / "SNMP_Trap.xml";
    const std::string before = readBytes(path);
    // Only three columns: the flags read "N" and Conversion "None" when missing, like the file.
    auto imported = importRuleTable(dir.path, *findRuleTable("snmp-read"),
                                    "Enable,Community_Name,Type\nN,abc,String\n", "r.csv");
    // Importing into the read table must succeed although the file's other table is full of
    // hostile rows.
    ASSERT_TRUE(imported) << imported.error().message;
    auto read = exportRuleTable(dir.path, *findRuleTable("snmp-read"));
    ASSERT_TRUE(read);
    // The three given cells come back, then "N" for the three flag columns, blanks, "None" for
    // Conversion and an empty mnemonic, 14 fields in all. The leading CR LF ties the match to the
    // start of a row.
    EXPECT_NE(read->csv.find("\r\nN,abc,String,N,N,N,,,,,,,None,\r\n"), std::string::npos)
        << read->csv;
    auto w = exportRuleTable(dir.path, write);
    ASSERT_TRUE(w);
    // The write section is as it was.
    const std::string after = readBytes(path);
    // Takes the text from the write table's element to the end, so only the read section may
    // differ.
    const auto section = [](const std::string& s) { return s.substr(s.find("<SNMP_Trap_Write")); };
    EXPECT_EQ(section(after), section(before));
}

TEST(RuleTableTransfer, RefusalsNameTheLineAndLeaveTheFileAsItWas) {
    testing::TempDir dir;
    const RuleTableInfo& can = *findRuleTable("can-receive");
    writeHostileFile(dir.path, can);
    const auto path = dir.path / "CAN_Rec_Frames.xml";
    const std::string before = readBytes(path);
    const std::string head = "Enable,COBID,CAN_Type,Dim,Mnemonic\r\n";
    const std::string good = "Y,0x181,2.0A (11 bits),8,m\r\n";
    std::string pdoRows =
        "COB-ID,Dimension,Address_B1,Address_B2,Address_B3,Address_B4,"
        "Address_B5,Address_B6,Address_B7,Address_B8,TimeOut,Mnemonic\n";
    for (int i = 0; i < 31; ++i)
        pdoRows += "0x181,1,0,,,,,,,,0,m\n";
    const struct {
        const char* id;
        std::string csv;
        std::string expected;
    } cases[] = {
        {"can-receive", "", "t.csv: the file is empty"},
        {"can-receive", "\n\n", "t.csv: the file is empty"},
        {"can-receive", "Enable,Bogus\r\n", "t.csv, line 1: \"Bogus\" is not a column"},
        {"can-receive", "Enable,COBID,Enable\r\n", "line 1: the column \"Enable\" is named twice"},
        {"can-receive", head + good + "Y,0x182\r\n", "t.csv, line 3: 2 fields, but the header"},
        {"can-receive", head + good + "\r\n" + good, "t.csv, line 3: 1 fields"},
        {"can-receive", head + "Y,\"0x1\r\n81\",x,8,m\r\n" + "Y,1,x\r\n",
         "t.csv, line 4: 3 fields"},
        {"can-receive", head + good + "Y,\"0x181,x,8,m\r\nY,1,2,3,4\r\n",
         "t.csv, line 3: a quoted field is not closed"},
        {"can-receive", head + "Y,0x1\"81,x,8,m\r\n", "line 2: a quote inside a field"},
        {"can-receive", head + "Y,\"0x181\"x,x,8,m\r\n", "line 2: text after the closing quote"},
        {"can-receive", head + good + "Y,0x181,x,8,m\rY\r\n", "line 3: a carriage return"},
        {"can-receive", head + good + good + "Y,0x181,x,8,\xFF\r\n",
         "line 4: the bytes are not UTF-8 text. Save the file as \"CSV UTF-8\""},
        {"can-receive", head + good + " ,0x,x,8,m\r\n" + "Y, ,x,8,m\r\n",
         "t.csv, line 4: the column \"COBID\" is empty"},
        {"can-receive", head + good + "Y,0x181,2.0A (11 bits),9,m\r\n",
         "t.csv, line 3: Error row 2"},
        {"can-send", "COBID,OnCMD\r\n1,N\r\n2,Y\r\n",
         "t.csv, line 3: the column \"OnCMD\" always holds \"N\""},
        {"pdo-receive", pdoRows, "t.csv, line 32: more rows than the table holds (30 rows)"},
        {"pdo-receive", "COB-ID,Dimension\n0x181,1\n", "the column \"Address_B1\" is missing"},
        // The window's check across both SDO server tables: one object twice.
        {"sdo-server-read",
         "Index,SubIndex,NByte,Address_B1,Address_B2,Address_B3,Address_B4,Mnemonic\n"
         "0x2000,1,2,100,101,,,a\n0x2000,1,2,102,103,,,b\n",
         "t.csv, line 3: Error row 2!! [SDO_Read] Index and SubIndex already used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        const RuleTableInfo& info = *findRuleTable(c.id);
        const auto target = dir.path / project::stepFileName(info.file);
        // Each refused import must leave its target file as it was just before the attempt,
        // whether or not that file exists.
        const std::string old = readBytes(target);
        auto r = importRuleTable(dir.path, info, c.csv, "t.csv");
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().message.find(c.expected), std::string::npos) << r.error().message;
        EXPECT_EQ(readBytes(target), old);
    }
    // After every refusal, including those aimed at other files, the CAN file written at the start
    // is still byte-identical.
    EXPECT_EQ(readBytes(path), before);
}

TEST(RuleTableTransfer, SpreadsheetFormImportsLikeTheCommaForm) {
    const common::TableSchema& schema = tables::canReceiveSchema();
    const std::string comma =
        "Enable,COBID,CAN_Type,Dim,Mnemonic\n"
        "Y,0x181,2.0A (11 bits),8,\"a;b, \"\"c\"\"\"\n"
        "N,007,2.0B (29 bits),1,Zürich\n";
    // The same two rows with semicolons, quoted header names and a quoted number, CR LF endings,
    // leading bytes and a trailing blank line; both forms must give the same cells.
    const std::string semi =
        "\xEF\xBB\xBF\"Enable\";\"COBID\";CAN_Type;Dim;Mnemonic\r\n"
        "\"Y\";\"0x181\";\"2.0A (11 bits)\";8;\"a;b, \"\"c\"\"\"\r\n"
        "N;007;2.0B (29 bits);\"1\";Zürich\r\n\r\n";
    auto a = common::importTableCsv(comma, "a.csv", schema);
    auto b = common::importTableCsv(semi, "b.csv", schema);
    ASSERT_TRUE(a) << a.error().message;
    ASSERT_TRUE(b) << b.error().message;
    ASSERT_EQ(a->rowCount, 2);
    ASSERT_EQ(b->rowCount, 2);
    // Row 3 is compared too, showing that the trailing blank line adds no row.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(a->table.rowCells(r), b->table.rowCells(r)) << r;
    // Doubled quotes inside a quoted field become single quotes, and the separators inside it stay
    // text.
    EXPECT_EQ(a->table.cell(1, tables::rec::Mnemonic), "a;b, \"c\"");
    // Leading zeros survive because cells are kept as text.
    EXPECT_EQ(a->table.cell(2, tables::rec::CobID), "007");
}

TEST(RuleTableTransfer, VariantsListTheirTables) {
    std::vector<std::string> ids;
    // Variant 31409 lists its six CANopen tables in this order; variant 31413 lists none.
    for (const RuleTableInfo* i : ruleTablesOf(31409))
        ids.emplace_back(i->id);
    EXPECT_EQ(
        ids, (std::vector<std::string>{"pdo-receive", "pdo-transmit", "sdo-client-read",
                                       "sdo-client-write", "sdo-server-read", "sdo-server-write"}));
    EXPECT_TRUE(ruleTablesOf(31413).empty());
    EXPECT_EQ(ruleTableTitle(*findRuleTable("bacnet-read"), text::englishTexts()),
              "BACnet Set Access: BACnet in Read");
}

}  // namespace quillon::registry

namespace quillon::registry {

TEST(RuleTableTransfer, BacnetTablesRefuseABrokenParGen) {
    // The BACnet tables' size comes from ParGen.xml: one that cannot be read stops export and
    // import with the parser's message, and nothing is written.
    testing::TempDir dir;
    // A ParGen.xml cut off inside an element, which the parser cannot read.
    dir.write(project::stepFileName(project::StepFile::ParGen),
              "<Par_Gen><BACnet_Desc_Chars_Limit>1");
    const RuleTableInfo* info = findRuleTable("bacnet-read");
    ASSERT_NE(info, nullptr);
    auto exported = exportRuleTable(dir.path, *info);
    ASSERT_FALSE(exported);
    EXPECT_NE(exported.error().message.find("ParGen.xml"), std::string::npos)
        << exported.error().message;
    auto imported = importRuleTable(dir.path, *info, "Enable\r\n", "objects.csv");
    ASSERT_FALSE(imported);
    // The refused import must not create the BACnet file.
    EXPECT_FALSE(std::filesystem::exists(dir.path / project::stepFileName(info->file)));
}

}  // namespace quillon::registry
