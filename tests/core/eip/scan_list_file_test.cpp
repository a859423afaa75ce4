/*
 * Tests loading and saving the scan list XML file. Each row is a row element with one attribute
 * per column, and a row may carry a TargetCong subtree with its ParamObjects. Each fixture test
 * works in its own temporary folder named after the test, emptied before and removed after, and
 * file() names the scan list inside it. Loading replaces the whole table, including rows and
 * target configurations the file does not hold, and a missing file loads as fresh rows rather than
 * failing. Saving returns a Status that is set on failure, and it refuses a gap before a used row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "core/common/xml_file.h"
#include "core/eip/scan_list.h"

namespace fs = std::filesystem;

namespace quillon::eip {
namespace {

// QUILLON_FIXTURES must be defined as the test data folder when this file is built.
const fs::path kFixtures = fs::path(QUILLON_FIXTURES) / "scanlist";

class ScanListFile : public ::testing::Test {
  protected:
    // Naming the folder after the current test keeps tests from sharing files, and clearing it
    // first drops leftovers from a run that stopped early.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("scanlist_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path file() const { return m_dir / kScanListFileName; }
    fs::path m_dir;
};

// Built to stress the writer: a file name with quotes, an ampersand and angle brackets, 64-bit
// integer limits, reals that only survive when written in full precision, and a padding member.
TTargetConfig sampleConfig() {
    TTargetConfig c;
    c.FileName = "/eds/a \"b\" & <c>.eds";
    c.Size = "12";
    c.Format = "Assem150";
    c.AO_Name = "Config";
    c.AO_SizeBit = "0x60";
    TTC_ParamObj i;
    i.BitSize = "16";
    i.ParamName = "Param1";
    i.Name = "Mode";
    i.DataSizeByte = 2;
    i.DataType = 199;
    i.Min = std::numeric_limits<std::int64_t>::min();
    i.Max = std::numeric_limits<std::int64_t>::max();
    i.Default = 1;
    i.Value = 2;
    i.Enum = true;
    i.ListEnum = {{1, "Off"}, {2, "On, fast"}};
    i.EnumString = {"Off", "On, fast"};
    TTC_ParamObj r;
    r.BitSize = "64";
    r.ParamName = "Param2";
    r.Name = "Gain";
    r.DataSizeByte = 8;
    r.DataType = kDataTypeLReal;
    r.MinReal = -1e-300;
    r.MaxReal = 1e300;
    r.DefaultReal = 0.1;
    r.ValueReal = 2.0 / 3.0;
    TTC_ParamObj pad;
    pad.BitSize = "16";
    pad.DataSizeByte = 2;
    pad.Empty = true;
    c.ListParamObject = {i, r, pad};
    return c;
}

TEST_F(ScanListFile, RoundTripWithTargetConfiguration) {
    ScanList t;
    // Blanks around cell text are kept through save and load, as the column-by-column comparison
    // below shows.
    t.setCell(1, kColIpAddress, " 10.0.0.2 ");
    t.setCell(1, kColDimHeaderTO, " default ");
    t.setCell(1, kColMnemonic, "Pump \"A\" <1>");
    t.targetConf(1) = sampleConfig();
    t.setCell(2, kColEnable, "N");
    t.setCell(2, kColIpAddress, "10.0.0.3");
    t.setCell(4, kColIpAddress, "10.0.0.5");  // below the gap at row 3: refused
    t.targetConf(4) = sampleConfig();
    // The save is refused, and the message names both rows of the gap.
    const common::Status refused = saveScanList(file(), t);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->message.find("Row 3 has no IP Address while row 4"), std::string::npos)
        << refused->message;
    // Once row 4 is cleared, the save succeeds.
    t.clearRow(4);
    ASSERT_FALSE(saveScanList(file(), t));

    ScanList u;
    // The stale row 7 text and row 9 configuration must be wiped by the load.
    u.setCell(7, kColMnemonic, "stale");
    u.targetConf(9) = sampleConfig();
    auto load = loadScanList(file(), u);
    ASSERT_TRUE(load.ok()) << load.error().message;
    EXPECT_TRUE(load->fileFound);
    EXPECT_EQ(load->surplusRows, 0);
    for (int c = 1; c < kScanListColumns; ++c) {
        EXPECT_EQ(u.cell(1, c), t.cell(1, c)) << c;
        EXPECT_EQ(u.cell(2, c), t.cell(2, c)) << c;
    }
    EXPECT_EQ(u.cell(4, kColIpAddress), "");
    EXPECT_EQ(u.cell(7, kColMnemonic), "");
    ASSERT_TRUE(u.targetConf(1));
    EXPECT_EQ(*u.targetConf(1), sampleConfig());  // reals read back bit for bit
    EXPECT_FALSE(u.targetConf(2));
    EXPECT_FALSE(u.targetConf(4));
    EXPECT_FALSE(u.targetConf(9));

    // Saved again, the file is the same byte for byte.
    EXPECT_EQ(scanListToString(u), common::readWholeFile(file()).value());
}

TEST_F(ScanListFile, SubtreeLayout) {
    ScanList t;
    t.setCell(1, kColIpAddress, "10.0.0.2");
    t.targetConf(1) = sampleConfig();
    pugi::xml_document doc;
    // Reads the saved text back with pugixml to check the layout a reader depends on.
    ASSERT_TRUE(doc.load_string(scanListToString(t).c_str()));
    const pugi::xml_node row = common::documentRoot(doc).child("row");
    std::string attrs;
    for (auto a : row.attributes())
        attrs += std::string(a.name()) + " ";
    // The attribute order is fixed, with the row's columns appearing in this order.
    EXPECT_EQ(attrs,
              "Enable IP_Address Start_Input Num_Input Start_Output Num_Output Time_Poll "
              "Instance_T_O Connection_Point_T_O Instance_O_T Connection_Point_O_T "
              "Dim_Header_T_O Dim_Header_O_T EnableElectronicKey ElectronicKey "
              "EnableDataSegment DataSegment ResetData Mnemonic ");
    // The subtree element is named TargetCong, spelled that way in the file.
    const pugi::xml_node p = row.child("TargetCong").child("ParamObjects").child("ParamObject");
    attrs.clear();
    for (auto a : p.attributes())
        attrs += std::string(a.name()) + "=" + a.value() + " ";
    // An integer parameter still writes every real attribute, as 0, and writes Enum as 1; the
    // int64 limits are written in full.
    EXPECT_EQ(attrs,
              "BitSize=16 ParamName=Param1 Name=Mode DataSizeByte=2 DataType=199 "
              "Min=-9223372036854775808 Max=9223372036854775807 Default=1 Value=2 MinReal=0 "
              "MaxReal=0 DefaultReal=0 ValueReal=0 Enum=1 ");
    const pugi::xml_node real = p.next_sibling();
    // Reals are written in a form that reads back to the same double: 0.1 stays short and 2/3
    // takes 16 digits.
    EXPECT_STREQ(real.attribute("DefaultReal").value(), "0.1");
    EXPECT_STREQ(real.attribute("ValueReal").value(), "0.6666666666666666");
    // EnumList is present also without entries.
    EXPECT_TRUE(real.child("EnumList"));
    EXPECT_FALSE(real.child("EnumList").first_child());
}

TEST_F(ScanListFile, MissingAttributesAndSubtrees) {
    ScanList t;
    auto load = loadScanList(kFixtures / "EtherNetIP_Master_Rules.xml", t);
    ASSERT_TRUE(load.ok()) << load.error().message;
    // Row 2 holds only IP_Address and Mnemonic: the read defaults.
    EXPECT_EQ(t.cell(2, kColEnable), "N");
    EXPECT_EQ(t.cell(2, kColStartInput), "");
    EXPECT_EQ(t.cell(2, kColDimHeaderTO), "Default");
    EXPECT_EQ(t.cell(2, kColDimHeaderOT), "Default");
    EXPECT_EQ(t.cell(2, kColEnableKey), "N");
    EXPECT_EQ(t.cell(2, kColEnableDataSegment), "N");
    EXPECT_EQ(t.cell(2, kColResetData), "N");
    EXPECT_FALSE(t.targetConf(2));
    // Rows not in the file are fresh.
    EXPECT_EQ(t.cell(3, kColEnable), "Y");
    EXPECT_EQ(t.cell(3, kColDimHeaderTO), "");

    ASSERT_TRUE(t.targetConf(1));
    const TTargetConfig& c = *t.targetConf(1);
    ASSERT_EQ(c.ListParamObject.size(), 2u);
    EXPECT_EQ(c.ListParamObject[0].Value, 300);
    EXPECT_DOUBLE_EQ(c.ListParamObject[1].MinReal, 0.5);  // "," accepted
    EXPECT_DOUBLE_EQ(c.ListParamObject[1].MaxReal, 10.5);
    // The fixture's Data Segment equals the byte text built from row 1's parameters.
    EXPECT_EQ(c.GetConfigStrData(), t.cell(1, kColDataSegment));

    // A bare TargetCong: a configuration without parameters; a bare ParamObject: zeros.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<TargetCong><ParamObjects><ParamObject Enum='yes' ValueReal='x'/></ParamObjects>"
        "</TargetCong>"));
    // Enum='yes' and ValueReal='x' are not numbers, so both read as zero; with no ParamName, the
    // member counts as padding.
    const TTargetConfig bare = readTargetConfig(doc.first_child());
    ASSERT_EQ(bare.ListParamObject.size(), 1u);
    TTC_ParamObj zero;
    zero.Empty = true;  // no ParamName: a padding member
    EXPECT_EQ(bare.ListParamObject[0], zero);
    // A TargetCong with no ParamObjects child gives a configuration without parameters.
    ASSERT_TRUE(doc.load_string("<TargetCong Size='4'/>"));
    EXPECT_TRUE(readTargetConfig(doc.first_child()).ListParamObject.empty());
}

TEST_F(ScanListFile, AtMostTenRowsWithNotice) {
    ScanList t;
    auto load = loadScanList(kFixtures / "twelve_rows.xml", t);
    ASSERT_TRUE(load.ok());
    // Only ten rows are kept; the two extra ones are counted, and the notice names the file.
    EXPECT_EQ(load->surplusRows, 2);
    EXPECT_NE(load->notice.find("twelve_rows.xml"), std::string::npos);
    EXPECT_EQ(t.cell(10, kColIpAddress), "10.0.1.10");
}

TEST_F(ScanListFile, BrokenAndMissingFiles) {
    ScanList t;
    t.setCell(1, kColIpAddress, "1.2.3.4");
    // A missing file is not an error: fileFound is false and the table is reset to fresh rows,
    // which wipes row 1's IP.
    auto none = loadScanList(file(), t);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->fileFound);
    EXPECT_EQ(t.cell(1, kColIpAddress), "");
    EXPECT_EQ(t.cell(1, kColEnable), "Y");

    // Truncated XML fails, and the message names the scan list file.
    std::ofstream(file()) << "<EtherNetIP_Master_Access><row IP_Address='1'>";
    auto bad = loadScanList(file(), t);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find(kScanListFileName), std::string::npos);

    // An empty table saves an empty root.
    ScanList empty;
    EXPECT_EQ(scanListToString(empty).find("<row"), std::string::npos);
}

TEST(ScanListReals, TextForms) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Both point and comma are decimal separators, and blanks around the number are trimmed. A
    // thousands separator and a lone sign are refused.
    const Case cases[] = {
        {"2.5", 2.5},       {"2,5", 2.5},       {" -0,25 ", -0.25},        {"+3", 3.0},
        {"1e3", 1e3},       {"", std::nullopt}, {"1.000,5", std::nullopt}, {"abc", std::nullopt},
        {"+", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(parseRealText(c.text), c.value) << c.text;
    // formatRealText must keep enough digits for each value to read back unchanged, including a
    // subnormal and the largest float.
    for (double v : {0.0, -0.0, 0.1, 1.0 / 3.0, 1e-310, 3.4028234663852886e38, 123456789.125})
        EXPECT_EQ(parseRealText(formatRealText(v)), v) << formatRealText(v);
    // An exact value prints without trailing zeros.
    EXPECT_EQ(formatRealText(10.5), "10.5");
}

}  // namespace
}  // namespace quillon::eip
