/*
 * Tests the mib command, which writes a MIB module from the read and write tables of a
 * configuration's SNMP_Trap.xml. writePlant builds the configuration that matches the golden file
 * mib/both_tables.mib. withDefaultHost makes the written module comparable whatever web host the
 * build uses. One test compares the module written to its default place and through -o. The other
 * covers usage errors and refusals, checking the status, part of standard error, an empty standard
 * output and that no module appears.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;

// Columns every enabled row needs to pass the table's check; the MIB uses only Enable, Type
// and Description.
const std::string kRead =
    "Community_Name=\"public\" On_Change=\"N\" On_Command=\"N\" "
    "On_Timer=\"N\" Bit=\"0\" IP_Address=\"127.0.0.1\" "
    "Conversion=\"None\" ";
const std::string kWrite = "Community_Name=\"public\" Bit=\"0\" Conversion=\"None\" ";

// The configuration of the golden file mib/both_tables.mib.
void writePlant(const CliRoot& root) {
    // Mixes in a disabled read row with only a few columns and an enabled write row without a
    // Description. Since the command succeeds on this file, both shapes pass the check and are
    // covered by the golden file.
    root.write("PROJECTS/Plant/SNMP_Trap.xml",
               "<SNMP_Trap>\n<SNMP_Trap_Read>\n"
               "\t<row Enable=\"Y\" " +
                   kRead +
                   "Type=\"Int\" Position=\"0\" NumBits=\"16\" Description=\"speed\"/>\n"
                   "\t<row Enable=\"N\" Community_Name=\"public\" Type=\"String\" "
                   "Description=\"spare\"/>\n"
                   "\t<row Enable=\"Y\" " +
                   kRead +
                   "Type=\"String\" Position=\"2\" NumBits=\"8\" Description=\"status\"/>\n"
                   "</SNMP_Trap_Read>\n<SNMP_Trap_Write>\n"
                   "\t<row Enable=\"Y\" " +
                   kWrite +
                   "Type=\"Int\" Position=\"10\" NumBits=\"16\" Description=\"setpoint\"/>\n"
                   "\t<row Enable=\"Y\" " +
                   kWrite +
                   "Type=\"String\" Position=\"12\" NumBits=\"4\"/>\n"
                   "</SNMP_Trap_Write>\n</SNMP_Trap>\n<!--SW_VERSION = 1.000-->\n");
}

// Replaces only the first occurrence of the build's host, putting back the host the golden file
// holds.
std::string withDefaultHost(std::string mib) {
    const std::string host = QUILLON_WEB_HOST;
    if (const auto at = mib.find(host); at != std::string::npos)
        mib.replace(at, host.size(), "www.korvane.example");
    return mib;
}

TEST(CliMib, WritesTheModule) {
    CliRoot root;
    writePlant(root);
    const std::string golden = readTextFile(fs::path(QUILLON_FIXTURES) / "mib" / "both_tables.mib");

    CliResult r = root.run({"mib", "Plant"});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path written = root.projectDir("Plant") / "Plant.mib";
    // Standard output is the path of the written module, Plant.mib in the project folder, followed
    // by a newline.
    EXPECT_EQ(r.out, written.string() + "\n");
    EXPECT_EQ(withDefaultHost(readTextFile(written)), golden);

    // -o: another file, replaced when it exists.
    root.write("out/gateway.mib", "old");
    const fs::path other = root.path() / "out" / "gateway.mib";
    r = root.run({"mib", "Plant", "-o", other.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, other.string() + "\n");
    EXPECT_EQ(withDefaultHost(readTextFile(other)), golden);
}

TEST(CliMib, RefusalsAndUsage) {
    CliRoot root;
    writePlant(root);
    // The table's check refuses the file (the writer would take it): no Position.
    root.write("PROJECTS/Bad/SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" " +
                                                 kRead +
                                                 "Type=\"Int\" NumBits=\"16\" Description=\"a\"/>"
                                                 "</SNMP_Trap_Read></SNMP_Trap>");
    root.write("PROJECTS/Broken/SNMP_Trap.xml", "<SNMP_Trap>\n<SNMP_Trap_Read>\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* errPart;
        const char* notWritten;  // relative to ROOT
    };
    const Case cases[] = {
        {{"mib"}, 2, "usage", ""},
        {{"mib", "Plant", "-o"}, 2, "-o needs a value", ""},
        {{"mib", "Plant", "-o", ""}, 2, "-o needs a file name", ""},
        {{"mib", "Plant", "--out", "x"}, 2, "unknown option", ""},
        {{"mib", "Plant", "Other"}, 2, "unexpected argument Other", ""},
        {{"mib", "Nowhere"}, 1, "no such configuration", ""},
        {{"mib", "Bad"},
         1,
         "SNMP_Trap.xml: Error row 1!! [SNMP Read] Position must be selected",
         "PROJECTS/Bad/Bad.mib"},
        {{"mib", "Broken"}, 1, "SNMP_Trap.xml, line 2", "PROJECTS/Broken/Broken.mib"},
        {{"mib", "Plant", "-o", (root.path() / "missing" / "x.mib").string()},
         1,
         "Cannot write the file",
         "missing"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> all{"--root", root.path().string()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(all, root.path());
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        // No case, usage error or refusal, prints anything to standard output.
        EXPECT_TRUE(r.out.empty()) << r.out;
        // An empty notWritten skips the file check, as in the usage cases.
        if (*c.notWritten) {
            EXPECT_FALSE(fs::exists(root.path() / c.notWritten)) << c.notWritten;
        }
    }
    // The refused configuration's folder still holds only its input file.
    EXPECT_EQ(root.namesIn("Bad"), std::vector<std::string>{"SNMP_Trap.xml"});
    EXPECT_EQ(root.run({"mib", "--help"}).status, 0);
}

}  // namespace
}  // namespace quillon::testing
