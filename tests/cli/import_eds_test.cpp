/*
 * Tests the import-eds command, which fills one row of a configuration's
 * EtherNetIP_Master_Rules.xml from a chosen connection of an EDS file, and the check command that
 * validates the result. The CliScanList fixture gives each test its own root with an empty
 * PROJECTS/Line1 folder. The run method hands that root to runCliWithRoot, and the tests compare
 * the exit status, the output and the file bytes read back by slurp. Order matters inside a test:
 * each successful import takes the next free row, and a refused run must leave the file unchanged
 * byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using quillon::testing::CliResult;
using quillon::testing::runCliWithRoot;

// Reads in binary mode so the comparisons see the exact bytes, line endings included. If the file
// cannot be opened, nothing is copied and the result is an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// m_file names Line1's scan-list file, which does not exist until an import writes it or a test
// writes it by hand.
class CliScanList : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: CTest may run them at the same time.
        m_root = fs::temp_directory_path() /
                 ("quillon_cli_scanlist_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clearing first removes anything an earlier run of the same test left behind, so m_file
        // is absent at the start.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "PROJECTS" / "Line1");
        m_file = m_root / "PROJECTS" / "Line1" / "EtherNetIP_Master_Rules.xml";
    }
    void TearDown() override { fs::remove_all(m_root); }

    CliResult run(const std::string& args) const { return runCliWithRoot(m_root, args); }

    fs::path m_root;
    fs::path m_file;
};

const std::string kAdapter =
    "\"" + (fs::path(QUILLON_FIXTURES) / "scanlist" / "adapter.eds").string() + "\"";

// Connection 1 with every cell given lands in row 1 of the empty file and prints that row number.
// The saved row carries the IP address, the mnemonic, a TargetCong element and the connection's
// data segment.
TEST_F(CliScanList, ImportTwiceThenCheck) {
    const std::string cells =
        " --start-input 0 --num-input 8 --start-output 0 --num-output 4 --time-poll 100";
    auto r = run("import-eds Line1 " + kAdapter +
                 " --connection 1 --ip 10.0.0.2 --mnemonic Valves" + cells);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1\n");
    const std::string file = slurp(m_file);
    EXPECT_NE(file.find("IP_Address=\"10.0.0.2\""), std::string::npos);
    EXPECT_NE(file.find("Mnemonic=\"Valves\""), std::string::npos);
    EXPECT_NE(file.find("<TargetCong"), std::string::npos);
    EXPECT_NE(file.find("DataSegment=\"0x2C,0x01,0x00,0x00,0x80,0x3F,0x01,0x00\""),
              std::string::npos);

    // Without cell options the connection's sizes fill Num Output and Num Input and the Start
    // cells follow row 1; this connection states no RPI, so the enabled row still fails the
    // check that saving runs: nothing is written.
    r = run("import-eds Line1 " + kAdapter + " --connection 2 --ip 10.0.0.3");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error row 2!! Poll Time must be between 1 and 100000000\n");
    // Compared with the bytes saved after the first import, so the failed check must not touch the
    // file.
    EXPECT_EQ(slurp(m_file), file);

    r = run("import-eds Line1 " + kAdapter + " --connection 2 --ip 10.0.0.3 --time-poll 100");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2\n");
    // Start_Input 8 is row 1's Start_Input 0 plus its Num_Input 8, and Start_Output 4 is 0 plus
    // row 1's Num_Output 4. Num_Input 16 and Num_Output 8 are connection 2's own sizes.
    EXPECT_NE(slurp(m_file).find("IP_Address=\"10.0.0.3\" Start_Input=\"8\" Num_Input=\"16\" "
                                 "Start_Output=\"4\" Num_Output=\"8\" Time_Poll=\"100\""),
              std::string::npos)
        << slurp(m_file);
    // ParGen.xml was never written in this root, so check only warns about it and still exits with
    // 0.
    r = run("check Line1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "ParGen.xml: warning: settings never saved; the defaults would be used\n"
              "EtherNetIP_Master_Rules.xml: OK\n");

    // 8 + 8 + 1431 input bytes are refused by the totals check.
    r = run("import-eds Line1 " + kAdapter +
            " --connection 1 --ip 10.0.0.4 --start-input 0 --num-input 1431 --start-output 0 "
            "--num-output 0 --time-poll 10");
    // The message names no row: the limit covers the input bytes of all rows together.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error!! The Total Number of Input Bytes must be between 0 and 1438\n");
}

// The hand-written file holds one disabled row with a non-numeric Start_Input. Every refused
// import below, whatever its cause, must leave these bytes unchanged.
TEST_F(CliScanList, RefusalsLeaveTheFile) {
    std::ofstream(m_file) << "<EtherNetIP_Master_Access>"
                             "<row Enable='N' IP_Address='10.0.0.9' Start_Input='x'/>"
                             "</EtherNetIP_Master_Access>";
    const std::string before = slurp(m_file);
    // A configuration of more bytes than a data segment holds.
    std::ofstream(m_root / "big.eds")
        << "[Params]\n  Param1 = 0,,,0,0xC7,70000,\"Huge\",\"\",\"\",0,1,0;\n"
           "[Assembly]\n  Assem1 = \"Config\",,,0,,,8,Param1;\n"
           "[Connection Manager]\n  Connection1 = 0,0x44640405,,,,,,,,,,Assem1,\"Big\",\"\","
           "\"20 04 24 01 2C 02 2C 03\";\n";
    const std::string big = "\"" + (m_root / "big.eds").string() + "\"";
    // errPart only has to occur somewhere in standard error. Status 1 marks a refused input and 2
    // a usage error.
    struct Case {
        std::string args;
        int status;
        std::string errPart;
    };
    // The bad IP is reported for row 2 because the hand-written row occupies row 1. A missing EDS
    // file ends in the no-valid-connection message.
    const Case cases[] = {
        {"import-eds Line1 " + kAdapter + " --connection 3 --ip 10.0.0.2", 1, "Param9"},
        {"import-eds Line1 " + kAdapter + " --connection 4 --ip 10.0.0.2", 1, "no connection 4"},
        {"import-eds Line1 " + big + " --connection 1 --ip 10.0.0.2", 1,
         "big.eds: connection 1: the configuration Assem1 needs 70000 bytes, more than the limit "
         "of 65535 bytes"},
        {"import-eds Line1 " + kAdapter + " --connection 1 --ip 10.0.0.300", 1,
         "Error row 2!! IP Address must be a valid TCP IP Address"},
        {"import-eds Line1 missing.eds --connection 1 --ip 10.0.0.2", 1,
         "Error!! No Valid Connection found"},
        {"import-eds Nowhere " + kAdapter + " --connection 1 --ip 10.0.0.2", 1,
         "no such configuration"},
        {"import-eds Line1 " + kAdapter + " --ip 10.0.0.2", 2, "usage"},
        {"import-eds Line1 " + kAdapter + " --connection x --ip 10.0.0.2", 2, "--connection"},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << c.args << "\n" << r.err;
        // Checked after every case, so a failure names the first case that changed the file.
        EXPECT_EQ(slurp(m_file), before) << c.args;
    }
    // A disabled row with invalid values passes the check.
    const CliResult r = run("check Line1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "ParGen.xml: warning: settings never saved; the defaults would be used\n"
              "EtherNetIP_Master_Rules.xml: OK\n");
}

// Connection 1 names no sizes in its own fields and takes them from its assemblies. Connection 2
// names Assem7, which the [Assembly] section does not define, so its sizes can only come from the
// options.
TEST_F(CliScanList, SizesFromTheFormatAssemblyOrARefusalNamingTheCells) {
    std::ofstream(m_root / "assem.eds")
        << "[Params]\n  Param4 = 0,,,0x0000,0xC8,4,\"RPI\",\"us\",\"\",1000,1000000,10000,;\n"
           "[Assembly]\n  Assem100 = \"In\",\"\",32,0x0000,,;\n"
           "  Assem150 = \"Out\",\"\",,0x0000,,,16,,8,;\n"
           "[Connection Manager]\n"
           "  Connection1 = 0,0x44640405,Param4,,Assem150,Param4,,Assem100,,,,,\"A\",\"\","
           "\"20 04 24 01 2C 96 2C 64\";\n"
           "  Connection2 = 0,0x44640405,Param4,,,Param4,,Assem7,,,,,\"B\",\"\","
           "\"20 04 24 01 2C 96 2C 64\";\n";
    const std::string eds = "\"" + (m_root / "assem.eds").string() + "\"";
    CliResult r = run("import-eds Line1 " + eds + " --connection 1 --ip 10.0.0.2");
    ASSERT_EQ(r.status, 0) << r.err;
    // Num_Input 32 is Assem100's size. Time_Poll is 10 although no --time-poll was given.
    EXPECT_NE(slurp(m_file).find("Num_Input=\"32\" Start_Output=\"0\" Num_Output=\"3\" "
                                 "Time_Poll=\"10\""),
              std::string::npos)
        << slurp(m_file);

    const std::string before = slurp(m_file);
    // Neither cell has a size, so the refusal names both cells and both options, and the file
    // keeps what the first import saved.
    r = run("import-eds Line1 " + eds + " --connection 2 --ip 10.0.0.3");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "assem.eds connection 2 states no size for Num Input (T > O) and Num Output "
              "(O > T), neither in its size fields nor in the assemblies they name; give them "
              "with --num-input N and --num-output N\n");
    EXPECT_EQ(slurp(m_file), before);
    // With Num Input given, the message narrows to the one remaining cell in the singular.
    r = run("import-eds Line1 " + eds + " --connection 2 --ip 10.0.0.3 --num-input 4");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no size for Num Output (O > T), neither"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("give it with --num-output N"), std::string::npos) << r.err;
    r = run("import-eds Line1 " + eds +
            " --connection 2 --ip 10.0.0.3 --num-input 4 --num-output 2");
    EXPECT_EQ(r.status, 0) << r.err;
}

// Ten disabled rows that each hold an IP address count as taken, so there is no free row.
TEST_F(CliScanList, NoFreeRowAndRowsBelowAGap) {
    std::string rows;
    for (int i = 1; i <= 10; ++i)
        rows += "<row Enable='N' IP_Address='10.0.0." + std::to_string(i) + "'/>";
    std::ofstream(m_file) << "<EtherNetIP_Master_Access>" << rows << "</EtherNetIP_Master_Access>";
    auto r = run("import-eds Line1 " + kAdapter + " --connection 1 --ip 10.0.1.1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no free row"), std::string::npos) << r.err;

    // Row 1 has an instance but no IP (a half-done import): the free row 2 would lie below it.
    std::ofstream(m_file) << "<EtherNetIP_Master_Access><row Enable='Y' IP_Address='' "
                             "Instance_T_O='1'/></EtherNetIP_Master_Access>";
    // A new ofstream truncates, so the file now holds only the half-done row.
    r = run("import-eds Line1 " + kAdapter + " --connection 1 --ip 10.0.1.1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("row 2 would not be stored"), std::string::npos) << r.err;
}

}  // namespace
