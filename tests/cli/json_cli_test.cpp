// Every command's --json document against the examples of docs/cli-json.md: the keys a command
// prints are the keys its example shows, every key is snake_case, and errors are the error
// document. The examples are read from the page itself, so the page and the program cannot drift.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The page's examples by heading ("### `list`" -> "list", "## Errors" -> "Errors"): the first
// ```json block under each heading; nullopt for a heading without one.
std::map<std::string, std::optional<json>> documentedExamples() {
    // Lines are scanned once. Inside a block they accumulate until a line starting with three
    // backticks closes it; outside a block they either open a json block or change the current
    // heading.
    std::istringstream page(readTextFile(fs::path(QUILLON_SOURCE_DIR) / "docs" / "cli-json.md"));
    std::map<std::string, std::optional<json>> examples;
    std::string line, heading, block;
    bool inBlock = false;
    while (std::getline(page, line)) {
        if (inBlock) {
            if (line.starts_with("```")) {
                inBlock = false;
                // Only the first block under a heading is kept, because the slot is no longer
                // empty once parsed. A block with no current heading is dropped, and a block that
                // is not valid JSON throws and fails the test.
                if (!heading.empty() && !examples[heading])
                    examples[heading] = json::parse(block);
            } else {
                block += line + "\n";
            }
        } else if (line.starts_with("```json")) {
            inBlock = true;
            block.clear();
        } else if (line.starts_with("### `") && line.ends_with("`")) {
            // Drops the five characters before the name and the closing backtick. "### `table
            // list`" has 16 characters, and substr(5, 10) yields "table list".
            heading = line.substr(5, line.size() - 6);
            // Inserts an empty entry, so a heading without an example still appears in the map the
            // test walks at its end.
            examples[heading];
        } else if (line == "## Errors") {
            heading = "Errors";
            examples[heading];
        } else if (line.starts_with("#")) {
            // Any other heading ends the section, so a later json block is not credited to the
            // command above it.
            heading.clear();
        }
    }
    return examples;
}

// Every key of a document as a path ("rows[].identity.vendor_id").
void collectKeys(const json& j, const std::string& at, std::set<std::string>& keys) {
    // Each object key is recorded under the path so far and then recursed into. Arrays add "[]"
    // without an index, so all their elements share one path. For example, {"rows":[{"row":1}]}
    // gives ".rows" and ".rows[].row", each with a leading dot because the walk starts from an
    // empty path.
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            keys.insert(at + "." + key);
            collectKeys(value, at + "." + key, keys);
        }
    } else if (j.is_array()) {
        for (const auto& e : j)
            collectKeys(e, at + "[]", keys);
    }
}

std::set<std::string> keysOf(const json& j) {
    std::set<std::string> keys;
    collectKeys(j, "", keys);
    return keys;
}

// Each dot-separated part, with a trailing "[]" removed, must match the pattern; the empty part
// before the leading dot is skipped. ".rows[].vendor_id" passes, and ".productName" fails on the
// capital N.
bool isSnakeCase(const std::string& path) {
    static const std::regex key("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '.')) {
        if (part.ends_with("[]"))
            part.resize(part.size() - 2);
        if (!part.empty() && !std::regex_match(part, key))
            return false;
    }
    return true;
}

// The commands of `quillon-cli --help` ("table list" as one) whose usage offers --json.
std::set<std::string> commandsWithJson(const CliRoot& root) {
    std::set<std::string> names;
    std::istringstream help(root.runRaw({"--help"}).out);
    std::string line;
    while (std::getline(help, line)) {
        // Command lines in the help text are indented by exactly two spaces. Deeper lines continue
        // a description and are skipped.
        if (!line.starts_with("  ") || line.starts_with("   "))
            continue;
        std::istringstream words(line);
        std::string name, second;
        words >> name;
        // table has subcommands, so its next word joins the name, as in "table list".
        if (name == "table" && words >> second)
            name += " " + second;
        std::vector<std::string> args{"--root", root.path().string()};
        std::istringstream parts(name);
        for (std::string w; parts >> w;)
            args.push_back(w);
        args.push_back("--help");
        // Runs each command's own help; the command counts only when its usage offers "[--json]".
        if (runCli(args, root.path().parent_path()).out.find("[--json]") != std::string::npos)
            names.insert(name);
    }
    return names;
}

