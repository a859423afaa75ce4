#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
};

// Runs quillon-cli with --root and the arguments; standard output and the exit status.
CliRun runCli(const fs::path& root, const std::string& args) {
    const std::string cmd = std::string("\"") + QUILLON_CLI + "\" --root \"" + root.string() +
                            "\" " + args + " 2>/dev/null";
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p))
        r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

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
        const CliRun r = runCli(root, "check Line1");
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << c.what << "\n" << r.out;
    }
    // Without the file there is nothing to report about it.
    fs::remove(file);
    const CliRun r = runCli(root, "check Line1");
    EXPECT_EQ(r.out.find("ParGen.xml"), std::string::npos);
    fs::remove_all(root);
}

}  // namespace
