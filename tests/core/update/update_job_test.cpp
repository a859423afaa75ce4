/*
 * Tests the update-job code in four areas. The XML job file written for each update mode and boot
 * layout is compared with a golden file. Saving replaces the job file in a given folder. Missing
 * input files are reported with guidance. The serial-port argument text is built per mode and
 * read-back flag. Golden files live under the fixtures folder and can be regenerated through an
 * environment variable; the comparison rewrites path separators so one golden serves Windows
 * builds too.
 */
#include "core/update/update_job.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"

namespace quillon::update {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(QUILLON_FIXTURES) / "update";

// Every job shares the same address and folders and varies only mode and read-back, so each golden
// file differs only by what those two inputs select.
UpdateJob job(int mode, bool readBack) {
    return UpdateJob{"192.168.1.010", mode, readBack, "/opt/quillon/MASTER",
                     "/opt/quillon/PROJECTS/Plant A"};
}

// The golden file as this system writes it: the paths in Ope_FileName are the one thing that
// differs on Windows, where they have backslashes.
std::string golden(const std::string& name) {
    // A missing or unreadable golden is reported as a failure but yields an empty string, so the
    // comparison still runs and shows the actual output.
    auto text = common::readWholeFile(kGolden / name);
    EXPECT_TRUE(text.ok()) << name;
    std::string out = text.ok() ? *text : std::string();
#ifdef _WIN32
    const std::string open = "<Ope_FileName>", close = "</Ope_FileName>";
    // Rewrites slashes only between each opening tag and its closing tag, so paths elsewhere keep
    // forward slashes. The search resumes one past the last opening tag found, so every occurrence
    // is converted.
    for (std::size_t at = out.find(open); at != std::string::npos; at = out.find(open, at + 1)) {
        const std::size_t end = out.find(close, at);
        for (std::size_t i = at + open.size(); i < end; ++i)
            if (out[i] == '/')
                out[i] = '\\';
    }
#endif
    return out;
}

// Set QUILLON_UPDATE_GOLDEN=1 to rewrite the golden files after a deliberate change.
void compareOrUpdate(const std::string& actual, const std::string& name) {
    // When the variable is set, the golden is written before it is read back, so the comparison
    // passes by construction. The stream is binary, so line endings are stored exactly as
    // produced.
    if (std::getenv("QUILLON_UPDATE_GOLDEN")) {
        fs::create_directories(kGolden);
        std::ofstream(kGolden / name, std::ios::binary) << actual;
    }
    EXPECT_EQ(actual, golden(name));
}

TEST(UpdateJob, JobFileOfEachModeMatchesItsGolden) {
    struct Case {
        int mode;
        bool readBack;
        const char* golden;
    };
    for (const Case& c : {Case{kModeFirmwareAndConfiguration, true, "job_fw_cfg.xml"},
                          Case{kModeFirmware, true, "job_fw.xml"},
                          Case{kModeConfiguration, false, "job_cfg_no_read_back.xml"}}) {
        SCOPED_TRACE(c.golden);
        pugi::xml_document doc;
        Compile_XML_Parameter(job(c.mode, c.readBack), doc);
        compareOrUpdate(common::xmlToString(doc), c.golden);
    }
}

TEST(UpdateJob, NewBootLayoutMatchesItsGolden) {
    for (const auto& [mode, name] :
         {std::pair{kModeFirmwareAndConfiguration, "job_new_boot_fw_cfg.xml"},
          std::pair{kModeFirmware, "job_new_boot_fw.xml"}}) {
        SCOPED_TRACE(name);
        pugi::xml_document doc;
        Compile_XML_Parameter_New_Boot(job(mode, true), doc);
        compareOrUpdate(common::xmlToString(doc), name);
    }
}

TEST(UpdateJob, SaveReplacesTheJobFileBesideTheProgram) {
    const fs::path dir = fs::temp_directory_path() / "quillon_update_job";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "Ethernet_Update.xml") << "old";
    // The save must overwrite the stale "old" file and return the full path of the job file. The
    // content written equals the configuration-mode golden.
    auto saved = Save_Update_Job(dir, job(kModeConfiguration, false));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(*saved, dir / "Ethernet_Update.xml");
    EXPECT_EQ(*common::readWholeFile(*saved), golden("job_cfg_no_read_back.xml"));
    // A target folder that does not exist makes the save fail; the folder is not created.
    EXPECT_FALSE(Save_Update_Job(dir / "missing", job(0, true)).ok());
    fs::remove_all(dir);
}

