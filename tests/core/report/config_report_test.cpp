/*
 * Tests the parts of the configuration report. These are the SHA-256 helper against known digests,
 * the strict reading of report timestamps, the I/O map drawing and its SVG, and the HTML report.
 * The Report fixture builds a project folder with a copied ParGen.xml, and each test writes the
 * scan list and other step files into it. html() then builds the page at a fixed time, so the page
 * text can be searched for exact strings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/image/bank_image.h"
#include "core/project/projects.h"
#include "core/report/config_report.h"
#include "core/report/io_map.h"
#include "core/report/sha256.h"
#include "core/text/text_table.h"

namespace quillon::report {
namespace {

namespace fs = std::filesystem;

// Passes the string's bytes as unsigned bytes; the digest comes back as lowercase hex.
std::string sha(std::string_view text) {
    return sha256Hex({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(Sha256, KnownDigests) {
    // FIPS 180-4 examples, and lengths around the one- and two-block padding boundaries.
    EXPECT_EQ(sha(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // 55 bytes is the longest message whose padding fits one 64-byte block (55+1+8 = 64); 64 bytes
    // forces a second block.
    EXPECT_EQ(sha(std::string(55, 'a')),
              "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(sha(std::string(64, 'a')),
              "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

TEST(ReportTime, ReadsOnlyRealDatesAndTimes) {
    const auto t = parseReportTime("2026-02-28 23:59:07");
    ASSERT_TRUE(t);
    // Reading and formatting round-trip to the same text.
    EXPECT_EQ(reportTimeText(*t), "2026-02-28 23:59:07");
    // Rejected: a day past the end of the month in a non-leap year, hour 24, minute 60, a T
    // separator, missing seconds, a one-digit month, a non-digit and empty text.
    for (const char* bad : {"2026-02-29 10:00:00", "2026-12-13 24:00:00", "2026-12-13 10:60:00",
                            "2026-12-13T10:00:00", "2026-12-13 10:00", "2026-1-13 10:00:00",
                            "2026-12-13 1a:00:00", ""})
        EXPECT_FALSE(parseReportTime(bad)) << bad;
}

TEST(IoMap, WarningsLabelsAndEscaping) {
    eip::IoAreas areas;
    // Taking the first three fields as row, start byte and length: rows 1 (0 to 399) and 2 (300 to
    // 599) overlap, and row 3 (1430, 16 bytes) runs past 1438. The totals are 400+300 = 700 and
    // 16+1 = 17.
    areas.input.ranges = {{1, 0, 400, false, {2}}, {2, 300, 300, false, {1}}};
    areas.output.ranges = {{3, 1430, 16, true, {}}, {4, 0, 1, false, {}}};
    const MapPicture p = drawIoMap(areas);
    auto hasText = [&](const std::string& s) {
        for (const auto& t : p.texts)
            if (t.text == s)
                return true;
        return false;
    };
    EXPECT_TRUE(hasText("Input") && hasText("Output") && hasText("1") && hasText("2"));
    EXPECT_TRUE(hasText("700 / 1438"));
    EXPECT_TRUE(hasText("17 / 1438"));
    EXPECT_FALSE(hasText("4"));  // one byte of 1438: no room for its number
    int warnings = 0;
    for (const auto& r : p.rects)
        warnings += r.fill.r == 235 && r.fillOpacity > 0;
    EXPECT_EQ(warnings, 3);  // both overlapping rows and the one past the end
    const std::string svg = mapSvg(p);
    // rfind at position 0 checks that the SVG begins with the namespaced root element.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find(">700 / 1438</text>"), std::string::npos);
}

// A configuration folder with a scan list written as a user might have left it.
class Report : public ::testing::Test {
  protected:
    // The folder is named after the test, and the project Plant1 is opened before the copy, so the
    // paths in state point into it.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quillon_report_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "PROJECTS" / "Plant1");
        state.Dir_Projects = root / "PROJECTS";
        project::openProject(state, "Plant1");
        fs::copy_file(fs::path(QUILLON_FIXTURES) / "image/root/PROJECTS/Plant1/ParGen.xml",
                      state.filePath(project::StepFile::ParGen));
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // Reloads from disk on each call, so files written between calls are seen.
    project::Project project() const { return project::Project::load(state.Dir_Project, texts); }
    void writeScanList(const std::string& rows) {
        write(state.filePath(project::StepFile::EtherNetIP_Master_Rules),
              "<EtherNetIP_Master_Access>" + rows + "</EtherNetIP_Master_Access>");
    }
    // A fixed report time, so the timestamp shown and the GSDML name built from it can be matched
    // exactly.
    std::string html() {
        return buildConfigReport(state, project(), texts, *parseReportTime("2026-12-13 07:00:00"))
            .html;
    }

    fs::path root;
    project::AppState state;
    text::TextTable texts;
};

// One enabled scan-list row whose Mnemonic, once the XML entities are decoded, is markup; the
// report must show it escaped, not as a tag.
constexpr const char* kRow =
    R"(<row Enable="Y" IP_Address="10.0.0.2" Start_Input="0" Num_Input="10" Start_Output="0" )"
    R"(Num_Output="4" Time_Poll="100" Instance_T_O="150" Connection_Point_T_O="152" )"
    R"(Instance_O_T="150" Connection_Point_O_T="151" Dim_Header_T_O="Default" )"
    R"(Dim_Header_O_T="Default" EnableElectronicKey="N" EnableDataSegment="N" ResetData="N" )"
    R"(Mnemonic="&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;"/>)";

TEST_F(Report, TextsFromFilesAreEscapedAndTheImageIsComparedWithOneCompiledNow) {
    writeScanList(std::string(kRow) +
                  R"(<row Enable="N" IP_Address="10.0.0.3" Mnemonic="spare"/>)");
    // Compiles and stores the image from the current files, so the first page can report it as
    // identical.
    ASSERT_FALSE(image::Save_Bank_File(image::bankFilePath(state.Dir_Project),
                                       *image::Build_Bank_Image(project())));
    std::string page = html();
    EXPECT_NE(page.find("&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("2026-12-13 07:00:00"), std::string::npos);
    EXPECT_NE(page.find("GSDML-V2.31-Korvane-HD31413-20261213.xml"), std::string::npos);
    EXPECT_NE(page.find("spare"), std::string::npos);  // a disabled row is listed too
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("byte-identical"), std::string::npos);
    EXPECT_EQ(page.find("src=\""), std::string::npos);  // nothing outside the file

    // The stored image no longer matches the files; a broken table of another variant is named.
    std::string changed = kRow;
    // Changes the row's input count from 10 to 12; 14 is the length of the replaced attribute
    // text.
    changed.replace(changed.find("Num_Input=\"10\""), 14, "Num_Input=\"12\"");
    writeScanList(changed);
    const fs::path bank = image::bankFilePath(state.Dir_Project);
    // Moves the stored image's time back an hour, so it is older than the rewritten files.
    fs::last_write_time(bank, fs::last_write_time(bank) - std::chrono::hours(1));
    // A truncated CAN file, whose read error the report must name.
    write(state.Dir_Project / "CAN_Rec_Frames.xml", "<Receive_Frames><row");
    page = html();
    EXPECT_NE(page.find("differs from this file"), std::string::npos);
    // Older than the newest of the files (which one: the file times of the system decide).
    EXPECT_NE(page.find("older than "), std::string::npos);
    EXPECT_NE(page.find("CAN_Rec_Frames.xml"), std::string::npos);
    EXPECT_EQ(page.find("byte-identical"), std::string::npos);

    // The PDF's page has a placeholder for the map instead of the SVG.
    const ConfigReport pdfPage =
        buildConfigReport(state, project(), texts, *parseReportTime("2026-12-13 07:00:00"),
                          MapEmbedding::Placeholder);
    // With placeholder embedding there is no inline SVG, only a src reference to kMapPlaceholder.
    EXPECT_EQ(pdfPage.html.find("<svg"), std::string::npos);
    EXPECT_NE(pdfPage.html.find(std::string("src=\"") + kMapPlaceholder + "\""), std::string::npos);
}

TEST_F(Report, ChecksAndTablesOfOtherVariants) {
    // A row that fails the scan list's check, and a CAN table with one frame.
    writeScanList(R"(<row Enable="Y" IP_Address="10.0.0.2" Start_Input="-1" Num_Input="10"/>)");
    write(state.Dir_Project / "CAN_Rec_Frames.xml",
          R"x(<Receive_Frames><row Enable="Y" COBID="0x181" CAN_Type="2.0A (11 bits)" Dim="2" )x"
          R"x(TimeOut="0" Mnemonic="Motor &amp; pump"/></Receive_Frames>)x");
    const std::string page = html();
    EXPECT_NE(page.find("Error row 1"), std::string::npos);
    EXPECT_NE(page.find("Other tables"), std::string::npos);
    EXPECT_NE(page.find("0x181"), std::string::npos);
    EXPECT_NE(page.find("Motor &amp; pump"), std::string::npos);
    // No image was compiled in this test, and the report says so.
    EXPECT_NE(page.find("does not exist: the configuration has not been compiled"),
              std::string::npos);
}

// The Checks table carries what the map flags and what the other steps warn about; the GSDML
// section names the file the GSDML step writes, which depends on its user part.
TEST_F(Report, ChecksListWarningsAndTheGsdmlNameDependsOnTheUserPart) {
    // Row 1 covers input bytes 0 to 9 and row 2 covers bytes 4 to 13, so each overlaps the other.
    writeScanList(
        R"(<row Enable="Y" IP_Address="10.0.0.2" Start_Input="0" Num_Input="10" Time_Poll="100"/>)"
        R"(<row Enable="Y" IP_Address="10.0.0.3" Start_Input="4" Num_Input="10" Time_Poll="100"/>)");
    // A GSDML file with a user part already exists; the report must name it as well as the pattern
    // with a placeholder user part.
    write(state.Dir_Project / "GSDML-V2.31-Korvane-HD31413_line2-20260307.xml", "x");
    std::string page = html();
    // The Checks section is everything before the Communication parameters heading.
    const std::string checks = page.substr(0, page.find("Communication parameters"));
    EXPECT_NE(checks.find("warning: row 1, input bytes 0 to 9 overlap row 2"), std::string::npos)
        << checks;
    EXPECT_NE(checks.find("warning: row 2, input bytes 4 to 13 overlap row 1"), std::string::npos);
    EXPECT_NE(page.find("GSDML-V2.31-Korvane-HD31413_&lt;user part&gt;-20261213.xml"),
              std::string::npos);
    EXPECT_NE(page.find("GSDML-V2.31-Korvane-HD31413_line2-20260307.xml"), std::string::npos);

    // Without ParGen.xml the report warns that the defaults would be used.
    fs::remove(state.filePath(project::StepFile::ParGen));
    page = html();
    EXPECT_NE(page.find("warning: settings never saved; the defaults would be used"),
              std::string::npos);
}

TEST(ReportFormat, ByExtension) {
    // Extensions match regardless of case, and a bare "pdf" has no extension.
    EXPECT_EQ(reportFormatOf("a/b.HTML"), ReportFormat::Html);
    EXPECT_EQ(reportFormatOf("b.pdf"), ReportFormat::Pdf);
    EXPECT_FALSE(reportFormatOf("b.txt"));
    EXPECT_FALSE(reportFormatOf("pdf"));
}

}  // namespace
}  // namespace quillon::report