class CliJson : public ::testing::Test {
  protected:
    // Besides the two fixtures, writes small projects the cases need: Gsd for gsd, Broken with an
    // unclosed element for a failing check, Snmp for mib and Bac for ede.
    void SetUp() override {
        root.copyFixture("image/root");
        root.copyFixture("canopen/project", "PROJECTS/Line1");
        root.write("PROJECTS/Gsd/ParGen.xml",
                   "<Par_Gen>\n\t<PROFINET_NB_IN>64</PROFINET_NB_IN>\n\t<PROFINET_NB_OUT>130"
                   "</PROFINET_NB_OUT>\n</Par_Gen>\n");
        root.write("PROJECTS/Broken/ParGen.xml", "<Par_Gen><unclosed></Par_Gen>");
        root.write("PROJECTS/Snmp/SNMP_Trap.xml",
                   "<SNMP_Trap>\n<SNMP_Trap_Read>\n\t<row Enable=\"Y\" Community_Name=\"public\" "
                   "Type=\"Int\" Position=\"0\" Bit=\"0\" NumBits=\"16\" "
                   "IP_Address=\"127.0.0.1\" Conversion=\"None\" "
                   "Description=\"speed\"/>\n</SNMP_Trap_Read>\n<SNMP_Trap_Write/>\n"
                   "</SNMP_Trap>\n");
        root.write("PROJECTS/Bac/ParGen.xml",
                   "<ParGen><BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"
                   "</ParGen>");
        root.write("PROJECTS/Bac/BACnet_Slave_SetAccess.xml",
                   "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" "
                   "Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" Length=\"2\" Swap=\"N\" "
                   "Mnemonic=\"Room\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    }

    std::string file(const std::string& name) const { return (root.path() / name).string(); }

    CliRoot root;
};

TEST_F(CliJson, EveryCommandPrintsTheDocumentedKeys) {
    const auto examples = documentedExamples();
    const std::string eds = (fs::path(QUILLON_FIXTURES) / "scanlist" / "adapter.eds").string();
    const std::string bank = (root.projectDir("Plant1") / "bin" / "bank.bin").string();
    const std::string knx = file("knx.csv");
    struct Case {
        std::string section;  // the heading of its example on the page
        std::vector<std::string> args;
        int status;
    };
    // In order: later rows use what earlier ones wrote.
    const std::vector<Case> cases = {
        {"new", {"new", "Fresh"}, 0},
        {"list", {"list"}, 0},
        {"copy", {"copy", "Plant1", "Copied"}, 0},
        {"rename", {"rename", "Copied", "Renamed"}, 0},
        {"export", {"export", "Renamed", "-o", file("r.zip")}, 0},
        {"import", {"import", root.projectDir("Renamed").string(), "--name", "Imported"}, 0},
        {"delete", {"delete", "Renamed", "--yes"}, 0},
        {"texts", {"texts"}, 0},
        {"check", {"check", "Plant1"}, 0},
        {"check", {"check", "Broken"}, 1},  // the document also when a check fails
        {"eds", {"eds", eds}, 0},
        {"eds-config", {"eds-config", eds, "--connection", "1"}, 0},
        {"eds-lint", {"eds-lint", eds}, 1},
        {"import-eds",
         {"import-eds", "Fresh", eds, "--connection", "1", "--ip", "127.0.0.1", "--start-input",
          "0", "--num-input", "8", "--start-output", "0", "--num-output", "4", "--time-poll",
          "100"},
         0},
        {"compile", {"compile", "Plant1"}, 0},
        {"dump-image", {"dump-image", bank}, 0},
        {"update-job", {"update-job", "Plant1", "--ip", "127.0.0.1"}, 0},
        {"gsdml", {"gsdml", "Plant1", "--date", "20261213"}, 0},
        {"gsd", {"gsd", "Gsd"}, 0},
        {"mib", {"mib", "Snmp"}, 0},
        {"ede", {"ede", "Bac", "--time", "2026-11-03 07:05:09"}, 0},
        {"canopen-eds", {"canopen-eds", "Line1", "--time", "2026-12-13 09:41"}, 0},
        {"report", {"report", "Plant1", "-o", file("r.html"), "--time", "2026-12-13 07:00:00"}, 0},
        {"build", {"build", "Plant1", "--out", file("built")}, 0},
        {"diff", {"diff", "Plant1", "Fresh"}, 1},
        {"browse", {"browse", "--target", "127.0.0.1:9", "--timeout", "100"}, 0},
        {"online-check", {"online-check", "Fresh", "--port", "9", "--timeout", "200"}, 1},
        {"table list", {"--variant", "31425", "table", "list", "Plant1"}, 0},
        {"table export", {"--variant", "31425", "table", "export", "Plant1", "knx", "-o", knx}, 0},
        {"table import", {"--variant", "31425", "table", "import", "Plant1", "knx", knx}, 0},
        // The error document, for each kind of error.
        {"Errors", {"gsd", "Gsd", "-o", ""}, 2},
        {"Errors", {"gsd", "Gsd", "-o", "-"}, 2},
        {"Errors", {"compile", "Plant1", "-o", "-"}, 2},
        {"Errors", {"frobnicate"}, 2},
        {"Errors", {"check", "Nowhere"}, 1},
        {"Errors", {"diff", "Plant1", "Nowhere"}, 2},
        {"Errors", {"dump-image", file("none.bin")}, 1},
        {"Errors", {"eds-config", file("none.eds"), "--connection", "1"}, 1},
        {"Errors", {"--variant", "31425", "table", "export", "Plant1", "knx"}, 2},
    };

    std::set<std::string> tested;
    for (const Case& c : cases) {
        std::vector<std::string> args{"--root", root.path().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // --json is appended to every case, so even failures must print a JSON document.
        args.push_back("--json");
        const CliResult r = runCli(args, root.path().parent_path());
        const std::string what = c.section + " " + c.args[0] + " (" + r.err + ")";
        // Without Qt the network commands are not there: their answer is the error document.
        // Without the zip library, export is not there.
        const bool absent =
            (!QUILLON_CLI_QT && (c.section == "browse" || c.section == "online-check")) ||
            (!QUILLON_ZIP && c.section == "export");
        EXPECT_EQ(r.status, absent ? 3 : c.status) << what;
        const std::string section = absent ? "Errors" : c.section;
        // Records the case's own section even when the command is absent, so the final loop does
        // not report that example as never run.
        tested.insert(c.section);
        const auto example = examples.find(section);
        ASSERT_TRUE(example != examples.end() && example->second)
            << section << ": no example in docs/cli-json.md";
        // Parsing without exceptions gives a discarded value when standard output is not exactly
        // one JSON document.
        const json doc = json::parse(r.out, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << what << ": not one JSON document:\n" << r.out;
        const std::set<std::string> keys = keysOf(doc);
        const std::set<std::string> documented = keysOf(*example->second);
        // Every printed key path must appear in the example. An example array therefore needs one
        // element that shows its elements' keys.
        for (const std::string& k : keys) {
            EXPECT_TRUE(documented.contains(k)) << what << ": key " << k << " is not documented";
            EXPECT_TRUE(isSnakeCase(k)) << what << ": key " << k << " is not snake_case";
        }
        // Every key the example shows at the top is there (deeper ones may sit in empty lists).
        for (const auto& [key, value] : example->second->items())
            EXPECT_TRUE(doc.contains(key)) << what << ": no " << key;
        // Error text appears only inside the document, and standard error stays empty.
        if (section == "Errors") {
            EXPECT_EQ(r.err, "") << what << ": the error goes into the document only";
        }
    }

    // The page documents every command that offers --json, and this test runs every example.
    for (const std::string& name : commandsWithJson(root))
        EXPECT_TRUE(examples.contains(name)) << name << " offers --json but has no section";
    for (const auto& [section, example] : examples) {
        if (example) {
            EXPECT_TRUE(tested.contains(section)) << section << ": example not run by this test";
        }
        // A section without an example yields an empty set, so only documented keys are checked
        // for snake_case.
        for (const std::string& k : example ? keysOf(*example) : std::set<std::string>{})
            EXPECT_TRUE(isSnakeCase(k)) << section << ": documented key " << k;
    }
}

// -o read the same way everywhere: "" is a usage error, "-" is standard output for text files.
TEST_F(CliJson, OutputOption) {
    // Each of these seven commands writes a file and must refuse an empty -o with status 2.
    for (const std::vector<std::string>& cmd :
         {std::vector<std::string>{"gsd", "Gsd"},
          {"mib", "Snmp"},
          {"compile", "Plant1"},
          {"ede", "Bac"},
          {"canopen-eds", "Line1"},
          {"report", "Plant1"},
          {"--variant", "31425", "table", "export", "Plant1", "knx"}}) {
        std::vector<std::string> args{"--root", root.path().string()};
        args.insert(args.end(), cmd.begin(), cmd.end());
        args.insert(args.end(), {"-o", ""});
        const CliResult r = runCli(args, root.path().parent_path());
        EXPECT_EQ(r.status, 2) << cmd[0];
        EXPECT_NE(r.err.find("-o needs a file name"), std::string::npos) << cmd[0] << r.err;
    }
    // The bytes on standard output are the bytes of the file, and no file is left behind.
    for (const auto& [cmd, name] :
         {std::pair{std::vector<std::string>{"canopen-eds", "Line1", "--time", "2026-12-13 09:41"},
                    "PROJECTS/Line1/EtherNetIPMaster_CANopen.eds"},
          std::pair{std::vector<std::string>{"gsd", "Gsd"}, "PROJECTS/Gsd/Gsd.gsd"}}) {
        std::vector<std::string> args{"--root", root.path().string()};
        args.insert(args.end(), cmd.begin(), cmd.end());
        args.insert(args.end(), {"-o", "-"});
        const CliResult piped = runCli(args, root.path().parent_path());
        EXPECT_EQ(piped.status, 0) << piped.err;
        // The piped run must not also create the default file.
        EXPECT_FALSE(fs::exists(root.path() / name)) << name;
        // Dropping "-o" and "-" reruns the command so it writes the default file to compare with.
        args.resize(args.size() - 2);
        ASSERT_EQ(runCli(args, root.path().parent_path()).status, 0);
        EXPECT_EQ(piped.out, root.read(name)) << name;
    }
}

}  // namespace
}  // namespace quillon::testing
