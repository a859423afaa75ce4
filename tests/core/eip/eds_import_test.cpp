/*
 * Tests importing a connection from an EDS file into a scan-list row, the data-segment editor's
 * value checks, and the cell values derived from a connection. readEdsConnectionsFile yields the
 * device identity plus List_Conn. importEdsConnection then picks a free row in a ScanList, writes
 * connection, key and data-segment cells, and attaches a decoded TTargetConfig. Check_Value
 * validates the editor's cell texts and stores them into a TTargetConfig only when every cell
 * passes. takeBackValues copies the stored values into a row's configuration. connectionCellValues
 * and connectionDirectionSize turn RPI and size fields, parameter defaults and assembly sizes into
 * numbers, which fillConnectionCells writes only into empty cells.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../../shared_eds.h"
#include "core/eip/data_seg_edit.h"
#include "core/eip/eds_import.h"

namespace fs = std::filesystem;

namespace quillon::eip {
namespace {

// Fixture EDS whose three connections the tests below index as List_Conn[0] to [2].
const std::string kAdapter = (fs::path(QUILLON_FIXTURES) / "scanlist" / "adapter.eds").string();

// Reads the fixture afresh for each test. The size check is an EXPECT, so a short list is reported
// but the test goes on.
EdsConnections adapter() {
    EdsConnections eds = readEdsConnectionsFile(kAdapter);
    EXPECT_EQ(eds.List_Conn.size(), 3u);
    return eds;
}

// Row 1 holds only an IP address and is passed over. Row 2 holds key, data segment, enable-key and
// mnemonic cells yet is taken, so those cells do not make a row busy.
TEST(EdsImport, FirstFreeRowTwice) {
    const EdsConnections eds = adapter();
    ScanList t;
    t.setCell(1, kColIpAddress, "10.0.0.2");
    t.setCell(2, kColElectronicKey, "keep me?");
    t.setCell(2, kColDataSegment, "0x01");
    t.setCell(2, kColEnableKey, "N");
    t.setCell(2, kColMnemonic, "kept");

    // The row number comes back in the result, with error empty on success.
    const auto first = importEdsConnection(t, kAdapter, eds.device, eds.List_Conn[0], '.');
    ASSERT_FALSE(first.error) << first.error->message;
    EXPECT_EQ(first.row, 2);
    EXPECT_EQ(t.cell(2, kColInstanceOT), "150");
    EXPECT_EQ(t.cell(2, kColConnPointOT), "151");
    EXPECT_EQ(t.cell(2, kColInstanceTO), "150");
    EXPECT_EQ(t.cell(2, kColConnPointTO), "152");
    EXPECT_EQ(t.cell(2, kColDimHeaderTO), "Default");
    EXPECT_EQ(t.cell(2, kColDimHeaderOT), "Default");
    // The typed "keep me?" key is replaced by the one built from the device identity, while Enable
    // Key and Mnemonic keep what the user typed.
    EXPECT_EQ(t.cell(2, kColElectronicKey), "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01");
    EXPECT_EQ(t.cell(2, kColEnableKey), "N");  // the boxes are the user's
    EXPECT_EQ(t.cell(2, kColMnemonic), "kept");
    // Import never writes an IP address, so row 2's stays empty.
    EXPECT_EQ(t.cell(2, kColIpAddress), "");
    ASSERT_TRUE(t.targetConf(2));
    EXPECT_EQ(t.targetConf(2)->Format, "Assem150");
    // The target configuration records the EDS path as absolute, so later decoding does not depend
    // on the working directory.
    EXPECT_TRUE(fs::path(t.targetConf(2)->FileName).is_absolute());
    // Worked bytes for the four members: 300 is 0x012C, stored low byte first as 0x2C,0x01. REAL
    // 1.0 is 0x3F800000, giving 0x00,0x00,0x80,0x3F. USINT 1 and the padding byte complete eight
    // bytes.
    ASSERT_EQ(t.targetConf(2)->ListParamObject.size(), 4u);
    // UINT 300, REAL 1.0, USINT 1, one padding byte.
    EXPECT_EQ(t.cell(2, kColDataSegment), "0x2C,0x01,0x00,0x00,0x80,0x3F,0x01,0x00");

    // The second import takes the next row: row 2 now has an Instance T > O.
    const auto second = importEdsConnection(t, kAdapter, eds.device, eds.List_Conn[1], '.');
    // Row 2 was free before the first import but now has Instance T > O set, so the search moves
    // on to row 3.
    EXPECT_EQ(second.row, 3);
    EXPECT_EQ(t.cell(3, kColInstanceTO), "100");
    EXPECT_EQ(t.cell(3, kColDataSegment), "");  // no configuration format
    EXPECT_FALSE(t.targetConf(3));
}

// Row 1 already has a data segment and a target configuration, yet it is still taken, and both are
// cleared when the third connection's format fails to decode.
TEST(EdsImport, DecodingErrorKeepsConnectionValues) {
    const EdsConnections eds = adapter();
    ScanList t;
    t.setCell(1, kColDataSegment, "0x05");
    t.targetConf(1) = TTargetConfig{};
    const auto r = importEdsConnection(t, kAdapter, eds.device, eds.List_Conn[2], '.');
    EXPECT_EQ(r.row, 1);
    ASSERT_TRUE(r.error);
    // The error names both the failing parameter and the EDS file, so the user can find the entry.
    EXPECT_NE(r.error->message.find("Param9"), std::string::npos) << r.error->message;
    EXPECT_NE(r.error->message.find("adapter.eds"), std::string::npos) << r.error->message;
    // The connection point and key are still written even though decoding failed.
    EXPECT_EQ(t.cell(1, kColConnPointOT), "151");
    EXPECT_EQ(t.cell(1, kColElectronicKey), "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01");
    EXPECT_EQ(t.cell(1, kColDataSegment), "");
    EXPECT_FALSE(t.targetConf(1));
}

// Filling Instance T > O in every row leaves nowhere to import; the result row is 0 and no row
// changes.
TEST(EdsImport, NoFreeRowChangesNothing) {
    const EdsConnections eds = adapter();
    ScanList t;
    for (int r = 1; r <= kScanListRows; ++r)
        t.setCell(r, kColInstanceTO, "1");
    const ScanList before = t;
    EXPECT_EQ(importEdsConnection(t, kAdapter, eds.device, eds.List_Conn[0], '.').row, 0);
    for (int r = 1; r <= kScanListRows; ++r)
        EXPECT_EQ(t.rowCells(r), before.rowCells(r));

    // An all-zero identity leaves the key cell as it was.
    ScanList u;
    u.setCell(1, kColElectronicKey, "typed");
    importEdsConnection(u, kAdapter, EdsDeviceIdentity{}, eds.List_Conn[1], '.');
    EXPECT_EQ(u.cell(1, kColElectronicKey), "typed");
}

// Four members covering each editor path: an integer with range 0..255, a REAL with only MaxReal
// set, a one-byte enum with two entries, and an LREAL with a wide range. Size is given as text.
TTargetConfig editorConfig() {
    TTargetConfig c;
    c.Size = "16";
    TTC_ParamObj i;
    i.Name = "Delay";
    i.DataType = 199;
    i.DataSizeByte = 2;
    i.Min = 0;
    i.Max = 255;
    i.Value = 7;
    TTC_ParamObj r;
    r.DataType = kDataTypeReal;
    r.DataSizeByte = 4;
    r.MaxReal = 10;
    r.ValueReal = 1;
    TTC_ParamObj e;
    e.DataType = 198;
    e.DataSizeByte = 1;
    e.Enum = true;
    e.ListEnum = {{0, "Off"}, {1, "On"}};
    e.EnumString = {"Off", "On"};
    TTC_ParamObj l;
    l.DataType = kDataTypeLReal;
    l.DataSizeByte = 8;
    l.MinReal = -1234567.5;
    l.MaxReal = 1e9;
    l.ValueReal = 2.0 / 3.0;
    c.ListParamObject = {i, r, e, l};
    return c;
}

// Decimal comma and dot grouping, as the expected error texts show.
TEST(DataSegEditor, CheckValueAndTakeBack) {
    const text::TextTable texts;
    const UserNumberFormat comma{",", "."};
    struct Case {
        std::vector<std::string> cells;
        const char* error;  // nullptr: passes
    };
    // Each case fails on the first bad member, and the message gives that member's 1-based number.
    // Integer ranges print plainly, while real ranges print grouped with two decimals. The integer
    // cell "16 " with a trailing blank is refused, while the real cell " 2.5 " below is accepted.
    const Case cases[] = {
        {{"300", "1", "On", "0,666666666666667"},
         "Param Number 1. The Value must be between 0 and 255"},
        {{"16 ", "1", "On", "0"}, "Param Number 1. The Value must be between 0 and 255"},
        {{"abc", "1", "On", "0"}, "Param Number 1. The Value must be between 0 and 255"},
        {{"0x10", "10,5", "", "0"}, "Param Number 2. The Value must be between 0,00 and 10,00"},
        {{"0x10", "x", "", "0"}, "Param Number 2. The Value must be between 0,00 and 10,00"},
        {{"1", "1", "", "-2000000"},
         "Param Number 4. The Value must be between -1.234.567,50 and 1.000.000.000,00"},
        {{"1", "1", "", "nan"},
         "Param Number 4. The Value must be between -1.234.567,50 and 1.000.000.000,00"},
    };
    for (const auto& c : cases) {
        TTargetConfig tc = editorConfig();
        const auto e = Check_Value(tc, c.cells, texts, comma);
        ASSERT_TRUE(e) << c.cells[0];
        EXPECT_EQ(e->message, c.error);
        // Even members before the failing one keep their old values: "0x10" in the 2.5 cases does
        // not reach Value when member 2 fails.
        EXPECT_EQ(tc, editorConfig());  // nothing stored
    }

    // "2,5" and "2.5" both give 2.5; "0x10" is 16; the enum keeps the Value its list set; an
    // LREAL left as shown keeps all its digits.
    for (const char* real : {"2,5", " 2.5 "}) {
        // The enum's Value is set from its list, and the enum cell text "ignored" does not change
        // it.
        TTargetConfig tc = editorConfig();
        tc.ListParamObject[2].Value = tc.ListParamObject[2].SetValueFromEnum("On");
        // The LREAL cell is the text the editor would show; parsing it back must give exactly 2/3,
        // so that text carries enough digits.
        const std::vector<std::string> cells{"0x10", real, "ignored",
                                             valueCellText(tc.ListParamObject[3], comma)};
        ASSERT_FALSE(Check_Value(tc, cells, texts, comma));
        // The hex text "0x10" is accepted for an integer member.
        EXPECT_EQ(tc.ListParamObject[0].Value, 16);
        EXPECT_EQ(tc.ListParamObject[1].ValueReal, 2.5);
        EXPECT_EQ(tc.ListParamObject[2].Value, 1);
        EXPECT_EQ(tc.ListParamObject[3].ValueReal, 2.0 / 3.0);

        // A fresh configuration stands for the row, which gets values back from the edited copy
        // tc.
        TTargetConfig row = editorConfig();
        row.ListParamObject[1].Value = 99;  // a REAL takes only ValueReal back
        takeBackValues(row, tc);
        EXPECT_EQ(row.ListParamObject[0].Value, 16);
        EXPECT_EQ(row.ListParamObject[1].ValueReal, 2.5);
        EXPECT_EQ(row.ListParamObject[1].Value, 99);
        EXPECT_EQ(row.ListParamObject[2].Value, 1);
        // Seven bytes, 7 × 5 − 1 = 34 characters: Delay 16 as two bytes 0x10,0x00, then REAL 2.5 =
        // 0x40200000 low byte first, then the enum's 1.
        EXPECT_EQ(row.GetConfigStrData().substr(0, 34), "0x10,0x00,0x00,0x00,0x20,0x40,0x01");
    }
}

// The default format uses a dot for decimals and a comma for groups.
TEST(DataSegEditor, NumberTexts) {
    const UserNumberFormat dot;
    EXPECT_EQ(formatGroupedTwoDecimals(1234567.891, dot), "1,234,567.89");
    EXPECT_EQ(formatGroupedTwoDecimals(-0.5, dot), "-0.50");
    // Rounding to two decimals can carry into a new group: 999.999 becomes 1,000.00.
    EXPECT_EQ(formatGroupedTwoDecimals(999.999, dot), "1,000.00");
    EXPECT_EQ(formatRealForUser(0.1, UserNumberFormat{",", "."}), "0,1");
    // Large reals switch to exponent form instead of printing every digit.
    EXPECT_EQ(formatRealForUser(1e20, dot), "1e+20");
    // %d and %n take the given strings in order; a lone trailing % stays as is.
    EXPECT_EQ(formatPlaceholders("%d of %n%", {"1", "2"}), "1 of 2%");
}

}  // namespace
}  // namespace quillon::eip

namespace quillon::eip {
namespace {

// A maker's EDS: the imported configuration survives the scan-list file unchanged.
TEST(EdsImport, MakersFileThroughTheScanListFile) {
    // Skips the test when the shared EDS directory is absent.
    QUILLON_NEEDS_SHARED_EDS();
    const std::string path = quillon::testing::sharedEdsFile("opener_sample_app.eds");
    const EdsConnections eds = readEdsConnectionsFile(path);
    ASSERT_FALSE(eds.List_Conn.empty());
    ScanList t;
    const auto r = importEdsConnection(t, path, eds.device, eds.List_Conn[0], '.');
    ASSERT_EQ(r.row, 1);
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_TRUE(t.targetConf(1));
    EXPECT_FALSE(t.targetConf(1)->ListParamObject.empty());
    // The data segment cell is exactly the configuration's text form, so both can be compared
    // after the round trip.
    EXPECT_EQ(t.cell(1, kColDataSegment), t.targetConf(1)->GetConfigStrData());
    t.setCell(1, kColIpAddress, "10.0.0.2");

    // Writes the scan list to XML with scanListToString, parses it with pugixml and loads it into
    // a new list. The target configuration and every cell of row 1 must come back equal.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(scanListToString(t).c_str()));
    ScanList u;
    u.loadRows(doc.first_child());
    ASSERT_TRUE(u.targetConf(1));
    EXPECT_EQ(*u.targetConf(1), *t.targetConf(1));
    EXPECT_EQ(u.rowCells(1), t.rowCells(1));
}

}  // namespace
}  // namespace quillon::eip

namespace quillon::eip {
namespace {

// Parameter lines in EDS form; Param1 and Param2 have defaults (20500 and 0x20), while Param3 has
// none.
TEST(EdsImport, ConnectionCellValuesFromNumbersAndParameterDefaults) {
    const std::vector<std::string> lines = {
        "[Params]",
        "  Param1 = 0,,,0x0000,0xC8,4,\"RPI\",\"us\",\"\",1000,1000000,20500,,,,,,,,;",
        "  Param2 = 0,,,0x0000,0xC7,2,\"Size\",\"\",\"\",0,500,0x20,,,,,,,,;",
        "  Param3 = 0,,,0x0000,0xC7,2,\"No default\",\"\",\"\",0,500,,,,,,,,,;",
    };
    struct Case {
        const char* rpi;
        const char* sizeOT;
        const char* sizeTO;
        std::optional<std::int64_t> timePoll, numOutput, numInput;
    };
    // RPI is in microseconds and becomes a poll time in whole milliseconds, rounded up with a
    // minimum of 1: 20500 gives 21, and 0 or 1 gives 1. SizeOT feeds numOutput and SizeTO feeds
    // numInput; sizes accept decimal, hex or a parameter's default. Empty, negative, non-numeric,
    // missing or oversized values give no value.
    const Case cases[] = {
        {"10000", "8", "16", 10, 8, 16},
        {"Param1", "Param2", "0x04", 21, 32, 4},             // 20500 us rounds up to 21 ms
        {"1", "", "Param3", 1, std::nullopt, std::nullopt},  // at least 1 ms; no default
        {"", "Param9", "70000", std::nullopt, std::nullopt, std::nullopt},  // missing; too big
        {"-5", "x", "-1", std::nullopt, std::nullopt, std::nullopt},
        {"0", "0", "0", 1, 0, 0},
    };
    for (const Case& c : cases) {
        TConnData conn;
        conn.RpiOT = c.rpi;
        conn.SizeOT = c.sizeOT;
        conn.SizeTO = c.sizeTO;
        const ConnectionCellValues v = connectionCellValues(conn, lines);
        EXPECT_EQ(v.timePoll, c.timePoll) << c.rpi;
        EXPECT_EQ(v.numOutput, c.numOutput) << c.sizeOT;
        EXPECT_EQ(v.numInput, c.numInput) << c.sizeTO;
    }
}

// Assemblies for the format fallback. Assem101 lists members and nests Assem102; Assem103 has a
// non-numeric member size; Assem104 declares a size too large for a cell.
TEST(EdsImport, EmptySizeFieldsTakeTheSizeOfTheFormatAssembly) {
    const std::vector<std::string> lines = {
        "[Params]",
        "  Param2 = 0,,,0x0000,0xC7,2,\"Size\",\"\",\"\",0,500,0x20,,,,,,,,;",
        "[Assembly]",
        "  Assem100 = \"In\",\"\",32,0x0000,,;",
        "  Assem101 = \"Out\",\"\",,0x0000,,,16,Param2,8,,8,Assem102;",
        "  Assem102 = \"Inner\",\"\",,,,,32,;",
        "  Assem103 = \"Bad\",\"\",,,,,x,Param2;",
        "  Assem104 = \"Huge\",\"\",70000,,,;",
    };
    struct Case {
        const char* size;
        const char* format;
        std::optional<std::int64_t> bytes;
    };
    // The worked member case is 16 + 8 + 32 = 56 bits, which is 7 bytes. A declared assembly size
    // is taken as bytes directly.
    const Case cases[] = {
        {"", "Assem100", 32},            // declared size
        {"", "Assem101", 7},             // members: 16 + 8 + nested 32 bits
        {"4", "Assem100", 4},            // a size field wins
        {"Param2", "Assem101", 32},      // a parameter's default
        {"", "Assem103", std::nullopt},  // a member size that is not a number
        {"", "Assem104", std::nullopt},  // too big for a cell
        {"", "Assem999", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(connectionDirectionSize(c.size, c.format, lines), c.bytes)
            << c.size << " / " << c.format;
    // With both size fields empty, each direction falls back to its format assembly.
    TConnData conn;
    conn.FormatOT = "Assem101";
    conn.FormatTO = "Assem100";
    const ConnectionCellValues v = connectionCellValues(conn, lines);
    EXPECT_EQ(v.numOutput, 7);
    EXPECT_EQ(v.numInput, 32);
}

// Start proposals look only at enabled rows, and an enable text of " y" counts as enabled.
TEST(EdsImport, FillsOnlyEmptyCellsAndProposesStartsAfterEnabledRows) {
    ScanList t;
    // Fills one row's enable, IP, and input and output start/num cells.
    const auto row = [&](int r, const char* enable, const char* startIn, const char* numIn,
                         const char* startOut, const char* numOut) {
        t.setCell(r, kColEnable, enable);
        t.setCell(r, kColIpAddress, "10.0.0." + std::to_string(r));
        t.setCell(r, kColStartInput, startIn);
        t.setCell(r, kColNumInput, numIn);
        t.setCell(r, kColStartOutput, startOut);
        t.setCell(r, kColNumOutput, numOut);
    };
    row(1, "Y", "0", "10", "100", "4");
    row(2, "N", "500", "10", "500", "4");  // disabled: not counted
    row(3, " y", "10", "6", "0", "x");     // a Num that is no number: its output not counted
    t.setCell(4, kColTimePoll, "50");      // typed by the user: kept
    // Worked proposals: input ends at 0+10 in row 1 and 10+6 in row 3, giving Start 16. Output
    // ends at 100+4 in row 1, giving 104, because row 3's Num "x" drops its output and disabled
    // row 2 is ignored.
    fillConnectionCells(t, 4, {.numOutput = 8, .numInput = 16, .timePoll = 10});
    EXPECT_EQ(t.cell(4, kColStartInput), "16");
    EXPECT_EQ(t.cell(4, kColNumInput), "16");
    EXPECT_EQ(t.cell(4, kColStartOutput), "104");
    EXPECT_EQ(t.cell(4, kColNumOutput), "8");
    EXPECT_EQ(t.cell(4, kColTimePoll), "50");

    // Nothing stated: only the Start proposals.
    ScanList empty;
    // With no enabled rows, both Start cells are proposed as 0 and the cells with no stated value
    // stay empty.
    fillConnectionCells(empty, 1, {});
    EXPECT_EQ(empty.cell(1, kColStartInput), "0");
    EXPECT_EQ(empty.cell(1, kColNumInput), "");
    EXPECT_EQ(empty.cell(1, kColTimePoll), "");
}

}  // namespace
}  // namespace quillon::eip
