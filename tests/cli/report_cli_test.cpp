/*
 * Tests the report command on a configuration that the fixture builds: it makes a new project,
 * copies a ParGen.xml into it, imports two scan-list rows from the adapter EDS, and compiles. Each
 * test writes a report beside the program folder, then checks the key values, the HTML escaping,
 * the image digest, the PDF layout and the refusals. Two outside tools, sha256sum and pdftotext,
 * run through popen to give independent readings of the output. Neither is used on Windows:
 * haveProgram returns false there, and the digest check is compiled out.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using quillon::testing::CliRoot;

// The mnemonic holds <, >, & and ", so the HTML page must escape each one. The PDF text, by
// contrast, is expected to show it unescaped.
const std::string kMnemonic = "<b>&\"x\"</b>";

#ifdef _WIN32
// The Microsoft C runtime names these functions with a leading underscore; the macros let the same
// calls compile on both platforms.
#define popen _popen
#define pclose _pclose
#endif

// The standard output of a shell command.
std::string commandOutput(const std::string& command) {
    // The pipe is read in 4096-byte chunks until fread returns 0. If popen fails, the result is an
    // empty string, which the digest check then catches through its length test.
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

bool haveProgram(const char* name) {
#ifdef _WIN32
    (void)name;
    return false;  // the tools these tests call are Linux ones
#else
    // "command -v" exits with 0 only when the name resolves to a command; both output streams are
    // discarded.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
#endif
}

// A configuration with two rows imported from an EDS file (one with a mnemonic full of HTML
// characters), ranges that overlap and overrun, and a compiled image.
class CliReport : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(root.run({"new", "Plant"}).status, 0);
        root.copyFixture("image/root/PROJECTS/Plant1/ParGen.xml", "PROJECTS/Plant/ParGen.xml");
        const std::string eds = std::string(QUILLON_FIXTURES) + "/eds/adapter.eds";
        ASSERT_EQ(root.run({"import-eds", "Plant", eds, "--connection", "1", "--ip", "10.0.0.7",
                            "--mnemonic", kMnemonic, "--start-input", "0", "--num-input", "32",
                            "--start-output", "0", "--num-output", "16", "--time-poll", "100"})
                      .status,
                  0);
        // The second row's inputs, 20..59, overlap the first row's 20..31, and its outputs start
        // at 1430 and run to 1445, past the last byte 1437. Inputs total 32 + 40 = 72 and outputs
        // 16 + 16 = 32, which the pages show as "72 / 1438" and "32 / 1438".
        ASSERT_EQ(root.run({"import-eds", "Plant", eds, "--connection", "1", "--ip", "10.0.0.8",
                            "--start-input", "20", "--num-input", "40", "--start-output", "1430",
                            "--num-output", "16", "--time-poll", "100"})
                      .status,
                  0);
        ASSERT_EQ(root.run({"compile", "Plant"}).status, 0);
    }
    // Report files go in the root's parent folder, outside the program folder itself.
    fs::path out(const char* name) const { return root.path().parent_path() / name; }

    CliRoot root;
};

TEST_F(CliReport, HtmlPageHoldsTheKeyValuesEscaped) {
    const fs::path file = out("report.html");
    // --time fixes the timestamp printed on the page, so the test can search for it.
    const auto r =
        root.run({"report", "Plant", "-o", file.string(), "--time", "2026-12-13 07:00:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    // On success the command prints only the path of the file it wrote, followed by a newline.
    EXPECT_EQ(r.out, file.string() + "\n");
    const std::string page = quillon::testing::readTextFile(file);
    for (const char* key :
         {"2026-12-13 07:00:00", "GSDML-V2.31-Korvane-HD31413-20261213.xml", "10.0.0.7",
          "devicename1", "Speed; in rpm", ">rpm<", "1 (On)", "byte-identical", "72 / 1438",
          "runs past the last byte (1437)", "&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;"})
        EXPECT_NE(page.find(key), std::string::npos) << key;
    // The unescaped mnemonic must appear nowhere on the page, not even in one spot that missed
    // escaping.
    EXPECT_EQ(page.find(kMnemonic), std::string::npos);
#ifndef _WIN32
    // The digest of the image as a real tool computes it.
    const fs::path bank = root.projectDir("Plant") / "bin" / "bank.bin";
    // sha256sum prints 64 hex digits and then the file name, so the first 64 characters are the
    // digest; the single quotes keep blanks in the path intact.
    const std::string digest = commandOutput("sha256sum '" + bank.string() + "'").substr(0, 64);
    ASSERT_EQ(digest.size(), 64u);
    EXPECT_NE(page.find(digest), std::string::npos);
#endif
}

TEST_F(CliReport, PdfShowsTheSameValuesAndTheMapLabels) {
    // QUILLON_CLI_QT is a build-time flag. Without Qt, PDF output fails with status 3 and leaves
    // no file behind.
    if (!QUILLON_CLI_QT) {
        // A command line built without Qt refuses PDF output and writes nothing.
        const fs::path file = out("report.pdf");
        const auto r = root.run({"report", "Plant", "-o", file.string()});
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find("not available in this build"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(file));
        return;
    }
    if (!haveProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/install-deps adds it";
    const fs::path file = out("report.pdf");
    const auto r =
        root.run({"report", "Plant", "-o", file.string(), "--time", "2026-12-13 07:00:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    // -layout keeps each table row on one line of text, and "-" sends the text to standard output.
    const std::string text = commandOutput("pdftotext -layout '" + file.string() + "' -");
    for (const std::string& key :
         {std::string("Configuration report: Plant"), std::string("2026-12-13 07:00:00"),
          std::string("GSDML-V2.31-Korvane-HD31413-20261213.xml"), std::string("10.0.0.8"),
          std::string("devicename1"), std::string("rpm"), std::string("byte-identical"),
          // the map: its lane labels, the row numbers that fit, the totals beside the bars
          std::string("Input"), std::string("Output"), std::string("72 / 1438"),
          std::string("32 / 1438"), kMnemonic})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    // A scan-list row stays on one line of the page: its address is not broken in two.
    bool rowOnOneLine = false;
    std::istringstream lines(text);
    // A row counts as kept together when a single line holds both its IP and its output range,
    // written as start + count.
    for (std::string line; std::getline(lines, line);)
        rowOnOneLine = rowOnOneLine || (line.find("10.0.0.8") != std::string::npos &&
                                        line.find("1430 + 16") != std::string::npos);
    EXPECT_TRUE(rowOnOneLine) << text;
}

TEST_F(CliReport, RefusesWhatItCannotWrite) {
    // An unsupported extension, an invalid month and a missing -o are usage errors (status 2). An
    // unknown configuration and a missing output folder are run errors (status 1). None of these
    // runs may leave r.html behind.
    EXPECT_EQ(root.run({"report", "Plant", "-o", out("r.txt").string()}).status, 2);
    EXPECT_EQ(
        root.run({"report", "Plant", "-o", out("r.html").string(), "--time", "2026-13-01 00:00:00"})
            .status,
        2);
    EXPECT_EQ(root.run({"report", "Plant"}).status, 2);
    const auto missing = root.run({"report", "Nope", "-o", out("r.html").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Nope: no such configuration"), std::string::npos);
    EXPECT_EQ(root.run({"report", "Plant", "-o", (out("no_folder") / "r.html").string()}).status,
              1);
    EXPECT_FALSE(fs::exists(out("r.html")));
}

}  // namespace
