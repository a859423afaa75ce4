/*
 * Runs the gsd command on project folders whose ParGen.xml sets only the PROFINET input and output
 * counts, then compares the written file with a reference fixture. The refusal table checks that
 * every failure prints only to stderr, with status 2 for usage errors and 1 for project problems.
 * It also checks that no GSD file appears for any refused project.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;

void writeCounts(const CliRoot& root, const std::string& in, const std::string& out) {
    root.write("PROJECTS/Plant1/ParGen.xml", "<Par_Gen>\n\t<PROFINET_NB_IN>" + in +
                                                 "</PROFINET_NB_IN>\n\t<PROFINET_NB_OUT>" + out +
                                                 "</PROFINET_NB_OUT>\n</Par_Gen>\n");
}

TEST(CliGsd, WritesTheFile) {
    CliRoot root;
    writeCounts(root, "64", "130");
    // The counts written above, 64 in and 130 out, are those the fixture's name out130_in64
    // states.
    const std::string golden = readTextFile(fs::path(QUILLON_FIXTURES) / "gsd" / "out130_in64.gsd");

    // Default: named after the configuration, in its folder.
    CliResult r = root.run({"gsd", "Plant1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path written = root.projectDir("Plant1") / "Plant1.gsd";
    EXPECT_EQ(r.out, written.string() + "\n");
    EXPECT_EQ(readTextFile(written), golden);

    // -o: exactly the name given (no extension added), replacing an existing file.
    root.write("out/device.txt", "old");
    const fs::path other = root.path() / "out" / "device.txt";
    r = root.run({"gsd", "Plant1", "-o", other.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, other.string() + "\n");
    EXPECT_EQ(readTextFile(other), golden);
    EXPECT_FALSE(fs::exists(other.string() + ".gsd"));
}

TEST(CliGsd, RefusalsAndUsage) {
    CliRoot root;
    // Empty exists as a folder but has no ParGen.xml, which gives the communication-parameter
    // refusal rather than an unknown-project error.
    root.write("PROJECTS/Empty/readme.txt", "");
    writeCounts(root, "10", "10");
    // 1438 output bytes fall outside the 0 to 244 range named in the expected message.
    root.write("PROJECTS/TooLong/ParGen.xml",
               "<Par_Gen><PROFINET_NB_IN>10</PROFINET_NB_IN>"
               "<PROFINET_NB_OUT>1438</PROFINET_NB_OUT></Par_Gen>");
    root.write("PROJECTS/Broken/ParGen.xml", "<Par_Gen>\n<PROFINET_NB_IN>");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* errPart;
    };
    const Case cases[] = {
        {{"gsd"}, 2, "usage"},
        {{"gsd", "Plant1", "-o"}, 2, "needs a value"},
        {{"gsd", "Plant1", "-o", ""}, 2, "needs a file name"},
        {{"gsd", "Plant1", "--out", "x"}, 2, "unknown option"},
        {{"gsd", "Plant1", "Other"}, 2, "unexpected argument"},
        {{"gsd", "Nowhere"}, 1, "Nowhere"},
        {{"gsd", "Empty"},
         1,
         "Error! Please set the Set Communication Parameter before to create the GSD file"},
        {{"gsd", "TooLong"}, 1, "Error PROFIBUS!! Number Byte Out must be between 0 and 244"},
        {{"gsd", "Broken"}, 1, "ParGen.xml, line 2"},
        {{"gsd", "Plant1", "-o", (root.path() / "missing" / "x.gsd").string()}, 1, "missing"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> all{"--root", root.path().string()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(all, root.path());
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    for (const char* project : {"Empty", "TooLong", "Broken"})
        EXPECT_FALSE(fs::exists(root.projectDir(project) / (std::string(project) + ".gsd")));
}

}  // namespace
}  // namespace quillon::testing
