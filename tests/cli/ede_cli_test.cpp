/*
 * Runs the ede command on a project folder that writePlant fills with a ParGen.xml carrying a
 * device id and a BACnet_Slave_SetAccess.xml with one read row. It then checks the CRLF-ended,
 * semicolon-separated file that the command writes. Each test builds its own CliRoot. The refusal
 * cases also check that no output file is left behind. The last test ties the ede refusal to the
 * exact line that check prints for the same table.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;

// Only the mnemonic varies between callers, so it alone decides whether the writer accepts the
// row.
void writePlant(const CliRoot& root, const std::string& mnemonic = "Temperature_Room_North") {
    root.write(
        "PROJECTS/Plant1/ParGen.xml",
        "<ParGen><BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE></ParGen>");
    root.write("PROJECTS/Plant1/BACnet_Slave_SetAccess.xml",
               "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
               "Position=\"0\" Bit=\"0\" Length=\"2\" Swap=\"N\" Mnemonic=\"" +
                   mnemonic + "\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
}

TEST(CliEde, WritesTheFile) {
    CliRoot root;
    writePlant(root);
    // --time fixes the timestamp so the text is reproducible: 2026-11-03 07:05:09 comes back as
    // 07:05:09 03/11/2026.
    CliResult r = root.run({"ede", "Plant1", "--time", "2026-11-03 07:05:09"});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path written = root.projectDir("Plant1") / "Plant1.csv";
    EXPECT_EQ(r.out, written.string() + "\n");
    const std::string text = readTextFile(written);
    EXPECT_NE(text.find("TIMESTAMP_OF_LAST_CHANGE;07:05:09 03/11/2026;;;;;;\r\n"),
              std::string::npos);
    // The row starts with 1234, the BACnet_DEV_IDE from ParGen.xml, joined to the mnemonic.
    // Eng_Unit 62 sits near its end. The leading CRLF pins it to the start of a line.
    EXPECT_NE(text.find("\r\n1234_Temperature_Room_North_0;1234;Temperature_Room;0;0;"
                        "Temperature_Room;;;;;;;;;62;;\r\n"),
              std::string::npos);

    // -o is used exactly as given.
    const fs::path other = root.path() / "gateway.txt";
    r = root.run({"ede", "Plant1", "-o", other.string(), "--time=2026-11-03 07:05:09"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readTextFile(other), text);
}

TEST(CliEde, RefusalsAndUsage) {
    CliRoot root;
    // A semicolon in the mnemonic would clash with the output's field separator, so ede refuses
    // with status 1 and names the row and attribute.
    writePlant(root, "a;b");
    CliResult r = root.run({"ede", "Plant1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("BACnet_in_Read row 1, Mnemonic"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(root.projectDir("Plant1") / "Plant1.csv"));

    // Each is a usage error, status 2: 2026 has no 29 February, the second value lacks seconds,
    // and hour 24 is out of range.
    for (const char* time : {"2026-02-29 10:00:00", "2026-11-03 07:05", "2026-11-03 24:00:00"})
        EXPECT_EQ(root.run({"ede", "Plant1", "--time", time}).status, 2) << time;
    EXPECT_EQ(root.run({"ede", "Nowhere"}).status, 1);
}

TEST(CliEde, CheckCoversTheTables) {
    CliRoot root;
    writePlant(root);
    CliResult r = root.run({"check", "Plant1"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("BACnet_Slave_SetAccess.xml: OK"), std::string::npos) << r.out;
    root.write("PROJECTS/Plant1/BACnet_Slave_SetAccess.xml",
               "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
               "Position=\"1548\" Bit=\"0\" Length=\"3\" Mnemonic=\"m\"/></BACnet_in_Read>"
               "</BACnet_to_Modbus>");
    r = root.run({"check", "Plant1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("BACnet_Slave_SetAccess.xml: Error row 1!! [BACnet in Read] Too many "
                         "bytes to save starting from the Position indicate"),
              std::string::npos)
        << r.out;

    // The writer would take that table; the step refuses with the line `check` prints and
    // writes nothing.
    r = root.run({"ede", "Plant1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "BACnet_Slave_SetAccess.xml: Error row 1!! [BACnet in Read] Too many bytes to "
              "save starting from the Position indicate\n");
    // Only the two inputs remain, so the refused run wrote no Plant1.csv.
    EXPECT_EQ(root.namesIn("Plant1"),
              (std::vector<std::string>{"BACnet_Slave_SetAccess.xml", "ParGen.xml"}));
}

}  // namespace
}  // namespace quillon::testing
