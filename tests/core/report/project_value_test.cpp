#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/temp_dir.h"
#include "core/eip/scan_list.h"
#include "core/generators/bacnet_ede.h"
#include "core/generators/canopen_eds.h"
#include "core/generators/gsd_writer.h"
#include "core/generators/gsdml_writer.h"
#include "core/generators/snmp_mib_writer.h"
#include "core/image/bank_image.h"
#include "core/params/panel_values.h"
#include "core/params/pargen_file.h"
#include "core/project/project.h"
#include "core/registry/project_checks.h"
#include "core/registry/project_file_registry.h"
#include "core/report/config_report.h"
#include "core/text/text_table.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

template <class T>
std::string shown(const common::Result<T>& r, std::string (*text)(const T&)) {
    return r ? text(*r) : "error: " + r.error().message;
}

// Everything the steps of one command make from a configuration: the image, each generator's
// file, the checks and the report.
std::vector<std::string> everyOutput(const project::AppState& state,
                                     const project::Project& project) {
    const text::TextTable& texts = text::englishTexts();
    std::vector<std::string> out;
    out.push_back(shown<std::vector<std::uint8_t>>(
        image::Build_Bank_Image(project, texts),
        [](const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }));
    out.push_back(shown<generators::GsdInputs>(generators::gatherGsdInputs(project, texts),
                                               &generators::buildGsdDocument));
    out.push_back(shown<generators::GsdmlInputs>(generators::gatherGsdmlInputs(project),
                                                 &generators::buildGsdmlDocument));
    out.push_back(shown<generators::MibInputs>(generators::gatherMibInputs(project),
                                               &generators::buildMibModule));
    out.push_back(shown<std::string>(
        generators::BACnet_EDE_Text({project, "Plant1"}, generators::EdeTime{}, texts),
        [](const std::string& s) { return s; }));
    const auto eds = generators::gatherCanopenEdsInputs(project, texts);
    out.push_back(eds ? generators::buildCanopenEds(*eds, generators::CanopenEdsTime{})
                      : eds.error().message);
    for (const registry::FileCheckLine& l :
         registry::checkProjectFiles(project, texts, state.variant))
        out.push_back(l.fileName + ": " + l.message);
    out.push_back(buildConfigReport(state, project, texts, report::ReportTime{}).html);
    return out;
}

// A configuration is read once: after Project::load no step goes back to the files, so every
// output stays the same when the files change on disk afterwards.
TEST(ProjectValue, StepsTakeTheValueAndNeverReadTheFilesAgain) {
    const testing::TempDir dir;
    for (const registry::ProjectFileEntry& e : registry::projectFileRegistry())
        dir.write(e.fileName, e.defaultContents());
    dir.write(eip::kScanListFileName,
              "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.2\" "
              "Num_Input=\"8\" Num_Output=\"4\"/></EtherNetIP_Master_Access>");
    project::AppState state;
    state.Name_Project = "Plant1";
    state.Dir_Project = dir.path;

    const project::Project project = project::Project::load(dir.path);
    const std::vector<std::string> before = everyOutput(state, project);

    for (const project::StepFileName& f : project::kStepFiles) {
        const fs::path path = dir.path / f.name;
        const auto time = fs::last_write_time(path);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "<broken";
        fs::last_write_time(path, time);
    }
    const std::vector<std::string> after = everyOutput(state, project);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "output " << i;

    // A new reading sees the broken files, so the comparison above is not vacuous.
    EXPECT_NE(everyOutput(state, project::Project::load(dir.path)), before);
}

// The value keeps what each reader tells apart: an element or attribute that is missing (the
// reader's default) from one that is there and empty; a missing file from a broken one.
TEST(ProjectValue, KeepsMissingAndEmptyApart) {
    const testing::TempDir dir;
    dir.write("ParGen.xml",
              "<Par_Gen><PROFINET_NAME_STA></PROFINET_NAME_STA>"
              "<PROFINET_NB_IN>12</PROFINET_NB_IN></Par_Gen>");
    dir.write(eip::kScanListFileName,
              "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.2\" "
              "Num_Input=\"\"/></EtherNetIP_Master_Access>");
    dir.write("CAN_Rec_Frames.xml", "<Receive_Frames>\n<row");
    const project::Project project = project::Project::load(dir.path);

    const auto parGen = params::storedParGen(project.file(project::StepFile::ParGen));
    ASSERT_TRUE(parGen && *parGen);
    EXPECT_TRUE((*parGen)->holds(&params::ParGen::PROFINET_NAME_STA));
    EXPECT_EQ((*parGen)->values.PROFINET_NAME_STA, "");
    EXPECT_FALSE((*parGen)->holds(&params::ParGen::PROFINET_NB_OUT));
    EXPECT_EQ((*parGen)->values.PROFINET_NB_OUT, "1438");  // the editor's default
    // The GSD reader counts a missing element as 0, the window shows the empty name as empty.
    const auto gsd = generators::gatherGsdInputs(project, text::englishTexts());
    ASSERT_TRUE(gsd) << gsd.error().message;
    EXPECT_EQ(gsd->InLen, 12);
    EXPECT_EQ(gsd->OutLen, 0);
    EXPECT_EQ(params::parGenFor(31413, project.file(project::StepFile::ParGen))->PROFINET_NAME_STA,
              "");
    EXPECT_EQ(params::parGenFor(31413, common::XmlFile{})->PROFINET_NAME_STA, "devicename1");

    const auto rows = eip::storedScanList(project.file(project::StepFile::EtherNetIP_Master_Rules));
    ASSERT_TRUE(rows && *rows);
    ASSERT_EQ((*rows)->size(), 1u);
    EXPECT_EQ((**rows)[0][eip::kColNumInput], std::optional<std::string>(""));
    EXPECT_EQ((**rows)[0][eip::kColNumOutput], std::nullopt);

    const common::XmlFile& trap = project.file(project::StepFile::SNMP_Trap);
    EXPECT_FALSE(trap.exists());
    ASSERT_TRUE(trap.document());
    EXPECT_EQ(*trap.document(), nullptr);
    const common::XmlFile& broken = project.file(project::StepFile::CAN_Rec_Frames);
    EXPECT_TRUE(broken.exists());
    ASSERT_FALSE(broken.document());
    EXPECT_EQ(broken.document().error().message.rfind(broken.path().string() + ", line 2: ", 0), 0u)
        << broken.document().error().message;
    // Only the readers of a broken file fail: the image does not need it.
    EXPECT_TRUE(image::Build_Bank_Image(project));

    // No configuration: every file is missing.
    const project::Project none;
    for (const project::StepFileName& f : project::kStepFiles)
        EXPECT_FALSE(none.file(f.id).exists()) << f.name;
}

}  // namespace
}  // namespace quillon
