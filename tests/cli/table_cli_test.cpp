/*
 * Tests the table command for variant 31427, whose MQTT topics file holds a publish table and a
 * subscribe table. It lists both tables as JSON and exports the publish rows as CSV with a
 * byte-order mark, commas and CRLF line ends. It imports a semicolon-separated file with a
 * different set of columns into the subscribe table, and checks that an export followed by an
 * import leaves the XML byte-identical. It also checks the refusals: a bad CSV row leaves the file
 * untouched, and unknown tables, actions and projects give status 2 or 1.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

// Position "007" and Mnemonic " x;y " check that leading zeros and surrounding blanks survive the
// round trip. IPAddress and InputTemplate are empty attributes.
const std::string kMqtt =
    "<MQTT_Set_Topic>\n\t<MQTT_Publish>\n\t\t<row Topic=\"a/b\" Retained=\"N\" QoS=\"0\" "
    "DataType=\"Int\" Dimension=\"4\" Position=\"007\" IPAddress=\"\" InputTemplate=\"\" "
    "Template=\"$VALUE$\" OnChange=\"N\" Mnemonic=\" x;y \" />\n\t</MQTT_Publish>\n"
    "\t<MQTT_Subscribe />\n</MQTT_Set_Topic>\n";

TEST(TableCli, ListsExportsAndImportsTheVariantsTables) {
    CliRoot root;
    root.write("PROJECTS/P/MQTT_Set_Topic.xml", kMqtt);

    CliResult r = root.run({"--variant", "31427", "table", "list", "P", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc["tables"].size(), 2u);
    EXPECT_EQ(doc["tables"][0]["id"], "mqtt-publish");
    EXPECT_EQ(doc["tables"][0]["file"], "MQTT_Set_Topic.xml");
    EXPECT_EQ(doc["tables"][0]["title"], "Set MQTT Topics: MQTT Publish");
    // IPAddress is the seventh column (index 6).
    EXPECT_EQ(doc["tables"][0]["columns"][6], "IPAddress");  // hidden columns included

    r = root.run({"--variant", "31427", "table", "export", "P", "mqtt-publish"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string csv = r.out;
    // The empty IPAddress and InputTemplate become adjacent commas. The mnemonic is quoted because
    // it contains ';', and its blanks are kept inside the quotes.
    EXPECT_EQ(csv,
              "\xEF\xBB\xBFTopic,Retained,QoS,DataType,Dimension,Position,IPAddress,InputTemplate,"
              "Template,OnChange,Mnemonic\r\na/b,N,0,Int,4,007,,,$VALUE$,N,\" x;y \"\r\n");

    // Into the other table of the same file; the publish rows stay byte for byte.
    root.write("sub.csv",
               "Topic;Retained;QoS;DataType;Dimension;Position;Template;Mnemonic;Port\r\n"
               "s/1;N;1;Int;4;100;$VALUE$;m;01883\r\n");
    r = root.run({"--variant", "31427", "table", "import", "P", "mqtt-subscribe",
                  (root.path() / "sub.csv").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string after = root.read("PROJECTS/P/MQTT_Set_Topic.xml");
    // Everything up to the subscribe section must be unchanged byte for byte; only that section
    // may differ.
    EXPECT_EQ(after.substr(0, after.find("<MQTT_Subscribe")),
              kMqtt.substr(0, kMqtt.find("<MQTT_Subscribe")));
    // The Port value keeps its leading zero, so it is stored as text rather than as a number.
    EXPECT_NE(after.find("Port=\"01883\""), std::string::npos) << after;

    // Export to a file, import it back: the file does not change.
    const std::string out = (root.path() / "pub.csv").string();
    ASSERT_EQ(
        root.run({"--variant", "31427", "table", "export", "P", "mqtt-publish", "-o", out}).status,
        0);
    // Exporting with -o writes exactly the bytes that the export to standard output printed.
    EXPECT_EQ(root.read("pub.csv"), csv);
    ASSERT_EQ(root.run({"--variant", "31427", "table", "import", "P", "mqtt-publish", out}).status,
              0);
    // Importing the exported publish rows back into their own table gives the same XML as before.
    EXPECT_EQ(root.read("PROJECTS/P/MQTT_Set_Topic.xml"), after);
}

TEST(TableCli, RefusalsAndUsageErrors) {
    CliRoot root;
    root.write("PROJECTS/P/MQTT_Set_Topic.xml", kMqtt);
    root.write("bad.csv", "Topic,Retained,QoS,Mnemonic\na,N,0,m\n,N,0,m\n");
    CliResult r = root.run({"--variant", "31427", "table", "import", "P", "mqtt-publish",
                            (root.path() / "bad.csv").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "bad.csv, line 3: the column \"Topic\" is empty; the rows below it would not "
              "be saved.\n");
    EXPECT_EQ(root.read("PROJECTS/P/MQTT_Set_Topic.xml"), kMqtt);

    // An unknown table id is a usage error, and the message lists the variant's table ids.
    r = root.run({"--variant", "31427", "table", "export", "P", "knx"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the tables are: mqtt-publish, mqtt-subscribe"), std::string::npos)
        << r.err;
    r = root.run({"table", "frobnicate", "P"});
    EXPECT_EQ(r.status, 2);
    // With an unknown project, an unknown table still gives 2, while a known table gives 1; the
    // table id is judged as a usage matter and the missing project as a run failure.
    r = root.run({"--variant", "31427", "table", "export", "Nope", "knx"});
    EXPECT_EQ(r.status, 2);
    r = root.run({"--variant", "31427", "table", "export", "Nope", "mqtt-publish"});
    EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace quillon::testing
