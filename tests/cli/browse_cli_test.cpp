// browse over real datagrams: a responder on 127.0.0.1 answers; nothing is sent elsewhere.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "cli_runner.h"
#if QUILLON_CLI_QT
#include "../support/identity_reply.h"
#include "../support/identity_responder.h"
#endif

namespace {

namespace fs = std::filesystem;
using quillon::testing::CliResult;
using quillon::testing::runCliWithRoot;
#if QUILLON_CLI_QT
using quillon::testing::IdentityFields;
using quillon::testing::identityReply;
using quillon::testing::IdentityResponder;
#endif

class CliBrowse : public ::testing::Test {
  protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 ("quillon_cli_browse_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }
    CliResult run(const std::string& args) const { return runCliWithRoot(m_root, args); }

    fs::path m_root;
};

#if QUILLON_CLI_QT

TEST_F(CliBrowse, ListsTheAdaptersThatAnswerAsTextAndJson) {
    IdentityFields valve;
    IdentityFields drive;
    drive.vendor = 283;
    drive.deviceType = 43;
    drive.productCode = 2;
    drive.major = 4;
    drive.minor = 12;
    drive.serial = 0x7C00012A;
    drive.name = "Drive\t2\xB5";  // a TAB, and the ISO-8859-1 micro sign
    // Two identities, one malformed datagram, and a repeat that collapses.
    IdentityResponder responder(
        {identityReply(valve), {0x63, 0x00, 0x05}, identityReply(drive), identityReply(valve)});
    ASSERT_NE(responder.port(), 0);
    const std::string target = " --target 127.0.0.1:" + std::to_string(responder.port());

    CliResult r = run("browse --timeout 500" + target);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "127.0.0.1\t1\t12\t34\t2.1\t0x00A1B2C3\tValve bank\t"
              "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x82, 0x01\n"
              "127.0.0.1\t283\t43\t2\t4.12\t0x7C00012A\tDrive 2\xC2\xB5\t"
              "0x1B, 0x01, 0x2B, 0x00, 0x02, 0x00, 0x84, 0x0C\n");
    EXPECT_EQ(r.err, "1 replies rejected\n");
    EXPECT_EQ(responder.lastDelay(), 375);

    r = run("browse --json --timeout 500" + target);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc["adapters"].size(), 2u);
    const auto& a = doc["adapters"][0];
    EXPECT_EQ(a["ip"], "127.0.0.1");
    EXPECT_EQ(a["vendor_id"], 1);
    EXPECT_EQ(a["device_type"], 12);
    EXPECT_EQ(a["product_code"], 34);
    EXPECT_EQ(a["revision"], "2.1");
    EXPECT_EQ(a["serial"], "0x00A1B2C3");
    EXPECT_EQ(a["product_name"], "Valve bank");
    EXPECT_EQ(a["status"], 48);
    EXPECT_EQ(a["state"], 3);
    EXPECT_EQ(a["electronic_key"], "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x82, 0x01");
    EXPECT_EQ(doc["adapters"][1]["product_name"], "Drive\t2\xC2\xB5");
    EXPECT_EQ(doc["rejected_replies"], 1);
}

TEST_F(CliBrowse, NoAnswerIsAnEmptyList) {
    IdentityResponder silent({});
    ASSERT_NE(silent.port(), 0);
    const std::string target = " --target 127.0.0.1:" + std::to_string(silent.port());
    CliResult r = run("browse --timeout 100" + target);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    r = run("browse --json --timeout 100" + target);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out),
              nlohmann::json::parse(R"({"adapters": [], "rejected_replies": 0})"));
}

#endif

// Refused before anything is sent (and in a build without Qt, the command is not there).
TEST_F(CliBrowse, BadTargetOrTimeoutIsAUsageError) {
    for (const char* args :
         {"browse --target 127.0.0.1:0 --timeout 100", "browse --target 127.0.0.1:65536",
          "browse --target localhost", "browse --target 127.0.0.1 --timeout 0",
          "browse --target 127.0.0.1 --timeout 10001", "browse --target 127.0.0.1 --timeout x"}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, QUILLON_CLI_QT ? 2 : 3) << args;
        EXPECT_EQ(r.out, "") << args;
        if (!QUILLON_CLI_QT) {
            EXPECT_EQ(r.err, "browse: not available in this build\n") << args;
        }
    }
}

}  // namespace
