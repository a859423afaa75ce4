// online-check over real TCP: responders on 127.0.0.x answer as adapters and record every
// request; nothing is sent elsewhere.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "cli_runner.h"
#if QUILLON_CLI_QT
#include "../support/cip_adapter.h"
#include "../support/cip_tcp_responder.h"
#endif

namespace {

namespace fs = std::filesystem;
#if QUILLON_CLI_QT
using quillon::testing::CipAdapter;
using quillon::testing::CipTcpResponder;
#endif
using quillon::testing::CliResult;
using quillon::testing::runCliWithRoot;

class CliOnlineCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 ("quillon_cli_online_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "PROJECTS" / "Line1");
    }
    void TearDown() override { fs::remove_all(m_root); }
    CliResult run(const std::string& args) const { return runCliWithRoot(m_root, args); }
    // Each call replaces the whole rules file of Line1, wrapping the given rows in the root
    // element.
    void writeRows(const std::string& rows) const {
        std::ofstream(m_root / "PROJECTS" / "Line1" / "EtherNetIP_Master_Rules.xml")
            << "<EtherNetIP_Master_Access>\n"
            << rows << "</EtherNetIP_Master_Access>\n";
    }

    fs::path m_root;
};

// (Unused in a build without Qt, whose only test expects the refusal.)
[[maybe_unused]] std::string row(const std::string& enable, const std::string& ip, int in, int out,
                                 int tO, int oT, const std::string& key = "",
                                 const std::string& data = "") {
    // tO and oT become the input and output connection points. Instance_O_T is fixed at 151, the
    // assembly the configuration size is compared with. An empty key or data segment sets its
    // enable flag to N.
    return "<row Enable=\"" + enable + "\" IP_Address=\"" + ip +
           "\" Start_Input=\"0\" Num_Input=\"" + std::to_string(in) +
           "\" Start_Output=\"0\" Num_Output=\"" + std::to_string(out) +
           "\" Time_Poll=\"100\" Instance_T_O=\"1\" Connection_Point_T_O=\"" + std::to_string(tO) +
           "\" Instance_O_T=\"151\" Connection_Point_O_T=\"" + std::to_string(oT) +
           "\" Dim_Header_T_O=\"Default\" Dim_Header_O_T=\"Default\" EnableElectronicKey=\"" +
           (key.empty() ? "N" : "Y") + "\" ElectronicKey=\"" + key + "\" EnableDataSegment=\"" +
           (data.empty() ? "N" : "Y") + "\" DataSegment=\"" + data +
           "\" ResetData=\"N\" Mnemonic=\"\"/>\n";
}

#if QUILLON_CLI_QT

