#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status;
    std::string out;
};

// Runs quillon-cli with the arguments; what it writes to stderr follows its stdout.
CliRun runCli(const std::vector<std::string>& args, const fs::path& workDir) {
    // The shared runner keeps the two streams apart; here standard error is placed after standard
    // output, so messages from both streams are matched in one string.
    const quillon::testing::CliResult r = quillon::testing::runCli(args, workDir);
    return {r.status, r.out + r.err};
}

struct CheckCommand : ::testing::Test {
    fs::path root;
    fs::path project;
    void SetUp() override {
        root = fs::temp_directory_path() /
               (std::string("quillon_cli_check_") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // The space in the project name checks that the name is passed through as a single
        // argument.
        project = root / "PROJECTS" / "Line 1";
        fs::create_directories(project);
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const char* name, const std::string& text) {
        std::ofstream(project / name, std::ios::binary) << text;
    }
    // quillon-cli --root ROOT check NAME (no NAME when empty).
    CliRun check(const std::string& name = "Line 1") {
        std::vector<std::string> args{"--root", root.string(), "check"};
        // An empty name leaves the argument out altogether, which is what makes check("") a usage
        // error.
        if (!name.empty())
            args.push_back(name);
        return runCli(args, root);
    }
};

TEST_F(CheckCommand, ReportsEachFileWithTheWindowsMessage) {
    // With no step file present, not even ParGen.xml, there is nothing to check and the exit
    // status is 0.
    EXPECT_EQ(check().status, 0);  // no step file yet: nothing to check

    write("CAN_Rec_Frames.xml",
          "<Receive_Frames><row Enable=\"Y\" COBID=\"1\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\"/>"
          "<row Enable=\"Y\" COBID=\"2\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" Byte2=\"1500\"/>"
          "</Receive_Frames><!--SW_VERSION = 1.000-->");
    write("CAN_Send_Frames.xml",
          "<Transmit_Frames><row COBID=\"1\" Dim=\"8\" OnTimer=\"N\" Time=\"abc\"/>"
          "</Transmit_Frames>");
    CliRun r = check();
    EXPECT_EQ(r.status, 1);
    // The report lists the ParGen.xml warning first, then each file. Row 2 of the receive frames
    // fails on Byte2 = 1500. The send file reports OK although its Time is "abc"; the test expects
    // this while OnTimer is "N".
    EXPECT_EQ(r.out,
              "ParGen.xml: warning: settings never saved; the defaults would be used\n"
              "CAN_Rec_Frames.xml: Error row 2!! Byte2 must be between 0 and 1499 or None\n"
              "CAN_Send_Frames.xml: OK\n");

    write("CAN_Rec_Frames.xml", "<Receive_Frames>\n<row COBID=\"1\">\n</Receive_Frames>");
    r = check();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("CAN_Rec_Frames.xml: "), std::string::npos);
    EXPECT_NE(r.out.find("line 3"), std::string::npos);
}

TEST_F(CheckCommand, RowsBelowAnEmptyKeyRowAreReported) {
    // Hand-edited: an enabled row without IP address between two connections.
    write("EtherNetIP_Master_Rules.xml",
          "<EtherNetIP_Master_Access>"
          "<row Enable=\"Y\" IP_Address=\"10.0.0.2\" Start_Input=\"0\" Num_Input=\"4\" "
          "Start_Output=\"0\" Num_Output=\"4\" Time_Poll=\"100\"/>"
          "<row Enable=\"Y\" IP_Address=\"\"/>"
          "<row Enable=\"Y\" IP_Address=\"10.0.0.3\" Start_Input=\"4\" Num_Input=\"4\" "
          "Start_Output=\"4\" Num_Output=\"4\" Time_Poll=\"100\"/>"
          "</EtherNetIP_Master_Access>");
    const CliRun r = check();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("EtherNetIP_Master_Rules.xml: Row 2 has no IP Address while row 3 below "
                         "it holds data"),
              std::string::npos)
        << r.out;
}

TEST_F(CheckCommand, RefusesMissingConfigurationsAndBadUsage) {
    // An unknown name and ".." are both refused with status 1. A missing name is a usage error
    // with status 2.
    EXPECT_EQ(check("Nowhere").status, 1);
    EXPECT_EQ(check("..").status, 1);
    EXPECT_EQ(check("").status, 2);
}

}  // namespace
