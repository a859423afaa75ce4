/*
 * Tests the scan list checks: the byte-list parsers for the electronic key and data segment,
 * Controllo_dati's row-by-row messages, the input and output byte totals, and computeIoAreas,
 * which maps each enabled row's input and output ranges. Every test starts from rows filled by
 * fillGoodRow, so one changed cell decides the outcome. check() runs Controllo_dati with an empty
 * text table and returns the first error message or "OK", so each case shows which check fires
 * first. Rows are numbered from 1. Both the checks and the I/O map skip disabled rows and stop at
 * the first enabled row without an IP address.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/eip/io_areas.h"
#include "core/eip/scan_list.h"
#include "core/eip/scan_list_checks.h"

namespace quillon::eip {
namespace {

// A complete enabled row that passes every check.
void fillGoodRow(ScanList& t, int row, const char* numIn = "10", const char* numOut = "4") {
    t.setCell(row, kColEnable, "Y");
    t.setCell(row, kColIpAddress, "192.168.1.10");
    t.setCell(row, kColStartInput, "0");
    // The counts default to 10 input and 4 output bytes; callers pass other counts to drive the
    // totals check.
    t.setCell(row, kColNumInput, numIn);
    t.setCell(row, kColStartOutput, "0");
    t.setCell(row, kColNumOutput, numOut);
    t.setCell(row, kColTimePoll, "100");
    t.setCell(row, kColInstanceTO, "1");
    t.setCell(row, kColConnPointTO, "100");
    t.setCell(row, kColInstanceOT, "1");
    t.setCell(row, kColConnPointOT, "101");
    t.setCell(row, kColDimHeaderTO, "Default");
    t.setCell(row, kColDimHeaderOT, "4");
}

// Returns the message of the error Controllo_dati reports, or OK when it reports none.
std::string check(const ScanList& t) {
    const text::TextTable texts;
    const auto e = Controllo_dati(t, texts);
    return e ? e->message : std::string("OK");
}

TEST(ScanListByteLists, KeyAndDataSegment) {
    struct Case {
        const char* text;
        int key;
        int segment;
    };
    // The same text goes to both parsers. The key needs exactly 8 bytes and the segment any count
    // up to 510; both accept a trailing comma, blanks around items and $-prefixed hex. 0x100 is
    // one above a byte, and an empty item, a lone comma, a minus sign or two values split only by
    // a blank each count as a wrong byte.
    const Case cases[] = {
        {"0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01", kByteListOk, kByteListOk},
        {"0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01,", kByteListOk, kByteListOk},
        {"1,2,3,4,5,6,7", kByteListWrongCount, kByteListOk},
        {"0x100", kByteListWrongByte, kByteListWrongByte},
        {"0x01,,0x02", kByteListWrongByte, kByteListWrongByte},
        {" 1 , 2 ,3,4,5,6,7, $FF", kByteListOk, kByteListOk},
        {"-1", kByteListWrongByte, kByteListWrongByte},
        {",", kByteListWrongByte, kByteListWrongByte},
        {"1 2", kByteListWrongByte, kByteListWrongByte},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckBytesElectronicKey(c.text), c.key) << c.text;
        EXPECT_EQ(CheckBytesDataSegment(c.text), c.segment) << c.text;
    }
    // 510 items each followed by a comma is the segment's limit, and one more byte gives a wrong
    // count.
    std::string seg510;
    for (int i = 0; i < 510; ++i)
        seg510 += "0x00,";
    EXPECT_EQ(CheckBytesDataSegment(seg510), kByteListOk);
    EXPECT_EQ(CheckBytesDataSegment(seg510 + "0x01"), kByteListWrongCount);
}

TEST(ScanListChecks, RowMessagesInOrder) {
    struct Case {
        int column;
        const char* text;
        const char* expected;  // "OK" or the message
    };
    // Each case changes one cell of row 1. Start Input " 5" passes but "5 " does not, and
    // Dimension Header T > O also takes Default in any letter case with blanks around it.
    const Case cases[] = {
        {kColStartInput, "5 ", "Error row 1!! Start Input must be major or equal to 0"},
        {kColStartInput, " 5", "OK"},
        {kColStartInput, "65536", "Error row 1!! Start Input must be major or equal to 0"},
        {kColIpAddress, "192.168.0.300",
         "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {kColNumInput, "-1", "Error row 1!! Num Input must be major or equal to 0"},
        {kColStartOutput, "x", "Error row 1!! Start Output must be major or equal to 0"},
        {kColNumOutput, "", "Error row 1!! Num Output must be major or equal to 0"},
        {kColTimePoll, "0", "Error row 1!! Poll Time must be between 1 and 100000000"},
        {kColTimePoll, "100000000", "OK"},
        {kColInstanceTO, "65536",
         "Error row 1!! Instance T > O must be between 0 and 65535. Default Value 1"},
        {kColConnPointTO, "",
         "Error row 1!! Connection Point T > O must be between 0 and 65535. Default Value 100"},
        {kColInstanceOT, "a",
         "Error row 1!! Instance O > T must be between 0 and 65535. Default Value 1"},
        {kColConnPointOT, "-2",
         "Error row 1!! Connection Point O > T must be between 0 and 65535. Default Value 101"},
        {kColDimHeaderTO, "default", "OK"},
        {kColDimHeaderTO, " DEFAULT ", "OK"},
        {kColDimHeaderTO, "8",
         "Error row 1!! Dimension Header T > O must be between 0 and 7. Default Value 0"},
        {kColDimHeaderOT, "",
         "Error row 1!! Dimension Header O > T must be between 0 and 7. Default Value 4"},
    };
    // A fresh table per case keeps an earlier change from masking the one under test.
    for (const auto& c : cases) {
        ScanList t;
        fillGoodRow(t, 1);
        t.setCell(1, c.column, c.text);
        EXPECT_EQ(check(t), c.expected) << c.column << " '" << c.text << "'";
    }
}

TEST(ScanListChecks, KeyAndSegmentOnlyWhenTicked) {
    ScanList t;
    fillGoodRow(t, 1);
    // With both enable boxes clear, the key and segment text is not checked at all.
    t.setCell(1, kColElectronicKey, "junk");
    t.setCell(1, kColDataSegment, "0x01,,0x02");
    EXPECT_EQ(check(t), "OK");  // boxes clear: saved as typed
    // A lower-case y ticks the box.
    t.setCell(1, kColEnableKey, "y");
    EXPECT_EQ(check(t),
              "Error row 1!! Eletronic Key one or more bytes are wrong. Bytes must "
              "have a value between 0 and 255");
    // Blanks alone read as no bytes, so the count message fires rather than the byte one.
    t.setCell(1, kColElectronicKey, "  ");
    EXPECT_EQ(check(t), "Error row 1!! Eletronic Key must contain 8 bytes");
    t.setCell(1, kColElectronicKey, "1,2,3,4,5,6,7");
    EXPECT_EQ(check(t), "Error row 1!! Eletronic Key must contain 8 bytes");
    // A valid key with a trailing comma, so the next error can only come from the segment.
    t.setCell(1, kColElectronicKey, "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01,");
    t.setCell(1, kColEnableDataSegment, "Y");
    EXPECT_EQ(check(t),
              "Error row 1!! Data Segment one or more bytes are wrong. Bytes must "
              "have a value between 0 and 255");
    t.setCell(1, kColDataSegment, "");
    EXPECT_EQ(check(t), "Error row 1!! Data Segment must contain at least one byte");
    // 511 items exceed the 510-byte limit.
    std::string seg;
    for (int i = 0; i < 511; ++i)
        seg += "0x01,";
    t.setCell(1, kColDataSegment, seg);
    EXPECT_EQ(check(t), "Error row 1!! Data Segment must at max 510 bytes");
}

TEST(ScanListChecks, VisitAndTotals) {
    ScanList t;
    fillGoodRow(t, 1, "1000");
    fillGoodRow(t, 2, "439");
    // Totals sum over rows: 1000 + 439 is 1439, one over 1438, while 1000 + 438 passes.
    EXPECT_EQ(check(t), "Error!! The Total Number of Input Bytes must be between 0 and 1438");
    t.setCell(2, kColNumInput, "438");
    EXPECT_EQ(check(t), "OK");
    // 1439 output bytes in one row already exceed the limit, whatever row 2 adds.
    t.setCell(1, kColNumOutput, "1439");
    EXPECT_EQ(check(t), "Error!! The Total Number of Output Bytes must be between 0 and 1438");

    // A disabled row is skipped, even when broken; the first enabled row without an IP ends
    // the visit, so the rows below it are not checked.
    ScanList u;
    fillGoodRow(u, 1);
    // Row 2 is disabled, so its bad Start Input is never reported.
    u.setCell(2, kColEnable, "N");
    u.setCell(2, kColStartInput, "bad");
    fillGoodRow(u, 3);
    u.setCell(3, kColTimePoll, "0");
    // Row 3 is enabled and has an IP address, so its poll time is checked.
    EXPECT_EQ(check(u), "Error row 3!! Poll Time must be between 1 and 100000000");
    // With row 3's IP blank the visit stops there, so neither row 3's nor row 4's zero poll time
    // is reported.
    u.setCell(3, kColIpAddress, " ");
    fillGoodRow(u, 4);
    u.setCell(4, kColTimePoll, "0");
    EXPECT_EQ(check(u), "OK");
}

TEST(ScanListIoAreas, OverlapsAndOverruns) {
    ScanList t;
    fillGoodRow(t, 1, "10", "4");  // in 0..9, out 0..3
    fillGoodRow(t, 2, "10", "4");
    t.setCell(2, kColStartInput, "10");  // in 10..19: touches, no overlap
    fillGoodRow(t, 3, "5");
    t.setCell(3, kColStartInput, "15");  // in 15..19: overlaps row 2
    t.setCell(3, kColStartOutput, "1436");
    t.setCell(3, kColNumOutput, "4");  // out 1436..1439: runs past the end
    fillGoodRow(t, 4);
    t.setCell(4, kColEnable, "N");  // disabled: not drawn
    fillGoodRow(t, 6);              // below the gap at row 5: not stored, not drawn
    // computeIoAreas reads cells through a callback rather than taking the table itself.
    const ScanCellReader cell = [&](int r, int c) -> std::string_view { return t.cell(r, c); };
    const IoAreas a = computeIoAreas(cell);
    // There are three ranges, for rows 1 to 3: row 4 is disabled and row 6 lies past the empty row
    // 5.
    ASSERT_EQ(a.input.ranges.size(), 3u);
    EXPECT_TRUE(a.input.ranges[0].overlapsWith.empty());
    // overlapsWith holds row numbers. Rows 2 (10..19) and 3 (15..19) share 15..19, while rows 1
    // and 2 only touch at 9 and 10.
    EXPECT_EQ(a.input.ranges[1].overlapsWith, std::vector<int>{3});
    EXPECT_EQ(a.input.ranges[2].overlapsWith, std::vector<int>{2});
    EXPECT_FALSE(a.input.ranges[2].overruns);
    ASSERT_EQ(a.output.ranges.size(), 3u);
    // The outputs of rows 1 and 2 both cover 0..3, so they overlap; the list index is one less
    // than the row number.
    EXPECT_EQ(a.output.ranges[0].overlapsWith, std::vector<int>{2});
    // Row 3's output 1436..1439 ends past the last byte, yet it overlaps nothing.
    EXPECT_TRUE(a.output.ranges[2].overruns);
    EXPECT_TRUE(a.output.ranges[2].overlapsWith.empty());
}

}  // namespace
}  // namespace quillon::eip

namespace quillon::eip {
namespace {

// The check and the I/O map read Enable as the image compiler does (blanks around it and
// letter case ignored), so no row reaches the image unchecked.
TEST(ScanListEnable, ReadAsTheCompilerReadsIt) {
    // Each spelling of Enable must make the check reject the bad Start Input, and must make the
    // I/O map draw the row once the value is fixed.
    for (const char* enable : {" Y", "y ", " y "}) {
        ScanList t;
        fillGoodRow(t, 1);
        t.setCell(1, kColEnable, enable);
        t.setCell(1, kColStartInput, "-5");
        EXPECT_NE(check(t), "OK") << '"' << enable << '"';
        t.setCell(1, kColStartInput, "0");
        EXPECT_EQ(
            computeIoAreas([&](int r, int c) -> std::string_view { return t.cell(r, c); }, 1438)
                .input.ranges.size(),
            1u)
            << '"' << enable << '"';
    }
}

}  // namespace
}  // namespace quillon::eip
