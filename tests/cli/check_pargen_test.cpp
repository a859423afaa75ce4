/*
 * Runs check on a project's ParGen.xml and on the --variant option, comparing exit status and
 * standard output. Each test builds its own root in the temp folder with the process id in its
 * name and deletes it at the end. The cases rewrite the same ParGen.xml one after another, so each
 * result depends only on the content written just before it. Errors give status 1, and warnings
 * leave it at 0.
 */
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
    // The process id keeps runs of the test that happen at the same time out of each other's
    // folders.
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
    // Only one error line is expected per file. In the second case the expected error is the
    // enabled master gateway's fourth octet (256), not PROFINET_IP2. In the first case, an octet
    // written with leading zeros passes, and the gateway octet of 999 is not reported.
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
        // binary and trunc replace the whole file with exactly these bytes, so no content from the
        // previous case is left over.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        const CliResult r = runCliWithRoot(root, "check Line1");
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << c.what << "\n" << r.out;
    }
    // A name of station the PROFINET rules refuse is a warning: the exit status stays 0.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << "<Par_Gen><PROFINET_NAME_STA>Station-\xC3\x9C</PROFINET_NAME_STA></Par_Gen>";
    CliResult r = runCliWithRoot(root, "check Line1");
    EXPECT_EQ(r.status, 0);
    // A station name with the two UTF-8 bytes of a non-ASCII letter is reported as a warning after
    // the OK line, and the exit status stays 0.
    EXPECT_EQ(r.out,
              "ParGen.xml: OK\nParGen.xml: warning: the name of station \"Station-\xC3\x9C\" "
              "is not a valid PROFINET name: Only a-z, 0-9, \"-\" and \".\" make a valid "
              "PROFINET name.\n");
    // ... but only for the variants with a PROFINET side.
    r = runCliWithRoot(root, "--variant 31423 check Line1");
    // Under variant 31423 the same file gives no warning.
    EXPECT_EQ(r.out, "ParGen.xml: OK\n");

    // Settings never saved: every reader would take the defaults, which `check` says.
    fs::remove(file);
    r = runCliWithRoot(root, "check Line1");
    EXPECT_EQ(r.status, 0);
    // When ParGen.xml is missing, check gives a warning instead of a "no such configuration"
    // error.
    EXPECT_EQ(r.out, "ParGen.xml: warning: settings never saved; the defaults would be used\n");
    fs::remove_all(root);
}

// --variant: check runs that variant's panel; an unknown code is a usage error.
TEST(CliCheck, VariantOption) {
    const fs::path root =
        fs::temp_directory_path() / ("quillon_cli_check_variant_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "PROJECTS" / "Line1");
    // One file whose values pass some variants' panels and fail others: 300 input bytes and a
    // serial MAC of 128.
    std::ofstream(root / "PROJECTS" / "Line1" / "ParGen.xml", std::ios::binary)
        << "<Par_Gen><PROFINET_NB_IN>300</PROFINET_NB_IN><BACnet_Type>1</BACnet_Type>"
           "<BACnet_Ser_MAC>128</BACnet_Ser_MAC></Par_Gen>";
    struct Case {
        const char* args;
        int status;
        std::string out;
    };
    // The default variant and 31427 accept the file. 31405 refuses 300 because it is above 244,
    // and 31423 refuses 128 because it is above 127. "--variant=31423" shows the joined option
    // form also works.
    const Case cases[] = {
        {"check Line1", 0, "ParGen.xml: OK\n"},
        {"--variant 31405 check Line1", 1,
         "ParGen.xml: Error PROFIBUS!! Number Byte In must be between 0 and 244\n"},
        {"--variant=31423 check Line1", 1,
         "ParGen.xml: Error BACnet Slave!! MAC Address must be between 0 and 127\n"},
        {"--variant 31427 check Line1", 0, "ParGen.xml: OK\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCliWithRoot(root, c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
    // 31400 is not a known variant code, "abc" is not a number, and in the last list "list" is
    // taken as the variant's value, which leaves no command. All three are usage errors.
    for (const char* bad : {"--variant 31400 list", "--variant abc list", "--variant list"}) {
        const CliResult r = runCliWithRoot(root, bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("usage: quillon-cli"), std::string::npos) << bad;
    }
    fs::remove_all(root);
}

}  // namespace
