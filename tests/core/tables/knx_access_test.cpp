/*
 * Tests the KNX access rule table: checkKnxAccess over a RuleTable built from knxAccessSchema,
 * loading and saving through loadRuleFile and saveRuleFile with knxAccessFile, and
 * checkKnxAccessFile on an XmlFile read straight from disk. Each case starts from a KnxRow whose
 * defaults pass and changes one or two cells, so the expected message shows which check fires and
 * in what order. Messages are built from the TextTable as text 1748, the row number as digits, the
 * check's own text, and sometimes a limit after it. The file tests also show which attributes take
 * defaults, which are required, and that saving refuses rows it would drop.
 */
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/tables/knx_access.h"
#include "core/text/text_table.h"

namespace quillon::tables {
namespace {

namespace fs = std::filesystem;
using quillon::testing::TempDir;
using quillon::testing::writeText;

// The checked cells of one row; the defaults make a valid byte-mode rule.
struct KnxRow {
    // Each field is the raw cell text, passed on without trimming, so leading or trailing blanks
    // reach the checker as written.
    const char* enable = "Y";
    const char* source = "1.1.20";
    const char* dest = "1/2/3";
    const char* apci = "Write";
    const char* priority = "Normal";
    const char* format = "None";
    const char* extended = "N";
    const char* onTimer = "N";
    // An empty poll time passes only while onTimer is not Y; with OnTimer Y, a poll time of 0
    // gives text 1755 and 100000000 passes.
    const char* pollTime = "";
    // Position 1559 is the largest that passes; 1560, or "12 " with its trailing blank, gives text
    // 1756 followed by 1559.
    const char* position = "0";
    const char* bitMode = "No";
    const char* length = "1";
};

// Writes the twelve checked cells of r into the given row; other columns such as OnCMD are left
// untouched.
void fill(common::RuleTable& t, int row, const KnxRow& r) {
    t.setCell(row, knx::Enable, r.enable);
    t.setCell(row, knx::SourceAdd, r.source);
    t.setCell(row, knx::DestGroup, r.dest);
    t.setCell(row, knx::APCI, r.apci);
    t.setCell(row, knx::Priority, r.priority);
    t.setCell(row, knx::Format, r.format);
    t.setCell(row, knx::Extended, r.extended);
    t.setCell(row, knx::OnTimer, r.onTimer);
    t.setCell(row, knx::PollTime, r.pollTime);
    t.setCell(row, knx::Position, r.position);
    t.setCell(row, knx::BitMode, r.bitMode);
    t.setCell(row, knx::Length, r.length);
}

// A captureless lambda converts to this plain function pointer, so each case names only the cells
// it alters on top of the defaults.
KnxRow with(void (*change)(KnxRow&)) {
    KnxRow r;
    change(r);
    return r;
}

// The length limit depends on the mode: 14 in byte mode, 255 with Extended, and 112 in bit mode 0
// without Extended, and each limit follows text 1758. At position 1559, length 1 passes in byte
// mode and in bit mode 7 alike, while length 2 gives text 1759 with 1560.
TEST(KnxAccess, ChecksInOrderWithTheirTexts) {
    const text::TextTable texts;
    // For row 1 the prefix is text 1748 followed by "1"; msg then appends the check's text and an
    // optional tail such as "14".
    const std::string p = texts.get(1748) + "1";
    auto msg = [&](int text, const std::string& tail = {}) { return p + texts.get(text) + tail; };
    struct Case {
        KnxRow row;
        std::string expected;  // empty: passes
    };
    // clang-format off
    const Case cases[] = {
        {KnxRow{}, ""},
        {with([](KnxRow& r) { r.source = "0.0.0"; }), ""},  // all-zero source allowed
        {with([](KnxRow& r) { r.source = "16.0.1"; }), msg(1749)},
        {with([](KnxRow& r) { r.source = "1/2"; }), msg(1749)},
        {with([](KnxRow& r) { r.dest = "230.240"; }), ""},  // a dot: individual form, x.y as is
        {with([](KnxRow& r) { r.dest = "16.0.1"; }), msg(1750)},
        {with([](KnxRow& r) { r.dest = "31/7/255"; }), ""},
        {with([](KnxRow& r) { r.dest = "0/0"; }), msg(1751)},
        {with([](KnxRow& r) { r.dest = "32/0"; }), msg(1751)},
        {with([](KnxRow& r) { r.apci = "write"; }), ""},
        {with([](KnxRow& r) { r.apci = "READ"; }), ""},
        {with([](KnxRow& r) { r.apci = "1023"; }), ""},
        {with([](KnxRow& r) { r.apci = "$3FF"; }), ""},
        {with([](KnxRow& r) { r.apci = "0x80"; }), ""},  // read as typed, not upper-cased
        {with([](KnxRow& r) { r.apci = "0x3ff"; }), ""},
        {with([](KnxRow& r) { r.apci = "0x400"; }), msg(1752)},
        {with([](KnxRow& r) { r.apci = "1024"; }), msg(1752)},
        {with([](KnxRow& r) { r.apci = " Write"; }), msg(1752)},  // not trimmed
        {with([](KnxRow& r) { r.apci = "7 "; }), msg(1752)},      // trailing blank
        {with([](KnxRow& r) { r.priority = "normal"; }), msg(1753)},
        {with([](KnxRow& r) { r.format = "  "; }), msg(1754)},
        {with([](KnxRow& r) { r.onTimer = "y"; }), msg(1755)},
        {with([](KnxRow& r) { r.onTimer = "Y"; r.pollTime = "100000000"; }), ""},
        {with([](KnxRow& r) { r.onTimer = "Y"; r.pollTime = "0"; }), msg(1755)},
        {with([](KnxRow& r) { r.onTimer = " Y"; }), ""},  // upper-cased, not trimmed: off
        {with([](KnxRow& r) { r.position = "1560"; }), msg(1756, "1559")},
        {with([](KnxRow& r) { r.position = "12 "; }), msg(1756, "1559")},
        {with([](KnxRow& r) { r.bitMode = "no"; }), ""},
        {with([](KnxRow& r) { r.bitMode = "8"; }), msg(1757)},
        {with([](KnxRow& r) { r.length = "15"; }), msg(1758, "14")},
        {with([](KnxRow& r) { r.length = "15"; r.extended = "y"; }), ""},
        {with([](KnxRow& r) { r.length = "256"; r.extended = "Y"; }), msg(1758, "255")},
        {with([](KnxRow& r) { r.length = "0"; }), msg(1758, "14")},
        {with([](KnxRow& r) { r.bitMode = "0"; r.length = "113"; }), msg(1758, "112")},
        {with([](KnxRow& r) { r.bitMode = "0"; r.length = "2040"; r.extended = "Y"; }), ""},
        // The bit-mode byte count at the end of the data array.
        {with([](KnxRow& r) { r.position = "1559"; r.bitMode = "7"; r.length = "2"; }),
         msg(1759, "1560")},
        {with([](KnxRow& r) { r.position = "1559"; r.bitMode = "7"; r.length = "1"; }), ""},
        {with([](KnxRow& r) { r.position = "1559"; r.length = "1"; }), ""},
        {with([](KnxRow& r) { r.position = "1559"; r.length = "2"; }), msg(1759, "1560")},
        // Only exactly "Y" after trimming enables a rule.
        {with([](KnxRow& r) { r.enable = "y"; r.source = "bad"; }), ""},
        {with([](KnxRow& r) { r.enable = " Y "; r.source = "bad"; }), msg(1749)},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A fresh table for each case keeps earlier rows from leaking in, so row 1 is the only
        // used row.
        common::RuleTable t(knxAccessSchema());
        fill(t, 1, c.row);
        // value_or with a default Error turns a pass into an empty message, so one EXPECT covers
        // both passing and failing cases.
        EXPECT_EQ(checkKnxAccess(t, texts).value_or(common::Error{}).message, c.expected)
            << "src '" << c.row.source << "' dest '" << c.row.dest << "' apci '" << c.row.apci
            << "' pos '" << c.row.position << "' bit '" << c.row.bitMode << "' len '"
            << c.row.length << "'";
    }
}

// Row 2's blank source ends the scan even though row 2 is disabled, so row 3's bad APCI is never
// reached. Once row 2 gets a source and is enabled, the scan reaches row 3 and reports text 1752
// for row 3.
TEST(KnxAccess, AnEmptySourceEndsTheRulesEvenWhenDisabled) {
    const text::TextTable texts;
    common::RuleTable t(knxAccessSchema());
    fill(t, 1, KnxRow{});
    fill(t, 2, with([](KnxRow& r) {
             r.enable = "N";
             r.source = " ";
         }));
    fill(t, 3, with([](KnxRow& r) { r.apci = "bad"; }));  // below the end: not checked
    EXPECT_FALSE(checkKnxAccess(t, texts));
    t.setCell(2, knx::SourceAdd, "1.1.1");
    t.setCell(2, knx::Enable, "Y");
    EXPECT_EQ(checkKnxAccess(t, texts).value_or(common::Error{}).message,
              texts.get(1748) + "3" + texts.get(1752));
}

TEST(KnxAccess, FileReadDefaultsPriorityAndRoundTrip) {
    TempDir dir;
    const text::TextTable texts;
    const fs::path path = dir.path / "KNX_SetAccess.xml";
    const std::string rest =
        "Source_Address=\"1.1.1\" Destination_Address=\"1/1\" APCI=\"Write\" Extended=\"N\" "
        "ReTest=\"N\" On_Change=\"Y\" Poll_Time=\"\" Position=\"4\" Bit_Mode=\"No\" Length=\"2\" "
        "Mnemonic=\"Lamp\"";
    // The three rows share `rest`, which has no Enable, Format, On_Command or On_Timer, so the
    // defaults show wherever a row leaves those out.
    writeText(path,
              "<BACnet_to_KNX><KNX_in_Write>"
              "<row Priority=\"normal\" " +
                  rest +
                  "/>"
                  "<x Enable=\"y\" Priority=\"\" Format=\"Swap16\" " +
                  rest +
                  "/>"
                  "<row Priority=\"Low\" On_Timer=\"Y\" On_Command=\"Y\" " +
                  rest +
                  "/>"
                  "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->");
    common::RuleTable t(knxAccessSchema());
    auto r = common::loadRuleFile(path, knxAccessFile(), {&t});
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(t.cell(1, knx::Enable), "Y");
    // The loader turns both a lowercase "normal" and an empty Priority into "Normal", though
    // checkKnxAccess rejects a cell of "normal".
    EXPECT_EQ(t.cell(1, knx::Priority), "Normal");
    EXPECT_EQ(t.cell(1, knx::Format), "None");
    EXPECT_EQ(t.cell(1, knx::OnCMD), "N");
    EXPECT_EQ(t.cell(1, knx::OnTimer), "N");
    EXPECT_EQ(t.cell(2, knx::Enable), "y");  // any element name fills the next row
    EXPECT_EQ(t.cell(2, knx::Priority), "Normal");
    EXPECT_EQ(t.cell(2, knx::Format), "Swap16");
    EXPECT_EQ(t.cell(3, knx::Priority), "Low");
    // The expected values show Enable Y but Extended empty for a row the file never had.
    EXPECT_EQ(t.cell(4, knx::Enable), "Y");  // a fresh row
    EXPECT_EQ(t.cell(4, knx::Extended), "");

    // Row 3 fails the check (OnTimer without Poll Time); the file check says so.
    auto st = checkKnxAccessFile(common::XmlFile::read(path), texts);
    // The file check reads the file on its own, without t, and still reports row 3, where On_Timer
    // is Y with an empty Poll_Time.
    ASSERT_TRUE(st);
    EXPECT_EQ(st->message, texts.get(1748) + "3" + texts.get(1755));

    // saveRuleFile returns an error, tested as true, because the empty source on row 2 would end
    // the written rows before rows 2 and 3.
    t.setCell(2, knx::SourceAdd, "");  // rows 2 and 3 would be lost: refused
    EXPECT_TRUE(common::saveRuleFile(path, knxAccessFile(), {&t}));
    t.clearRow(2);
    t.clearRow(3);
    // With only row 1 left the save succeeds and returns no error.
    ASSERT_FALSE(common::saveRuleFile(path, knxAccessFile(), {&t}));
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(path, doc));
    const pugi::xml_node root = common::documentRoot(doc);
    EXPECT_STREQ(root.name(), "BACnet_to_KNX");
    // The comment after the root element is kept through the save.
    EXPECT_STREQ(root.next_sibling().value(), "SW_VERSION = 1.000");
    const pugi::xml_node section = root.child("KNX_in_Write");
    EXPECT_EQ(std::distance(section.children().begin(), section.children().end()), 1);
    std::string order;
    for (auto a : section.first_child().attributes())
        order += std::string(a.name()) + " ";
    // Attributes are written in a fixed order that includes On_Command and On_Timer, although row
    // 1 had neither in the file.
    EXPECT_EQ(order,
              "Enable Source_Address Destination_Address APCI Priority Format Extended ReTest "
              "On_Command On_Change On_Timer Poll_Time Position Bit_Mode Length Mnemonic ");
    EXPECT_FALSE(checkKnxAccessFile(common::XmlFile::read(path), texts));
}

// Length has no default, so a row without it fails the load with the path, the section and the row
// number. A file without KNX_in_Write loads as an empty table and passes the file check.
TEST(KnxAccess, MissingAttributeWithoutDefaultOrMissingSection) {
    TempDir dir;
    const text::TextTable texts;
    const fs::path path = dir.path / "KNX_SetAccess.xml";
    writeText(path,
              "<BACnet_to_KNX><KNX_in_Write><row Source_Address=\"1.1.1\" "
              "Destination_Address=\"1/1\" APCI=\"Write\" Extended=\"N\" ReTest=\"N\" "
              "On_Change=\"Y\" Poll_Time=\"\" Position=\"4\" Bit_Mode=\"No\" Mnemonic=\"\"/>"
              "</KNX_in_Write></BACnet_to_KNX>");
    common::RuleTable t(knxAccessSchema());
    auto r = common::loadRuleFile(path, knxAccessFile(), {&t});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message,
              path.string() + ", KNX_in_Write row 1: the attribute \"Length\" is missing");
    auto st = checkKnxAccessFile(common::XmlFile::read(path), texts);
    ASSERT_TRUE(st);
    // The file check returns the loader's message unchanged.
    EXPECT_EQ(st->message, r.error().message);

    writeText(path, "<BACnet_to_KNX><Other/></BACnet_to_KNX>");
    r = common::loadRuleFile(path, knxAccessFile(), {&t});
    ASSERT_TRUE(r);
    EXPECT_EQ(t.usedRowCount(), 0);
    EXPECT_FALSE(checkKnxAccessFile(common::XmlFile::read(path), texts));
}

}  // namespace
}  // namespace quillon::tables