TEST_F(CliOnlineCheck, ReportsMatchesMismatchesAndTheMissingAssemblyReadOnly) {
    CipAdapter adapter;
    // Maps assembly number to size in bytes. Row 1's Num_Input 32 matches assembly 100, and its
    // 4-byte data segment against assembly 151's 6 bytes yields only a warning.
    adapter.assemblies = {{100, 32}, {150, 16}, {151, 6}};
    CipTcpResponder device(adapter, "127.0.0.1");
    ASSERT_NE(device.port(), 0);
    const std::string port = std::to_string(device.port());
    // 127.0.0.2 accepts connections and never answers; nothing listens on 127.0.0.3.
    CipAdapter mute;
    // Sharing the device's port lets the single --port option reach both addresses.
    CipTcpResponder silent(mute, "127.0.0.2", device.port(), true);
    ASSERT_NE(silent.port(), 0);

    // Row 2 is disabled and skipped, but rows keep their file numbers, so the report lists 1, 3, 4
    // and 5. Row 3 differs in its key, expects 16 input bytes where the device has 32, and names
    // output assembly 199, which the adapter lacks.
    writeRows(
        row("Y", "127.0.0.1", 32, 16, 100, 150, "0x01, 0x00, 0x0C, 0x00, 0x64, 0x00, 0x82, 0x03",
            "1,2,3,4") +
        row("N", "127.0.0.1", 1, 1, 100, 150) +
        row("Y", "127.0.0.1", 16, 16, 100, 199, "0x02, 0x00, 0x0C, 0x00, 0x64, 0x00, 0x82, 0x03") +
        row("Y", "127.0.0.2", 8, 0, 100, 150) + row("Y", "127.0.0.3", 8, 0, 100, 150));

    CliResult r = run("online-check Line1 --timeout 400 --port " + port);
    // The three rows with problems make the exit status 1, even though row 1 passes.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out,
              "1\t127.0.0.1\tok (warning: configuration size: data segment 4 bytes, assembly 151 "
              "has 6 bytes)\n"
              "3\t127.0.0.1\telectronic key: vendor ID 2, device has 1 (the adapter would refuse "
              "the connection with extended status 0x0114); input size: Num Input 16, assembly "
              "100 has 32 bytes; assembly 199 attribute 4: 0x05 path destination unknown\n"
              "4\t127.0.0.2\tnot reachable: no answer within 400 ms\n"
              "5\t127.0.0.3\tnot reachable: Connection refused\n"
              "4 enabled rows checked, 1 ok, 3 with problems\n");

    r = run("online-check Line1 --json --timeout 400 --port " + port);
    EXPECT_EQ(r.status, 1) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc["rows"].size(), 4u);
    const auto& ok = doc["rows"][0];
    EXPECT_EQ(ok["row"], 1);
    EXPECT_EQ(ok["reachable"], true);
    EXPECT_EQ(ok["identity"]["vendor_id"], 1);
    EXPECT_EQ(ok["identity"]["revision"], "2.3");
    EXPECT_EQ(ok["identity"]["serial"], "0x00C0FFEE");
    EXPECT_EQ(ok["identity"]["product_name"], "Test Adapter");
    EXPECT_EQ(ok["key"], "match");
    EXPECT_EQ(ok["input"], nlohmann::json({{"expected", 32}, {"device", 32}}));
    EXPECT_EQ(ok["config"], nlohmann::json({{"expected", 4}, {"device", 6}}));
    EXPECT_EQ(ok["problems"], nlohmann::json::array());
    const auto& bad = doc["rows"][1];
    EXPECT_EQ(bad["key"], "mismatch");
    // Row 3's device output size is null because assembly 199 could not be read. Its config is
    // null because the row has no data segment.
    EXPECT_EQ(bad["output"], nlohmann::json({{"expected", 16}, {"device", nullptr}}));
    EXPECT_EQ(bad["config"], nullptr);
    EXPECT_EQ(bad["problems"].size(), 3u);
    const auto& mute4 = doc["rows"][2];
    EXPECT_EQ(mute4["reachable"], false) << "connected, but no session";
    const auto& down = doc["rows"][3];
    // An unreachable row keeps the sizes expected from the file, while everything read from the
    // device is null.
    EXPECT_EQ(down["reachable"], false);
    EXPECT_EQ(down["identity"], nullptr);
    EXPECT_EQ(down["key"], nullptr);
    EXPECT_EQ(down["input"], nlohmann::json({{"expected", 8}, {"device", nullptr}}));

    // Only session handling and attribute reads reached the device.
    const std::set<std::uint16_t> commands = {0x0065, 0x0066, 0x006F};
    const std::set<std::uint8_t> services = {0x01, 0x0E};
    ASSERT_FALSE(adapter.log().empty());
    for (const auto& req : adapter.log()) {
        EXPECT_TRUE(commands.count(req.command)) << req.command;
        if (req.command == 0x006F) {
            EXPECT_TRUE(services.count(req.service)) << int(req.service);
        }
    }
}

TEST_F(CliOnlineCheck, NoEnabledRowsAndUsageErrors) {
    writeRows(row("N", "127.0.0.1", 1, 1, 100, 150));
    // With no enabled row, the document has an empty rows list and status 0. A missing rules file
    // gives the same zero counts in text form.
    CliResult r = run("online-check Line1 --json");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse("{\"rows\": []}"));
    fs::remove(m_root / "PROJECTS" / "Line1" / "EtherNetIP_Master_Rules.xml");
    r = run("online-check Line1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0 enabled rows checked, 0 ok, 0 with problems\n");

    // Timeouts of 0 and 10001, a port of 0 or not a number, and an unknown configuration are usage
    // errors with status 2.
    for (const char* args :
         {"online-check Line1 --timeout 0", "online-check Line1 --timeout 10001",
          "online-check Line1 --port 0", "online-check Line1 --port x", "online-check Nope"})
        EXPECT_EQ(run(args).status, 2) << args;
    // An unfinished XML file also gives status 2, and the message names the file.
    writeRows("<row Enable=\"Y\"");
    r = run("online-check Line1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("EtherNetIP_Master_Rules.xml"), std::string::npos) << r.err;
}

#else

// In this build the command exists only to refuse, with status 3.
TEST_F(CliOnlineCheck, NotInThisBuild) {
    writeRows("");
    const CliResult r = run("online-check Line1");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "online-check: not available in this build\n");
}

#endif

}  // namespace
