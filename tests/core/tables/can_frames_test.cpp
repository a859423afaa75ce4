/*
 * Tests the CAN receive and transmit frame tables: the row checks, the defaults filled in when a
 * frame file is loaded, what saving writes or refuses, and the file check. Messages are built from
 * the text table as a prefix text, the row number, then the text of the failed rule, with the byte
 * limit 1499 inserted where a rule prints it. A check reads rows from 1 and stops at the first row
 * with an empty COB-ID.
 */
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/tables/can_frames.h"
#include "core/text/text_table.h"

namespace quillon::tables {
namespace {

namespace fs = std::filesystem;
using quillon::testing::TempDir;
using quillon::testing::writeText;

// One receive row: Enable, CobID, Type, Dim, TimeOut, Byte1..Byte3.
struct RecRow {
    const char* enable;
    const char* cobId;
    const char* type;
    const char* dim;
    const char* timeOut;
    // Byte cells default to empty so a case lists only the bytes it tests.
    const char* b1 = "";
    const char* b2 = "";
    const char* b3 = "";
};

TEST(CanReceive, Checks) {
    const text::TextTable texts;
    struct Case {
        RecRow row;
        std::string expected;  // empty: passes
    };
    // Every case fills row 1, so the expected prefix is text 1444 followed by "1".
    const std::string p = texts.get(1444) + "1";
    // The COB-ID limit follows the Type: 536870911 is the highest 29-bit value and 2047 the
    // highest 11-bit one, and an empty Type takes the 29-bit range. The Type is trimmed but the
    // COB-ID is not, and "$" marks hex, so "$7FF" is 2047. Dim runs 1 to 8, TimeOut 0 to 100000000
    // and a byte position up to 1499; only the bytes within Dim are checked. Enable is trimmed and
    // ignores case, and a row with N is skipped whole.
    const Case cases[] = {
        {{"Y", "536870911", kCanType29, "1", "0"}, ""},
        {{"Y", "536870912", kCanType29, "1", "0"}, p + texts.get(1446)},
        {{"Y", "536870911", "", "1", "0"}, ""},  // empty Type: the 29-bit range
        {{"Y", "2047", kCanType11, "1", "0"}, ""},
        {{"Y", "2048", kCanType11, "1", "0"}, p + texts.get(1445)},
        {{"Y", "2048", " 2.0A (11 bits) ", "1", "0"}, p + texts.get(1445)},  // trimmed
        {{"Y", "$7FF", kCanType11, "8", "100000000"}, ""},
        {{"Y", "5 ", kCanType11, "1", "0"}, p + texts.get(1445)},  // trailing blank
        {{"Y", "1", kCanType11, "0", "0"}, p + texts.get(1447)},
        {{"Y", "1", kCanType11, "9", "0"}, p + texts.get(1447)},
        {{"Y", "1", kCanType11, "1", "100000001"}, p + texts.get(1448)},
        {{"Y", "1", kCanType11, "1", "-1"}, p + texts.get(1448)},
        {{"Y", "1", kCanType11, "2", "0", "None", "7", "9999"}, ""},  // Byte3 beyond Dim
        {{"Y", "1", kCanType11, "1", "0", "1499"}, ""},
        {{"Y", "1", kCanType11, "1", "0", "1500"}, p + texts.get(1449) + "1499" + texts.get(1450)},
        {{"Y", "1", kCanType11, "3", "0", "", "x", ""},
         p + texts.get(1451) + "1499" + texts.get(1450)},
        {{"N", "99999", kCanType11, "abc", "x", "9999"}, ""},  // disabled: not checked
        {{"n", "99999", kCanType11, "abc", "x", "9999"}, ""},
        {{" y ", "99999", kCanType11, "1", "0"}, p + texts.get(1445)},
    };
    // Each case gets a fresh table and writes the eight cells into columns 1 to 8 in RecRow order.
    for (const auto& c : cases) {
        common::RuleTable t(canReceiveSchema());
        const RecRow& r = c.row;
        const char* cells[] = {r.enable, r.cobId, r.type, r.dim, r.timeOut, r.b1, r.b2, r.b3};
        for (int col = 1; col <= 8; ++col)
            t.setCell(1, col, cells[col - 1]);
        const auto got = checkCanReceive(t, texts);
        EXPECT_EQ(got.value_or(common::Error{}).message, c.expected)
            << "CobID '" << r.cobId << "' Dim '" << r.dim << "'";
    }
}

// Row 3 holds a bad COB-ID below empty row 2, so the check passes; once row 2 is filled the gap
// closes, and row 2's byte error comes first because rows are checked in order.
TEST(CanReceive, ChecksStopAtTheFirstEmptyCobId) {
    const text::TextTable texts;
    common::RuleTable t(canReceiveSchema());
    t.setCell(1, rec::CobID, "1");
    t.setCell(1, rec::Dim, "1");
    t.setCell(1, rec::TimeOut, "0");
    t.setCell(3, rec::CobID, "bad");  // below the gap
    EXPECT_FALSE(checkCanReceive(t, texts));
    t.setCell(2, rec::CobID, "1");
    t.setCell(2, rec::Dim, "1");
    t.setCell(2, rec::TimeOut, "0");
    // rec::Byte1 names the first byte column; the other bytes are offsets from it.
    t.setCell(2, rec::Byte1 + 0, "1500");
    EXPECT_EQ(checkCanReceive(t, texts).value_or(common::Error{}).message,
              texts.get(1444) + "2" + texts.get(1449) + "1499" + texts.get(1450));
}

// Every case fills row 1, so the prefix is text 1347 plus "1". Time is checked only when OnTimer
// is Y: "abc" passes with N, while an empty Time fails with Y. Dim is fixed at 2 so that Byte2
// falls inside it.
TEST(CanTransmit, Checks) {
    const text::TextTable texts;
    const std::string p = texts.get(1347) + "1";
    struct Case {
        const char* type;
        const char* cobId;
        const char* onTimer;
        const char* time;
        const char* byte2;
        std::string expected;
    };
    const Case cases[] = {
        {kCanType29, "536870911", "N", "", "", ""},
        {kCanType29, "536870912", "N", "", "", p + texts.get(1349)},
        {kCanType11, "2048", "N", "", "", p + texts.get(1348)},
        {kCanType11, "1", "N", "abc", "", ""},
        {kCanType11, "1", "Y", "", "", p + texts.get(1351)},
        {kCanType11, "1", "Y", "100000000", "", ""},
        {kCanType11, "1", "N", "", "1500", p + texts.get(1354) + "1499" + texts.get(1353)},
    };
    for (const auto& c : cases) {
        common::RuleTable t(canTransmitSchema());
        t.setCell(1, send::Type, c.type);
        t.setCell(1, send::CobID, c.cobId);
        t.setCell(1, send::Dim, "2");
        t.setCell(1, send::OnTimer, c.onTimer);
        t.setCell(1, send::Time, c.time);
        t.setCell(1, send::Byte1 + 1, c.byte2);
        EXPECT_EQ(checkCanTransmit(t, texts).value_or(common::Error{}).message, c.expected)
            << c.cobId << " " << c.time;
    }
}

// Loading fills missing attributes: Enable Y, Type 11-bit, OnChange Y, OnTimer N and Time empty,
// but Time "0" when OnTimer is Y. OnCMD loads and saves as N whatever the file or the cell holds.
TEST(CanTransmit, LoadDefaultsAndOnCmdAlwaysN) {
    TempDir dir;
    const fs::path path = dir.path / "CAN_Send_Frames.xml";
    writeText(path,
              "<Transmit_Frames>"
              "<row COBID=\"1\" OnCMD=\"Y\"/>"                   // no OnChange, OnTimer, Time
              "<row COBID=\"2\" OnTimer=\"Y\" OnChange=\"N\"/>"  // Time missing, OnTimer on
              "<row COBID=\"3\" OnTimer=\"Y\" Time=\"\" CAN_Type=\"2.0B (29 bits)\"/>"
              "</Transmit_Frames><!--SW_VERSION = 1.000-->");
    common::RuleTable t(canTransmitSchema());
    auto r = common::loadRuleFile(path, canTransmitFile(), {&t});
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(t.cell(1, send::Enable), "Y");
    EXPECT_EQ(t.cell(1, send::Type), kCanType11);
    EXPECT_EQ(t.cell(1, send::OnChange), "Y");
    EXPECT_EQ(t.cell(1, send::OnCMD), "N");
    EXPECT_EQ(t.cell(1, send::OnTimer), "N");
    EXPECT_EQ(t.cell(1, send::Time), "");
    EXPECT_EQ(t.cell(2, send::OnChange), "N");
    EXPECT_EQ(t.cell(2, send::Time), "0");
    // A Time attribute that is present but empty is kept, not replaced by the default.
    EXPECT_EQ(t.cell(3, send::Time), "");  // present, even if empty
    EXPECT_EQ(t.cell(3, send::Type), kCanType29);

    t.setCell(1, send::OnCMD, "Y");
    t.setCell(3, send::CobID, " ");  // row 3 still holds data: saving would lose it
    // saveRuleFile returns a set status when it refuses, so a true result here means row 3 blocked
    // the save.
    EXPECT_TRUE(common::saveRuleFile(path, canTransmitFile(), {&t}));
    t.clearRow(3);
    // With row 3 cleared the save goes through and leaves only rows 1 and 2 in the file.
    ASSERT_FALSE(common::saveRuleFile(path, canTransmitFile(), {&t}));
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(path, doc));
    const pugi::xml_node root = common::documentRoot(doc);
    EXPECT_STREQ(root.name(), "Transmit_Frames");
    EXPECT_EQ(std::distance(root.children().begin(), root.children().end()), 2);
    // Row 1's OnCMD was set to Y before saving, yet the file holds N.
    EXPECT_STREQ(root.first_child().attribute("OnCMD").value(), "N");
    // The comment after the root element survives the load and save.
    EXPECT_STREQ(root.next_sibling().value(), "SW_VERSION = 1.000");
    // Attributes are written in this fixed order, not in the order the loaded file had them.
    std::string order;
    for (auto a : root.first_child().attributes())
        order += std::string(a.name()) + " ";
    EXPECT_EQ(order,
              "Enable COBID CAN_Type Dim OnChange OnCMD OnTimer Time Byte1 Byte2 Byte3 Byte4 Byte5 "
              "Byte6 Byte7 Byte8 Mnemonic ");
}

// A missing file passes the file check. Row 1 without Enable loads as Y with TimeOut 0, and row
// 2's Dim of 9 fails the file check with text 1447 on row 2.
TEST(CanReceive, LoadDefaultsAndFileCheck) {
    TempDir dir;
    const text::TextTable texts;
    const fs::path path = dir.path / "CAN_Rec_Frames.xml";
    EXPECT_FALSE(
        checkCanReceiveFile(common::XmlFile::read(path), texts));  // missing file: nothing to check
    writeText(path,
              "<Receive_Frames><row COBID=\"10\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\"/>"
              "<row Enable=\"Y\" COBID=\"11\" CAN_Type=\"2.0A (11 bits)\" Dim=\"9\"/>"
              "</Receive_Frames>");
    common::RuleTable t(canReceiveSchema());
    ASSERT_TRUE(common::loadRuleFile(path, canReceiveFile(), {&t}));
    EXPECT_EQ(t.cell(1, rec::Enable), "Y");
    EXPECT_EQ(t.cell(1, rec::TimeOut), "0");
    EXPECT_EQ(t.cell(1, rec::Type), kCanType11);
    auto st = checkCanReceiveFile(common::XmlFile::read(path), texts);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->message, texts.get(1444) + "2" + texts.get(1447));
    // The byte position list has 1501 entries, the last one 1499.
    EXPECT_EQ(canBytePositionItems().size(), 1501u);
    EXPECT_EQ(canBytePositionItems().back(), "1499");
}

}  // namespace
}  // namespace quillon::tables
