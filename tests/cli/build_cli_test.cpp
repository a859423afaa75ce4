/*
 * Tests the build command, which writes a whole output folder and a manifest.json listing the
 * files in it. The first test pins SOURCE_DATE_EPOCH through ScopedEnvironment and builds each
 * variant several times. It checks that the folders match byte for byte and that each file equals
 * what the matching single command writes. The second test feeds refusals of every kind and then
 * checks that no folder was made and that the existing folders were left unchanged. folderContents
 * and entries turn a folder into values the assertions compare as a whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "source_date_epoch.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;

// 2023-11-14 22:13:20 UTC.
constexpr const char* kEpoch = "1700000000";

// Every file under `dir` by its relative path, with its bytes.
std::map<std::string, std::string> folderContents(const fs::path& dir) {
    // The keys are relative paths in generic form, so they always use forward slashes. This lets
    // "bin/bank.bin" match on Windows too. The map is ordered, so two folders compare equal only
    // when they hold the same set of paths with the same bytes.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files[fs::relative(e.path(), dir).generic_string()] = readTextFile(e.path());
    return files;
}

// The names in `dir` (to see that nothing was left beside a build).
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // Directory iteration order is unspecified, so the names are sorted before they are compared
    // with literal vectors.
    std::sort(names.begin(), names.end());
    return names;
}

// One row per variant: how to lay out the project, and which standalone command yields the
// description file that build also writes.
struct VariantCase {
    const char* variant;
    std::function<void(const CliRoot&)> setUp;  // makes PROJECTS/Plant1
    // The single command that writes the variant's description file into ROOT/single, and
    // the name build gives that file.
    std::vector<std::string> single;
    // The description file's name as it appears in the built folder, and so also its key in
    // folderContents and its entry in the manifest.
    const char* file;
};

// Copies the fixture project, which carries the scan list the variants below build from.
void plantWithScanList(const CliRoot& root) {
    root.copyFixture("image/root/PROJECTS/Plant1", "PROJECTS/Plant1");
}

TEST(CliBuild, TwoBuildsWithAFixedEpochGiveTheSameFolderAsTheSingleCommands) {
    const std::string single = "single";
    const VariantCase cases[] = {
        {"31413",
         plantWithScanList,
         {"gsdml", "Plant1", "--out-dir", single},
         "GSDML-V2.31-Korvane-HD31413-20231114.xml"},
        {"31405",
         [](const CliRoot& root) {
             // This variant's project holds only ParGen.xml with these two counts; it gets no scan
             // list.
             root.write("PROJECTS/Plant1/ParGen.xml",
                        "<Par_Gen><PROFINET_NB_IN>64</PROFINET_NB_IN>"
                        "<PROFINET_NB_OUT>130</PROFINET_NB_OUT></Par_Gen>");
         },
         {"gsd", "Plant1", "-o", single + "/Plant1.gsd"},
         "Plant1.gsd"},
        {"31402",
         [](const CliRoot& root) {
             plantWithScanList(root);
             root.write("PROJECTS/Plant1/SNMP_Trap.xml",
                        "<SNMP_Trap>\n<SNMP_Trap_Read>\n\t<row Enable=\"Y\" "
                        "Community_Name=\"public\" Type=\"Int\" On_Change=\"N\" "
                        "On_Command=\"N\" On_Timer=\"N\" Time=\"\" Position=\"0\" Bit=\"0\" "
                        "NumBits=\"16\" Description=\"speed\" IP_Address=\"192.168.1.125\" "
                        "Conversion=\"None\"/>\n</SNMP_Trap_Read>\n<SNMP_Trap_Write/>\n"
                        "</SNMP_Trap>\n");
         },
         {"mib", "Plant1", "-o", single + "/Plant1.mib"},
         "Plant1.mib"},
        {"31409",
         [](const CliRoot& root) {
             plantWithScanList(root);
             root.write("PROJECTS/Plant1/PDO_CANopen.xml",
                        "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\" "
                        "Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" "
                        "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                        "TimeOut=\"0\" Mnemonic=\"\"/></Receive_PDO><Transmit_PDO/>"
                        "</PDO_CANopen>");
             root.write("PROJECTS/Plant1/SDO_Server_CANopen.xml",
                        "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2100\" SubIndex=\"1\" "
                        "NByte=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
                        "Address_B4=\"\" Mnemonic=\"\"/></SDO_Read><SDO_Write/>"
                        "</SDO_Server_CANopen>");
         },
         {"canopen-eds", "Plant1", "-o", single + "/EtherNetIPMaster_CANopen.eds"},
         "EtherNetIPMaster_CANopen.eds"},
        {"31423",
         [](const CliRoot& root) {
             root.write("PROJECTS/Plant1/ParGen.xml",
                        "<Par_Gen><BACnet_Type>0</BACnet_Type>"
                        "<BACnet_DEV_IDE>1234</BACnet_DEV_IDE></Par_Gen>");
             root.write("PROJECTS/Plant1/BACnet_Slave_SetAccess.xml",
                        "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" "
                        "Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" Length=\"2\" Swap=\"N\" "
                        "Mnemonic=\"Room\"/></BACnet_in_Read><BACnet_in_Write/>"
                        "</BACnet_to_Modbus>");
         },
         {"ede", "Plant1", "-o", single + "/Plant1.csv"},
         "Plant1.csv"},
    };
    // Every build, single command and report below sees this epoch, so their outputs can be
    // compared byte for byte. The variable is restored when the test leaves this scope.
    const ScopedEnvironment epoch("SOURCE_DATE_EPOCH", kEpoch);
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.variant);
        CliRoot root;
        c.setUp(root);
        // Builds into a folder under the root, always with this case's variant.
        const auto build = [&](const std::string& out) {
            return root.run(
                {"--variant", c.variant, "build", "Plant1", "--out", (root.path() / out).string()});
        };
        CliResult r = build("out1");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto first = folderContents(root.path() / "out1");
        // On success build prints the path of the manifest it wrote as one line of standard
        // output.
        EXPECT_NE(r.out.find((root.path() / "out1" / "manifest.json").string() + "\n"),
                  std::string::npos)
            << r.out;
        // Another folder, and the first one again (replacing the earlier build).
        ASSERT_EQ(build("out2").status, 0);
        r = build("out1");
        ASSERT_EQ(r.status, 0) << r.err;
        // out2 is a fresh folder and out1 was built a second time over the first build. Both must
        // equal the first build, so the bytes do not depend on the folder, and rebuilding replaces
        // the old contents rather than adding to them.
        EXPECT_EQ(folderContents(root.path() / "out2"), first);
        EXPECT_EQ(folderContents(root.path() / "out1"), first);
        // --json: every file written, with its size and SHA-256, and the folder.
        r = root.run({"--variant", c.variant, "build", "Plant1", "--out",
                      (root.path() / "out2").string(), "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto doc = nlohmann::json::parse(r.out);
        // This also builds over out2 once more. The files array has as many entries as the folder
        // has files, so it includes manifest.json, and manifest.json comes last.
        EXPECT_EQ(doc["out"], (root.path() / "out2").string());
        EXPECT_EQ(doc["files"].size(), first.size());
        EXPECT_EQ(doc["files"].back()["path"], (root.path() / "out2" / "manifest.json").string());

        // The image, the description file and the report, each as its own command writes it
        // with the same epoch; the manifest lists them sorted, without itself.
        fs::create_directories(root.path() / single);
        // runCli takes the full argument list, so --root and --variant are added here by hand.
        std::vector<std::string> args{"--root", root.path().string(), "--variant", c.variant};
        for (const std::string& a : c.single)
            args.push_back(a.starts_with(single) ? (root.path() / a).string() : a);
        ASSERT_EQ(runCli(args, root.path()).status, 0);
        // compile runs without --variant, yet its image must equal the bin/bank.bin that build
        // wrote for every variant.
        ASSERT_EQ(
            root.run({"compile", "Plant1", "-o", (root.path() / single / "bank.bin").string()})
                .status,
            0);
        ASSERT_EQ(root.run({"--variant", c.variant, "report", "Plant1", "-o",
                            (root.path() / single / "Plant1.html").string()})
                      .status,
                  0);
        EXPECT_EQ(first.at("bin/bank.bin"), root.read(single + "/bank.bin"));
        EXPECT_EQ(first.at(c.file), root.read(single + "/" + c.file));
        EXPECT_EQ(first.at("Plant1.html"), root.read(single + "/Plant1.html"));
        // The report must carry the pinned epoch as a readable time, which shows the epoch, and
        // not the clock, set its date.
        EXPECT_NE(first.at("Plant1.html").find("2023-11-14 22:13:20"), std::string::npos);

        const auto manifest = nlohmann::json::parse(first.at("manifest.json"));
        // The manifest's version is the same text that --version prints, and variant is stored as
        // a number, not a string.
        EXPECT_EQ(manifest["version"], "1.020");
        EXPECT_EQ(manifest["variant"], std::stoi(c.variant));
        std::vector<std::string> paths;
        for (const auto& f : manifest["files"]) {
            paths.push_back(f["path"]);
            // Each listed size must equal the byte count of that file in the first build; a
            // SHA-256 digest written in hex is 64 characters.
            EXPECT_EQ(f["size"], first.at(f["path"]).size());
            EXPECT_EQ(f["sha256"].get<std::string>().size(), 64u);
        }
        std::vector<std::string> expected{"Plant1.html", "bin/bank.bin", c.file};
        // The manifest is expected in plain byte order. For example, "Plant1.html" sorts before
        // "bin/bank.bin" because 'P' (0x50) is below 'b' (0x62). manifest.json is absent because
        // the manifest does not list itself.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(paths, expected);
        // Any name beginning with a dot in the root counts as something a build left behind.
        for (const std::string& name : entries(root.path()))
            EXPECT_FALSE(name.starts_with(".")) << name << " left beside the builds";
    }
}

TEST(CliBuild, RefusesWithoutWritingAnything) {
    CliRoot root;
    root.copyFixture("image/root/PROJECTS/Plant1", "PROJECTS/Plant1");
    // Bad starts as a valid copy; the next line overwrites its ParGen.xml with an IP octet of 999.
    root.copyFixture("image/root/PROJECTS/Plant1", "PROJECTS/Bad");
    root.write("PROJECTS/Bad/ParGen.xml", "<Par_Gen><PROFINET_IP1>999</PROFINET_IP1></Par_Gen>");
    // Broken's ParGen.xml is never closed, so it is not well-formed XML.
    root.write("PROJECTS/Broken/ParGen.xml", "<Par_Gen><PROFINET_NB_IN>5000</PROFINET_NB_IN>");
    root.write("kept/notes.txt", "mine");
    // listed has a manifest that lists no files, beside a file it does not list. kept has no
    // manifest at all. Neither may be overwritten by a build.
    root.write("listed/manifest.json",
               "{\"version\": \"1.020\", \"variant\": 31413, \"files\": []}");
    root.write("listed/notes.txt", "mine too");
    // The output folder is nested two levels deep, so a refusal must not create even its parent
    // ROOT/out.
    const std::string out = (root.path() / "out" / "gw").string();
    struct Case {
        std::vector<std::string> args;
        // The "-" marker leaves SOURCE_DATE_EPOCH unset, while "" sets it to the empty string.
        std::string epoch;  // SOURCE_DATE_EPOCH; "-" for not set
        int status;
        const char* errPart;
    };
    // Windows has no empty environment variable (setting one removes it): "" is tested where
    // it can be set.
#ifdef _WIN32
    constexpr bool kEmptyVariableExists = false;
#else
    constexpr bool kEmptyVariableExists = true;
#endif
    // Status 1 means the configuration or the --out folder was refused, and 2 means a usage or
    // SOURCE_DATE_EPOCH error. The epoch values fail as negative, with trailing letters, empty,
    // too large, or in exponent form; the last also applies to gsdml and not only to build.
    const Case cases[] = {
        {{"build", "Bad", "--out", out}, "-", 1, "ParGen.xml: "},
        {{"build", "Broken", "--out", out}, "-", 1, "ParGen.xml"},
        {{"build", "Nowhere", "--out", out}, "-", 1, "no such configuration"},
        {{"build", "Plant1", "--out", (root.path() / "kept").string()}, "-", 1, "manifest.json"},
        {{"build", "Plant1", "--out", (root.path() / "listed").string()}, "-", 1, "notes.txt"},
        {{"build", "Plant1", "--out", (root.path() / "kept" / "notes.txt").string()},
         "-",
         1,
         "not the folder of an earlier build"},
        {{"build", "Plant1", "--out", out}, "-5", 2, "SOURCE_DATE_EPOCH"},
        {{"build", "Plant1", "--out", out}, "12ab", 2, "SOURCE_DATE_EPOCH"},
        {{"build", "Plant1", "--out", out}, "", 2, "SOURCE_DATE_EPOCH"},
        {{"build", "Plant1", "--out", out}, "253402300800", 2, "SOURCE_DATE_EPOCH"},
        {{"gsdml", "Plant1"}, "1e9", 2, "SOURCE_DATE_EPOCH"},
        {{"build", "Plant1"}, "-", 2, "missing --out"},
        {{"build", "Plant1", "--out", ""}, "-", 2, "--out"},
    };
    for (const Case& c : cases) {
        // The empty-epoch case needs a variable that is set but empty, which this platform cannot
        // hold.
        if (c.epoch.empty() && !kEmptyVariableExists)
            continue;
        // Every case has at least two arguments, so c.args[1] is always the project name.
        SCOPED_TRACE(c.args[1] + " " + c.epoch);
        std::optional<ScopedEnvironment> env;
        // The optional lives for one iteration, so each case starts with the variable unset unless
        // it sets one.
        if (c.epoch != "-")
            env.emplace("SOURCE_DATE_EPOCH", c.epoch);
        std::vector<std::string> all{"--root", root.path().string()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(all, root.path());
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // Nothing was written: no folder, nothing left beside where it would have been, the
    // folders that are not builds as they were.
    EXPECT_FALSE(fs::exists(root.path() / "out"));
    EXPECT_EQ(entries(root.path() / "kept"), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(root.read("kept/notes.txt"), "mine");
    EXPECT_EQ(entries(root.path() / "listed"),
              (std::vector<std::string>{"manifest.json", "notes.txt"}));

    // With --json the refusal is the error document on standard output.
    CliResult failed = root.run({"build", "Bad", "--out", out, "--json"});
    EXPECT_EQ(failed.status, 1);
    // On refusal with --json, standard output holds only {"error": {...}}, where file is the full
    // path of the file at fault and message has the same form the text output uses.
    const auto error = nlohmann::json::parse(failed.out)["error"];
    EXPECT_EQ(error["file"], (root.projectDir("Bad") / "ParGen.xml").string());
    EXPECT_TRUE(error["message"].get<std::string>().starts_with("ParGen.xml: ")) << failed.out;

    // A step that refuses after the checks passed (a GSD count DP cannot carry) leaves nothing
    // either, not even the folder beside.
    root.write("out/readme.txt", "");
    const CliResult r = root.run({"--variant", "31405", "build", "Plant1", "--out", out});
    EXPECT_EQ(r.status, 1) << r.err;
    // out already exists with readme.txt in it. After the refusal it must still hold only
    // readme.txt: no gw folder was made, and nothing was left beside where it would have gone.
    EXPECT_EQ(entries(root.path() / "out"), std::vector<std::string>{"readme.txt"});
}

TEST(CliBuild, AnExplicitTimeWinsOverTheEpoch) {
    CliRoot root;
    root.copyFixture("image/root/PROJECTS/Plant1", "PROJECTS/Plant1");
    const ScopedEnvironment epoch("SOURCE_DATE_EPOCH", kEpoch);
    CliResult r = root.run({"gsdml", "Plant1", "--date", "20240229"});
    ASSERT_EQ(r.status, 0) << r.err;
    // With --date given, the date in the file name comes from that option even though
    // SOURCE_DATE_EPOCH is set.
    EXPECT_NE(r.out.find("-20240229.xml"), std::string::npos) << r.out;
    r = root.run({"gsdml", "Plant1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without --date, the file name takes its date from the epoch.
    EXPECT_NE(r.out.find("-20231114.xml"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace quillon::testing
