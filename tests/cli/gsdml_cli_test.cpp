/*
 * Runs the gsdml command, which composes a GSDML file from a project's ParGen.xml and its enabled
 * EtherNet/IP master rows. The output name is fixed text, an optional _userpart, then the date as
 * YYYYMMDD. The file goes into the project folder unless --out-dir names another. --date fixes the
 * date so both name and content can match a reference file. The tests cover replacing an existing
 * file, a station name with disallowed characters, argument refusals, and a malformed project file
 * that must leave nothing written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;

// Plant1 with the inputs of the golden file three_connections.xml.
void writePlant1(const CliRoot& root) {
    // These settings and three rows reproduce the reference file's inputs, so changing any value
    // breaks the byte comparison.
    root.write("PROJECTS/Plant1/ParGen.xml",
               "<Par_Gen>\n\t<PROFINET_NAME_STA>gw-north</PROFINET_NAME_STA>\n"
               "\t<PROFINET_Create_Single_Module>0</PROFINET_Create_Single_Module>\n"
               "\t<PROFINET_ENABLE_DIAGNOSTIC>0</PROFINET_ENABLE_DIAGNOSTIC>\n</Par_Gen>\n");
    root.write("PROJECTS/Plant1/EtherNetIP_Master_Rules.xml",
               "<EtherNetIP_Master_Access>\n"
               "\t<row Enable=\"Y\" IP_Address=\"10.0.0.2\" Num_Input=\"10\" Num_Output=\"4\"/>\n"
               "\t<row Enable=\"Y\" IP_Address=\"10.0.0.3\" Num_Input=\"0\" Num_Output=\"8\"/>\n"
               "\t<row Enable=\"Y\" IP_Address=\"10.0.0.4\" Num_Input=\"6\" Num_Output=\"0\"/>\n"
               "</EtherNetIP_Master_Access>\n");
}

TEST(CliGsdml, WritesTheComposedFile) {
    CliRoot root;
    writePlant1(root);
    const std::string golden =
        readTextFile(fs::path(QUILLON_FIXTURES) / "gsdml" / "three_connections.xml");

    CliResult r = root.run({"gsdml", "Plant1", "--date", "20260307"});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path written = root.projectDir("Plant1") / "GSDML-V2.31-Korvane-HD31413-20260307.xml";
    EXPECT_EQ(r.out, written.string() + "\n");
    EXPECT_EQ(readTextFile(written), golden);

    // Another folder and a user part; an existing file of that name is replaced.
    root.write("out/GSDML-V2.31-Korvane-HD31413_line2-20260307.xml", "old");
    r = root.run({"gsdml", "Plant1", "--user-part", "line2", "--out-dir",
                  (root.path() / "out").string(), "--date", "20260307"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(root.read("out/GSDML-V2.31-Korvane-HD31413_line2-20260307.xml"), golden);

    EXPECT_EQ(r.err, "");

    // A name of station the PROFINET rules refuse is written as it is, with a warning.
    root.write("PROJECTS/Plant1/ParGen.xml",
               "<Par_Gen><PROFINET_NAME_STA>Station-\xC3\x9C</PROFINET_NAME_STA></Par_Gen>");
    r = root.run({"gsdml", "Plant1", "--date", "20260307"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "warning: the name of station \"Station-\xC3\x9C\" is not a valid PROFINET "
              "name: Only a-z, 0-9, \"-\" and \".\" make a valid PROFINET name.\n");
    EXPECT_NE(readTextFile(written).find("DNS_CompatibleName=\"Station-&#220;\""),
              std::string::npos);
    // Restores the valid inputs for the last run.
    writePlant1(root);

    // Without --date the name carries today's date.
    r = root.run({"gsdml", "Plant1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Today's date varies, so only the century prefix 20 can be checked.
    EXPECT_NE(r.out.find("GSDML-V2.31-Korvane-HD31413-20"), std::string::npos) << r.out;
}

TEST(CliGsdml, RefusalsAndUsage) {
    CliRoot root;
    writePlant1(root);
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* errPart;
    };
    const Case cases[] = {
        {{"gsdml"}, 2, "usage"},
        {{"gsdml", "Plant1", "--date", "20261301"}, 2, "YYYYMMDD"},
        {{"gsdml", "Plant1", "--date"}, 2, "needs a value"},
        {{"gsdml", "Plant1", "--colour", "red"}, 2, "unknown option"},
        {{"gsdml", "Nowhere"}, 1, "Nowhere"},
        {{"gsdml", "../PROJECTS/Plant1"}, 1, "no such configuration"},
        {{"gsdml", "Plant1", "--user-part", "a/b"}, 1, "must not contain"},
        {{"gsdml", "Plant1", "--out-dir", (root.path() / "missing").string()}, 1, "missing"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> all{"--root", root.path().string()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(all, root.path());
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_EQ(root.run({"gsdml", "--help"}).status, 0);
}

TEST(CliGsdml, MalformedProjectFileNamesTheFileAndWritesNothing) {
    CliRoot root;
    writePlant1(root);
    // The rules file stops inside a row, and the error must name that file.
    root.write("PROJECTS/Plant1/EtherNetIP_Master_Rules.xml", "<EtherNetIP_Master_Access>\n<row");
    const CliResult r = root.run({"gsdml", "Plant1", "--date", "20260307"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("EtherNetIP_Master_Rules.xml"), std::string::npos) << r.err;
    EXPECT_FALSE(
        fs::exists(root.projectDir("Plant1") / "GSDML-V2.31-Korvane-HD31413-20260307.xml"));
}

}  // namespace
}  // namespace quillon::testing