// What the update needs and is not there: the firmware only when the mode writes it, the
// image only in the job's list (the window compiles it first), the updater always.
TEST(UpdateJob, MissingFilesAreNamedWithWhereTheyBelong) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillon_update_missing_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "MASTER");
    fs::create_directories(dir / "PROJECTS" / "P" / "bin");
    const UpdateJob both{"10.0.0.9", kModeFirmwareAndConfiguration, true, dir / "MASTER",
                         dir / "PROJECTS" / "P"};
    const fs::path firmware = dir / "MASTER" / "Sim31413.sim";
    const fs::path image = dir / "PROJECTS" / "P" / "bin" / "bank.bin";
    const fs::path updater = dir / "Ethernet_Update";
    EXPECT_EQ(jobInputFiles(both), (std::vector<fs::path>{firmware, image}));
    EXPECT_EQ(missingJobInputFiles(both), (std::vector<fs::path>{firmware, image}));

    const text::TextTable& texts = text::englishTexts();
    // The message is built from the English table and checked to the character. It lists the
    // firmware and then the updater, each with " does not exist". It adds folder hints taken from
    // the job's MASTER folder and from the updater's parent folder.
    EXPECT_EQ(missingUpdateFilesMessage(both, updater, texts),
              "The update cannot start. Missing:\n- " + firmware.string() + " does not exist\n- " +
                  updater.string() +
                  " does not exist\nThe firmware file belongs in the MASTER folder (" +
                  (dir / "MASTER").string() + ") and the updater program in the program folder (" +
                  dir.string() + "): install the program again, or copy the missing files there.");
    UpdateJob cfg = both;
    cfg.mode = kModeConfiguration;
    // In configuration mode the firmware is not needed, so only the image is missing. Once the
    // updater exists, the message is nullopt for this mode although the image is still absent,
    // while the combined mode still reports the firmware.
    EXPECT_EQ(missingJobInputFiles(cfg), std::vector<fs::path>{image});
    std::ofstream(updater) << "x";
    EXPECT_EQ(missingUpdateFilesMessage(cfg, updater, texts), std::nullopt);
    EXPECT_NE(missingUpdateFilesMessage(both, updater, texts), std::nullopt);
    std::ofstream(firmware) << "x";
    std::ofstream(image) << "x";
    EXPECT_EQ(missingUpdateFilesMessage(both, updater, texts), std::nullopt);
    EXPECT_TRUE(missingJobInputFiles(both).empty());
    fs::remove_all(dir);
}

TEST(UpdateJob, SerialArgumentText) {
    struct Case {
        int mode;
        bool readBack;
        const char* text;
    };
    for (const Case& c :
         {Case{0, true, "\\\\.\\COM3 FW FR PW PR "}, Case{0, false, "\\\\.\\COM3 FW NO PW NO "},
          Case{1, true, "\\\\.\\COM3 FW FR NO NO "}, Case{1, false, "\\\\.\\COM3 FW NO NO NO "},
          Case{2, true, "\\\\.\\COM3 NO NO PW PR "}, Case{2, false, "\\\\.\\COM3 NO NO PW NO "}})
        EXPECT_EQ(serialArgumentText("COM3", c.mode, c.readBack), c.text);
}

}  // namespace
}  // namespace quillon::update
