// The option rules every command shares: both ways of writing a value, options anywhere, usage
// errors with the command's usage, and COMMAND --help for every command the usage lists.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;

// Adjacent string literals join at compile time, so the fixture folder comes from the
// QUILLON_FIXTURES macro that the build defines.
const std::string kAdapter = QUILLON_FIXTURES "/eds/adapter.eds";

// Reading word by word drops every run of blanks, tabs and newlines, and the words are rejoined
// with single spaces: " usage:\n   a  b " becomes "usage: a b". This lets a synopsis wrapped over
// several lines be compared with one printed on a single line.
std::string squeezed(const std::string& text) {
    std::istringstream in(text);
    std::string word, out;
    while (in >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// args is taken by value, so putting --root DIR in front does not change the caller's list. The
// root's parent folder is passed to runCli as its second argument.
CliResult runIn(const CliRoot& root, std::vector<std::string> args) {
    args.insert(args.begin(), {"--root", root.path().string()});
    return runCli(args, root.path().parent_path());
}

TEST(CliOptions, ValueFormsAndOrderGiveTheSameResult) {
    CliRoot root;
    root.copyFixture("image/root");
    const std::string out = (root.path() / "out.bin").string();
    // Each inner group holds spellings of one command that must give the same status, standard
    // output and standard error. The spellings cover a value after a space or after '=', options
    // before or after the positional argument, and "--" placed before the positional argument.
    const std::vector<std::vector<std::vector<std::string>>> groups = {
        {{"eds-config", kAdapter, "--connection", "1", "--json"},
         {"eds-config", "--connection=1", "--json", kAdapter},
         {"eds-config", "--json", "--connection", "1", "--", kAdapter}},
        {{"compile", "Plant1", "-o", out}, {"compile", "-o=" + out, "Plant1"}},
        {{"update-job", "Plant1", "--ip", "10.0.0.9", "--mode", "cfg", "--no-read-back"},
         {"update-job", "--no-read-back", "--mode=cfg", "--ip=10.0.0.9", "Plant1"}},
    };
    for (const auto& group : groups) {
        // The first spelling must succeed, and it then serves as the reference for every spelling
        // in the group, itself included.
        const CliResult first = runIn(root, group[0]);
        EXPECT_EQ(first.status, 0) << group[0][0] << ": " << first.err;
        for (const auto& args : group) {
            const CliResult r = runIn(root, args);
            EXPECT_EQ(r.status, first.status) << args[1];
            EXPECT_EQ(r.out, first.out) << args[1];
            EXPECT_EQ(r.err, first.err) << args[1];
        }
    }
    // Matching output alone would not show that --no-read-back took effect, so the file written by
    // update-job is checked for a read-back value of 0.
    EXPECT_NE(root.read("Ethernet_Update.xml").find("<Ope_Read_Back>0</Ope_Read_Back>"),
              std::string::npos);
}

TEST(CliOptions, UsageErrorsShowTheCommandsUsageAndTouchNothing) {
    CliRoot root;
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Each case pairs arguments with the exact first line expected on standard error; args[0] is
    // the command whose usage line must follow.
    const Case cases[] = {
        {{"eds", kAdapter, "--bogus"}, "eds: unknown option --bogus"},
        {{"eds", "--bogus=1", kAdapter}, "eds: unknown option --bogus"},
        {{"eds", kAdapter, "--json=yes"}, "eds: --json takes no value"},
        {{"eds", kAdapter, "more"}, "eds: unexpected argument more"},
        {{"eds", "-x"}, "eds: unknown option -x"},
        {{"eds-config", kAdapter, "--connection"}, "eds-config: --connection needs a value"},
        {{"eds-config", kAdapter}, "eds-config: missing --connection N"},
        {{"compile"}, "compile: missing PROJECT"},
        {{"compile", ""}, "compile: missing PROJECT"},
        {{"compile", "Plant1", "-o"}, "compile: -o needs a value"},
        {{"update-job", "Plant1"}, "update-job: missing --ip A.B.C.D"},
        {{"texts", "--language"}, "texts: --language needs a value"},
        {{"list", "x"}, "list: unexpected argument x"},
    };
    for (const Case& c : cases) {
        const CliResult r = runIn(root, c.args);
        // A usage error exits with 2, prints nothing on standard output, and puts the reason line
        // before that command's own usage line on standard error.
        EXPECT_EQ(r.status, 2) << c.reason;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with(std::string(c.reason) + "\n")) << r.err;
        EXPECT_NE(r.err.find("\nusage: quillon-cli [--root DIR] " + c.args[0]), std::string::npos)
            << r.err;
    }
    // Arguments are read before the program folder is set up.
    EXPECT_FALSE(fs::exists(root.path() / "PROJECTS"));
}

// Every command the usage lists prints its own usage, made from the same declaration, on
// --help wherever it stands, even after a usage error.
TEST(CliOptions, HelpForEveryListedCommand) {
    CliRoot root;
    // The top-level --help lists the commands after a "Commands:" line; adding 10 skips that label
    // and its newline.
    const CliResult all = root.runRaw({"--help"});
    ASSERT_EQ(all.status, 0);
    std::istringstream lines(all.out.substr(all.out.find("Commands:\n") + 10));
    std::vector<std::string> entries;  // each command's synopsis, continuation lines joined
    // The list ends at the first empty line. A line indented by six spaces continues the previous
    // command's synopsis, so wrapped entries are joined before they are compared.
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        if (line.starts_with("      "))
            entries.back() += line;
        else
            entries.push_back(line);
    }
    // A floor on the count makes the test fail if parsing the list silently finds only a few
    // commands.
    ASSERT_GE(entries.size(), 15u);
    for (const std::string& entry : entries) {
        const std::string synopsis = squeezed(entry);
        // The command's words: up to the first argument (TABLE, [-o FILE], ...).
        std::vector<std::string> name;
        std::istringstream words(synopsis);
        // The name ends at the first word that starts with an uppercase letter or '['. For
        // example, "table export PROJECT TABLE [-o FILE]" gives {"table", "export"}.
        for (std::string w;
             words >> w && !std::isupper(static_cast<unsigned char>(w[0])) && w[0] != '[';)
            name.push_back(w);
        auto with = [&](std::vector<std::string> more) {
            more.insert(more.begin(), name.begin(), name.end());
            return more;
        };
        for (const std::vector<std::string>& args :
             {with({"--help"}), with({"--bogus", "x", "--help"})}) {
            const CliResult r = runIn(root, args);
            EXPECT_EQ(r.status, 0) << synopsis;
            EXPECT_EQ(r.err, "") << synopsis;
            EXPECT_TRUE(squeezed(r.out).starts_with("usage: quillon-cli [--root DIR] " + synopsis))
                << synopsis << ":\n"
                << r.out;
        }
    }
}

}  // namespace
}  // namespace quillon::testing
