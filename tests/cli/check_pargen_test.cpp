#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using quillon::testing::CliResult;
using quillon::testing::runCliWithRoot;

TEST(CliCheck, ParGenFile) {
    const fs::path root =
        fs::temp_directory_path() / ("quillon_cli_check_pargen_" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path project = root / "PROJECTS" / "Line1";
    fs::create_directories(project);
    const fs::path file = project / "ParGen.xml";

    struct Case {
        const char* what;
        std::string content;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {"stored values pass, unchecked gateway not checked",
         "<Par_Gen><PROFINET_GAT1>999</PROFINET_GAT1><PROFINET_IP1>007</PROFINET_IP1></Par_Gen>", 0,
         "ParGen.xml: OK\n"},
        {"first failing octet",
         "<Par_Gen><PROFINET_IP2>1a</PROFINET_IP2><EtherNetIP_Master_EN_GAT>1</"
         "EtherNetIP_Master_EN_GAT>"
         "<EtherNetIP_Master_GAT4>256</EtherNetIP_Master_GAT4></Par_Gen>",
         1, "ParGen.xml: Error EtherNet/IP Master!! GATEWAY IP 4 must be between 0 and 255\n"},
        {"not well-formed", "<Par_Gen>\n<PROFINET_IP1>\n", 1,
         "ParGen.xml: " + file.string() + ", line "},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        const CliResult r = runCliWithRoot(root, "check Line1");
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << c.what << "\n" << r.out;
    }
    // Without the file there is nothing to report about it.
    fs::remove(file);
    const CliResult r = runCliWithRoot(root, "check Line1");
    EXPECT_EQ(r.out.find("ParGen.xml"), std::string::npos);
    fs::remove_all(root);
}

}  // namespace
