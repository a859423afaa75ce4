/*
 * Tests the canopen-eds command, which turns a project's PDO and SDO tables into an EDS file. The
 * first test pins the creation time with --time so the output can be compared with a golden file,
 * both at the default path and at a path given by -o. It then checks the form the time takes when
 * no time is given. The second test runs bad options and bad tables, checks the exit status and
 * message of each, and checks that no EDS file was written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;

TEST(CliCanopenEds, WritesTheGoldenFileWithAPinnedTime) {
    CliRoot root;
    root.copyFixture("canopen/project", "PROJECTS/Line1");
    const std::string golden =
        readTextFile(fs::path(QUILLON_FIXTURES) / "canopen" / "two_directions.eds");
    // --time pins the time written into the file; without it the output would vary from run to run
    // and could not equal the golden file.
    CliResult r = root.run({"canopen-eds", "Line1", "--time", "2026-12-13 09:41"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without -o, the file goes into the project folder under a fixed name, and its path is
    // printed on a line of its own.
    const fs::path written = root.projectDir("Line1") / "EtherNetIPMaster_CANopen.eds";
    EXPECT_EQ(r.out, written.string() + "\n");
    EXPECT_EQ(readTextFile(written), golden);

    // -o names the file; an existing one is replaced.
    root.write("out/gw.eds", "old");
    r = root.run({"canopen-eds", "Line1", "-o", (root.path() / "out" / "gw.eds").string(), "--time",
                  "2026-12-13 09:41"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(root.read("out/gw.eds"), golden);

    // Without --time: now, in the 12-hour form.
    r = root.run({"canopen-eds", "Line1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without --time the current clock is used, so only its form is checked. The time line must
    // end in AM or PM, so the text "M", a CRLF line end, and then the CreationDate key must
    // appear.
    EXPECT_NE(readTextFile(written).find("M\r\nCreationDate="), std::string::npos);
}

TEST(CliCanopenEds, RefusalsAndUsage) {
    CliRoot root;
    root.copyFixture("canopen/project", "PROJECTS/Line1");
    // SubIndex 255 passes the table's check; the EDS step refuses it (reserved in CANopen).
    root.write("PROJECTS/Bad/SDO_Server_CANopen.xml",
               "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"255\" NByte=\"1\" "
               "Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>"
               "</SDO_Read></SDO_Server_CANopen>");
    // The table's checks refuse what the writer would take: a COB-ID above 0x7FF; a server row
    // without its second address byte.
    root.copyFixture("canopen/project", "PROJECTS/Cob");
    std::string pdo = root.read("PROJECTS/Cob/PDO_CANopen.xml");
    // The 5 is the length of "0x181", so only the COB-ID value is replaced with one above the
    // 11-bit limit.
    pdo.replace(pdo.find("0x181"), 5, "0x9FF");
    root.write("PROJECTS/Cob/PDO_CANopen.xml", pdo);
    root.copyFixture("canopen/project", "PROJECTS/Sdo");
    std::string sdo = root.read("PROJECTS/Sdo/SDO_Server_CANopen.xml");
    // The 14 is the length of Address_B2="1", which becomes Address_B2="" and so removes the row's
    // second address byte.
    sdo.replace(sdo.find("Address_B2=\"1\""), 14, "Address_B2=\"\"");
    root.write("PROJECTS/Sdo/SDO_Server_CANopen.xml", sdo);
    root.write("PROJECTS/Broken/PDO_CANopen.xml", "<PDO_CANopen>\n<Receive_PDO>\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* errPart;
    };
    // Status 2 marks a usage error (the project name is missing, or the --time value is a day the
    // month lacks, hour 24, or fields without padding). Status 1 marks a project the command
    // refuses. The expected text is a part of standard error.
    const Case cases[] = {
        {{"canopen-eds"}, 2, "usage"},
        {{"canopen-eds", "Line1", "--time", "2026-02-30 10:00"}, 2, "YYYY-MM-DD hh:mm"},
        {{"canopen-eds", "Line1", "--time", "2026-01-01 24:00"}, 2, "YYYY-MM-DD hh:mm"},
        {{"canopen-eds", "Line1", "--time", "2026-1-1 1:00"}, 2, "YYYY-MM-DD hh:mm"},
        {{"canopen-eds", "Line1", "-o"}, 2, "needs a value"},
        {{"canopen-eds", "Line1", "--colour"}, 2, "unknown option"},
        {{"canopen-eds", "Line1", "Line2"}, 2, "unexpected argument"},
        {{"canopen-eds", "Nowhere"}, 1, "no such configuration"},
        {{"canopen-eds", "Bad"},
         1,
         "SDO_Server_CANopen.xml, SDO_Read: Error row 1!! SubIndex 0xFF"},
        {{"canopen-eds", "Broken"}, 1, "PDO_CANopen.xml, line "},
        {{"canopen-eds", "Cob"},
         1,
         "PDO_CANopen.xml: Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
        {{"canopen-eds", "Sdo"},
         1,
         "SDO_Server_CANopen.xml: Error row 2!! [SDO in Read] Address Byte2 must be between"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> all{"--root", root.path().string()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(all, root.path());
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // namesIn lists the files in a project folder. Each refused project still holds only its
    // tables, so no EDS file was written beside them.
    const std::vector<std::string> tables{"PDO_CANopen.xml", "SDO_Server_CANopen.xml"};
    EXPECT_EQ(root.namesIn("Cob"), tables);
    EXPECT_EQ(root.namesIn("Sdo"), tables);
    EXPECT_EQ(root.namesIn("Bad"), std::vector<std::string>{"SDO_Server_CANopen.xml"});
    EXPECT_EQ(root.namesIn("Broken"), std::vector<std::string>{"PDO_CANopen.xml"});
    // --help exits 0 even when no project name is given.
    EXPECT_EQ(root.run({"canopen-eds", "--help"}).status, 0);
}

}  // namespace
}  // namespace quillon::testing
