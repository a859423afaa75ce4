/*
 * Checks the diff command, which compares two configurations or two compiled images and reports
 * each difference as one line of text, or as JSON. Each case builds configurations A and B
 * identically from fixtures with writeBoth, edits B's files in place with editB, runs diff A B and
 * compares the output line by line. The assertions expect status 0 when nothing differs, 1 when
 * differences are found and 2 for errors. The second test compiles both configurations, compares
 * their bank images, accepts folder paths with --json, and feeds it bad inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;

// One read row with some attributes; the added-row case expects attributes absent from the XML,
// such as On_Change and Conversion, to appear in the output with values.
const char* const kSnmp =
    "<SNMP_Trap>\n<SNMP_Trap_Read>\n\t<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" "
    "Description=\"speed\"/>\n</SNMP_Trap_Read>\n<SNMP_Trap_Write/>\n</SNMP_Trap>\n";

// Configuration A: communication parameters, a scan list with a target configuration, an SNMP
// table. B starts as a copy of it.
void writeBoth(const CliRoot& root) {
    for (const char* name : {"A", "B"}) {
        const std::string dir = std::string("PROJECTS/") + name;
        // The source is a file, so copyFixture creates only the parent folder and copies it to
        // this name under ROOT.
        root.copyFixture("image/root/PROJECTS/Plant1/ParGen.xml", dir + "/ParGen.xml");
        root.copyFixture("scanlist/EtherNetIP_Master_Rules.xml",
                         dir + "/EtherNetIP_Master_Rules.xml");
        root.write(dir + "/SNMP_Trap.xml", kSnmp);
    }
}

// Replaces the first `from` in B's file by `to`.
void editB(const CliRoot& root, const std::string& file, const std::string& from,
           const std::string& to) {
    std::string text = root.read("PROJECTS/B/" + file);
    // Only the first match is replaced; a failed ASSERT_NE returns from editB alone, so the test
    // goes on with B unchanged but already marked failed.
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    // replace edits text in place and returns it, so the edited text overwrites B's file.
    root.write("PROJECTS/B/" + file, text.replace(at, from.size(), to));
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Splits at each newline and drops whatever follows the last one, so empty output gives no
    // lines; for example "x\ny" gives just {"x"}.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

TEST(CliDiff, NamesEverySmallEdit) {
    struct Case {
        const char* what;
        std::function<void(const CliRoot&)> edit;
        std::vector<std::string> expected;  // the lines, in order
    };
    const Case cases[] = {
        {"nothing", [](const CliRoot&) {}, {}},
        {"a cell",
         [](const CliRoot& r) {
             // The expected line names the file, the row, the column and both values in quotes.
             editB(r, "EtherNetIP_Master_Rules.xml", "\"10.0.0.3\"", "\"10.0.0.9\"");
         },
         {"EtherNetIP_Master_Rules.xml: row 2, IP_Address: \"10.0.0.3\" -> \"10.0.0.9\""}},
        {"a row added",
         [](const CliRoot& r) {
             // The &quot; entities are decoded and then shown as backslash-escaped quotes in the
             // output.
             editB(r, "SNMP_Trap.xml", "</SNMP_Trap_Read>",
                   "<row Enable=\"N\" Community_Name=\"public\" Type=\"String\" "
                   "Description=\"say &quot;hi&quot;\"/></SNMP_Trap_Read>");
         },
         {"SNMP_Trap.xml: SNMP_Trap_Read row 2: (none) -> Enable=\"N\" Community_Name=\"public\" "
          "Type=\"String\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" "
          "Description=\"say \\\"hi\\\"\" Conversion=\"None\""}},
        {"a row removed and a cell",
         [](const CliRoot& r) {
             editB(r, "EtherNetIP_Master_Rules.xml",
                   "<row IP_Address=\"10.0.0.3\" Mnemonic=\"no other attributes\" />", "");
             // The &#10; reference becomes a newline, shown as \n; the row 1 cell change is listed
             // before the row 2 removal.
             editB(r, "EtherNetIP_Master_Rules.xml", "Mnemonic=\"Valve bank\"",
                   "Mnemonic=\"Valves&#10;2\"");
         },
         {"EtherNetIP_Master_Rules.xml: row 1, Mnemonic: \"Valve bank\" -> \"Valves\\n2\"",
          "EtherNetIP_Master_Rules.xml: row 2: IP_Address=\"10.0.0.3\""}},
        {"a ParGen value and an element only in B",
         [](const CliRoot& r) {
             // A changed element shows both values, and an element only in B shows (none) on the A
             // side.
             editB(r, "ParGen.xml", "devicename1", "plc-2");
             editB(r, "ParGen.xml", "</Par_Gen>",
                   "<KNX_Individual>1.1.5</KNX_Individual></Par_Gen>");
         },
         {"ParGen.xml: PROFINET_NAME_STA: \"devicename1\" -> \"plc-2\"",
          "ParGen.xml: KNX_Individual: (none) -> \"1.1.5\""}},
        {"a target configuration value",
         [](const CliRoot& r) {
             editB(r, "EtherNetIP_Master_Rules.xml", "Value=\"300\"", "Value=\"400\"");
         },
         {"EtherNetIP_Master_Rules.xml: row 1, target configuration: \"Delay\"=300 -> "
          "\"Delay\"=400"}},
        {"a file only in B",
         [](const CliRoot& r) { r.write("PROJECTS/B/KNX_SetAccess.xml", "<KNX/>"); },
         {"KNX_SetAccess.xml: only in B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh root per case keeps one case's edits from reaching the next.
        CliRoot root;
        writeBoth(root);
        c.edit(root);
        const CliResult r = root.run({"diff", "A", "B"});
        // Status 0 is expected only when no lines are expected.
        EXPECT_EQ(r.status, c.expected.empty() ? 0 : 1) << r.err;
        const auto got = lines(r.out);
        ASSERT_EQ(got.size(), c.expected.size()) << r.out;
        for (std::size_t k = 0; k < got.size(); ++k) {
            // A row on one side only lists its cells; the start says which row and side.
            if (c.expected[k].find(": row 2: IP_Address") != std::string::npos) {
                EXPECT_TRUE(got[k].starts_with("EtherNetIP_Master_Rules.xml: row 2: ")) << got[k];
                EXPECT_NE(got[k].find("IP_Address=\"10.0.0.3\""), std::string::npos) << got[k];
                EXPECT_TRUE(got[k].ends_with(" -> (none)")) << got[k];
            } else {
                EXPECT_EQ(got[k], c.expected[k]);
            }
        }
    }
}

TEST(CliDiff, ImagesFoldersJsonAndErrors) {
    CliRoot root;
    writeBoth(root);
    editB(root, "ParGen.xml", "devicename1", "plc-2");
    for (const char* name : {"A", "B"})
        ASSERT_EQ(root.run({"compile", name}).status, 0);
    const std::string imageA = (root.projectDir("A") / "bin" / "bank.bin").string();
    const std::string imageB = (root.projectDir("B") / "bin" / "bank.bin").string();

    CliResult r = root.run({"diff", imageA, imageB});
    EXPECT_EQ(r.status, 1) << r.err;
    // Image differences are named by decoded field, here the station name changed in B's
    // ParGen.xml.
    EXPECT_NE(r.out.find("block.name_of_station: \"devicename1\" -> \"plc-2\"\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(root.run({"diff", imageA, imageA}).status, 0);

    // Folder paths stand for configurations; --json lists the same differences.
    r = root.run({"diff", root.projectDir("A").string(), root.projectDir("B").string(), "--json"});
    EXPECT_EQ(r.status, 1) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["same"], false);
    ASSERT_EQ(doc["differences"].size(), 1u) << r.out;
    // An element difference carries null table and row, plus its key and both values.
    EXPECT_EQ(doc["differences"][0],
              nlohmann::json::parse(R"({"kind": "element", "file": "ParGen.xml", "table": null,
                  "row": null, "key": "PROFINET_NAME_STA", "a": "devicename1", "b": "plc-2"})"));

    // Broken holds unterminated XML, and short.bin is three bytes, too short to be an image.
    root.write("PROJECTS/Broken/ParGen.xml", "<Par_Gen><PROFINET_IP1>");
    root.write("short.bin", "abc");
    struct Case {
        std::vector<std::string> args;
        const char* errPart;
    };
    const Case cases[] = {
        {{"diff", "A", "Broken"}, "ParGen.xml"},
        {{"diff", "A", "Nowhere"}, "Nowhere: no such configuration"},
        {{"diff", "A", imageB}, "both be configurations or both be images"},
        {{"diff", imageA, (root.path() / "short.bin").string()}, "short.bin"},
        {{"diff", "A"}, "missing B"},
    };
    // With --json an error still prints a document, whose error.file names the argument that
    // failed.
    r = root.run({"diff", "A", "Nowhere", "--json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(nlohmann::json::parse(r.out)["error"]["file"], "Nowhere") << r.out;
    for (const Case& c : cases) {
        std::vector<std::string> all{"--root", root.path().string()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        // Here the capture files go in ROOT itself; takeOutput removes them after each run.
        r = runCli(all, root.path());
        // Unlike the refusals in the configuration tests, every diff error, a usage slip included,
        // exits 2.
        EXPECT_EQ(r.status, 2) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace quillon::testing
