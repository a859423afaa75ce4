/*
 * Drives the eds and eds-config commands against EDS files and checks both the JSON and the
 * tab-separated text output. eds lists a file's connections with its device identity and
 * electronic key. eds-config resolves one connection's configuration assembly into its parameters
 * and the bytes of its data segment. Status 0 is success, 1 a refusal of the file's content, and 2
 * a usage error. Files written into a CliRoot add edge cases: a connection with nothing to decode,
 * a missing file, and a configuration past the data segment limit.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../shared_eds.h"
#include "cli_runner.h"

namespace quillon::testing {
namespace {

// Both paths are built from QUILLON_FIXTURES at compile time. kBroken supplies the refusals in the
// results table below.
const std::string kAdapter = QUILLON_FIXTURES "/eds/adapter.eds";
const std::string kBroken = QUILLON_FIXTURES "/eds/broken_params.eds";

TEST(CliEds, ConnectionsAsJson) {
    CliRoot root;
    const CliResult r = root.run({"eds", kAdapter, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["device"],
              nlohmann::json::parse(
                  R"({"vendor_id": 1, "device_type": 12, "product_code": 34, "major_revision": 1,
                      "minor_revision": 1})"));
    EXPECT_EQ(doc["electronic_key"], "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01");
    ASSERT_EQ(doc["connections"].size(), 4u);
    // Quoted fields come back without their quotes, but with escaped quotes and inner commas kept.
    // Sizes and formats stay strings, while instances and connection points are numbers.
    EXPECT_EQ(doc["connections"][0], nlohmann::json::parse(R"({
        "index": 1, "name": "Config \"Exclusive\" Owner", "help": "Help, with comma",
        "instance_ot": 150, "conn_point_ot": 151, "instance_to": 150, "conn_point_to": 152,
        "dim_header_ot": "Default", "dim_header_to": "Default",
        "config_size": "24", "config_format": "Assem1"})"));
    EXPECT_EQ(doc["connections"][1]["instance_to"], 100);
    EXPECT_EQ(doc["connections"][2]["dim_header_ot"], "0");
}

TEST(CliEds, ConnectionsAsText) {
    CliRoot root;
    const CliResult r = root.run({"eds", kAdapter});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Electronic Key\t0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("Connection\tConnection Name\tHelp String\tInstance O > T\t"),
              std::string::npos);
    // The text form keeps the quotes around strings, so an empty help string shows as two quote
    // marks between tabs.
    EXPECT_NE(r.out.find("Connection2\t\"Second instance\"\t\"\"\t150\t151\t100\t152\tDefault\t"
                         "Default\n"),
              std::string::npos)
        << r.out;
}

TEST(CliEds, NothingToDecode) {
    CliRoot root;
    root.write("plain.eds",
               "[Connection Manager]\n  Connection1 = 0,0,,,,,,,,,,,\"x\",\"\","
               "\"SYMBOL_ANSI\";\n");
    // A file whose only connection decodes to nothing and a file that does not exist fail alike,
    // with status 1 and the same message.
    for (const auto& file :
         {(root.path() / "plain.eds").string(), root.path().string() + "/no.eds"}) {
        const CliResult r = root.run({"eds", file});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("Error!! No Valid Connection found"), std::string::npos) << r.err;
    }
}

TEST(CliEds, ConfigurationAsJson) {
    CliRoot root;
    const CliResult r = root.run({"eds-config", kAdapter, "--connection", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    // The file's absolute path, in the system's own spelling.
    EXPECT_TRUE(std::filesystem::equivalent(doc["file"].get<std::string>(), kAdapter))
        << doc["file"];
    // The data segment below holds 24 bytes, 16 on the first line and 8 on the second, which
    // agrees with this config_size.
    EXPECT_EQ(doc["config_size"], "24");
    EXPECT_EQ(doc["config_format"], "Assem1");
    EXPECT_EQ(doc["assembly_name"], "Config");
    EXPECT_EQ(doc["assembly_size"], "176");
    ASSERT_EQ(doc["params"].size(), 8u);
    // An enumerated parameter carries its value list. Its _real fields stay 0.0, unlike the second
    // parameter, whose min_real is 0.5.
    EXPECT_EQ(doc["params"][2], nlohmann::json::parse(R"({
        "bit_size": "8", "param": "Param3", "padding": false, "name": "Mode",
        "data_size": 1, "data_type": 198, "min": 0, "max": 2, "default": 1, "value": 1,
        "min_real": 0.0, "max_real": 0.0, "default_real": 0.0, "value_real": 0.0, "enum": true,
        "enum_values": [{"value": 0, "description": "Off"}, {"value": 1, "description": "On"},
                        {"value": 2, "description": "Auto"}]})"));
    EXPECT_EQ(doc["params"][1]["min_real"], 0.5);
    EXPECT_EQ(doc["params"][4]["padding"], true);
    EXPECT_EQ(doc["data_segment"],
              "0x2C,0x01,0x00,0x00,0x80,0x3F,0x01,0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,"
              "0xD0,0xBF,0xFE,0xFF,0xFF,0xFF,0x00,0x00");
}

TEST(CliEds, ConfigurationResults) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string inOut;  // expected in standard output
        std::string inErr;  // expected in standard error
    };
    // Each case gives arguments, status, and a piece expected in each stream. An empty piece is
    // found at position 0 of any string, so it checks nothing and leaves only the other stream
    // tested.
    const std::vector<Case> cases = {
        {{"eds-config", kAdapter, "--connection", "1"},
         0,
         "Data Segment\t0x2C,0x01,0x00,0x00,0x80,0x3F,",
         ""},
        {{"eds-config", kBroken, "--connection", "1"},
         1,
         "",
         "broken_params.eds: parameter Param7 of Assem5 has no entry in [Params]"},
        {{"eds-config", kBroken, "--connection", "2"}, 1, "", "Param2 of Assem6 has 7 fields"},
        {{"eds-config", kBroken, "--connection", "3", "--json"},
         0,
         "\"data_segment\": \"0x00,0x00,0x00\"",
         ""},
        {{"eds-config", kBroken, "--connection", "4", "--json"},
         0,
         "\"params\": [],\n  \"data_segment\": \"\"",
         ""},
        {{"eds-config", kBroken, "--connection", "5"}, 1, "", "no connection 5"},
        {{"eds-config", kBroken, "--connection", "0"}, 1, "", "no connection 0"},
        {{"eds-config", kBroken, "--connection", "x"}, 2, "", "usage"},
        {{"eds-config", kBroken}, 2, "", "usage"},
        {{"eds"}, 2, "", "usage"},
        {{"eds", kAdapter, "--bogus"}, 2, "", "usage"},
        {{"eds", "--help"}, 0, "eds FILE [--json]", ""},
    };
    CliRoot root;
    for (const auto& c : cases) {
        // Every case gets the same --root prefix, so the table lists only the command's own
        // arguments.
        std::vector<std::string> all{"--root", root.path().string()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(all, root.path());
        // The last argument in the message tells which case failed.
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
        EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    }
}

// A configuration that needs more bytes than a data segment holds is refused, never cut short.
TEST(CliEds, ConfigurationBeyondTheCap) {
    CliRoot root;
    // Param1 declares 70000 as its size, and Connection2 asks for 70000 bytes with no format. Both
    // exceed the 65535-byte limit named in the message below.
    root.write(
        "big.eds",
        "[Params]\n  Param1 = 0,,,0,0xC7,70000,\"Huge\",\"\",\"\",0,1,0;\n"
        "[Assembly]\n  Assem1 = \"Config\",,,0,,,8,Param1;\n"
        "[Connection Manager]\n"
        "  Connection1 = 0,0x44640405,,,,,,,,,,Assem1,\"Big\",\"\",\"20 04 24 01 2C 02 2C 03\";\n"
        "  Connection2 = 0,0x44640405,,,,,,,,,70000,,\"Pad\",\"\",\"20 04 24 01 2C 02 2C 03\";\n");
    const std::string file = (root.path() / "big.eds").string();
    const std::string message =
        "big.eds: connection 1: the configuration Assem1 needs 70000 bytes, more than the limit "
        "of 65535 bytes of a data segment";
    // Without --json the refusal goes to stderr and stdout stays empty.
    CliResult r = root.run({"eds-config", file, "--connection", "1"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, message + "\n");
    // With --json the same refusal is the error document on standard output.
    r = root.run({"eds-config", file, "--connection", "1", "--json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    // In JSON mode stderr stays empty and the whole refusal is the stdout document, with the file
    // path and a null line.
    EXPECT_EQ(
        nlohmann::json::parse(r.out),
        (nlohmann::json{{"error", {{"message", message}, {"file", file}, {"line", nullptr}}}}));
    // Without a format, the connection has no configuration: its Size alone asks for nothing.
    EXPECT_EQ(root.run({"eds-config", file, "--connection", "2"}).status, 0);
}

TEST(CliEds, MakersFile) {
    QUILLON_NEEDS_SHARED_EDS();
    CliRoot root;
    const std::string file = sharedEdsFile("ifm_IOL_Master_AL1322.eds");
    const CliResult list = root.run({"eds", file, "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(nlohmann::json::parse(list.out)["connections"].size(), 5u);
    const CliResult r = root.run({"eds-config", file, "--connection", "3", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["params"].size(), 66u);
    EXPECT_EQ(doc["params"][0]["enum_values"][3]["description"], "Keep setting");
    // Each byte prints as four characters, 0xHH, joined by commas: 98 bytes give 98 × 4 + 97 = 489
    // = 98 × 5 - 1 characters.
    EXPECT_EQ(doc["data_segment"].get<std::string>().size(), 98u * 5 - 1);
}

}  // namespace
}  // namespace quillon::testing
