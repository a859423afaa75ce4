#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status;
    std::string out;
};

// Runs quillon-cli with the arguments (quoted for the shell); stderr goes to the same pipe.
CliRun runCli(const std::string& args) {
    const std::string command = std::string("'") + QUILLON_CLI + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    CliRun r{-1, {}};
    if (!pipe)
        return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    const int st = pclose(pipe);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

struct CheckCommand : ::testing::Test {
    fs::path root;
    fs::path project;
    void SetUp() override {
        root = fs::temp_directory_path() /
               (std::string("quillon_cli_check_") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        project = root / "PROJECTS" / "Line 1";
        fs::create_directories(project);
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const char* name, const std::string& text) {
        std::ofstream(project / name, std::ios::binary) << text;
    }
    CliRun check(const std::string& name = "'Line 1'") {
        return runCli("--root '" + root.string() + "' check " + name);
    }
};

TEST_F(CheckCommand, ReportsEachFileWithTheWindowsMessage) {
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
    EXPECT_EQ(r.out,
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
    EXPECT_EQ(check("Nowhere").status, 1);
    EXPECT_EQ(check("..").status, 1);
    EXPECT_EQ(check("").status, 2);
}

}  // namespace
