/*
 * Tests the command line as a whole: the global options, usage errors and --help for each command.
 * It also tests new and list with the refusals and texts of the New Configuration window, names
 * and texts outside ASCII, and the texts command with its language choice. CliRoot gives each test
 * a fresh root. root.run passes --root itself, while the cases that need full control build the
 * list and call runCli or runRaw.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli_runner.h"
#include "core/common/utf8_path.h"

namespace quillon::testing {
namespace {

TEST(CliBasics, GlobalOptionsAndUsageErrors) {
    CliRoot root;
    // The version text is the same one build writes into manifest.json.
    EXPECT_EQ(root.runRaw({"--version"}).out, "1.020\n");
    const CliResult help = root.runRaw({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("import-eds PROJECT FILE --connection N"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Each list is refused with status 2 and a message on standard error. Each one has a single
    // fault: no command, an unknown command or option, a missing or extra argument, or an option
    // that needs a value but has none.
    const Case cases[] = {
        {{}, 2},                   // no command
        {{"frobnicate"}, 2},       // unknown command
        {{"--bogus", "list"}, 2},  // unknown option
        {{"new"}, 2},              // missing argument
        {{"new", "a", "b"}, 2},    // extra argument
        {{"list", "x"}, 2},
        {{"texts", "--language"}, 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> all{"--root", root.path().string()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        // The runner is started from the root's parent, so the root can only come from --root.
        const CliResult r = runCli(all, root.path().parent_path());
        EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_FALSE(r.err.empty());
    }

    // --help on every command prints its usage.
    for (const char* cmd :
         {"new", "list", "texts", "check", "eds", "eds-config", "eds-lint", "import-eds", "compile",
          "dump-image", "update-job", "gsdml", "gsd", "mib", "ede", "canopen-eds"}) {
        const CliResult r = root.run({cmd, "--help"});
        EXPECT_EQ(r.status, 0) << cmd;
        // The usage text printed for each command starts with the same prefix followed by that
        // command's name.
        EXPECT_NE(r.out.find(std::string("usage: quillon-cli [--root DIR] ") + cmd),
                  std::string::npos)
            << cmd << ": " << r.out;
    }
}

TEST(CliBasics, NewAndList) {
    CliRoot root;
    CliResult r = root.run({"new", "Plant1"});
    EXPECT_EQ(r.status, 0) << r.err;
    // new prints the project folder it made, creates the bin folder inside it, and creates MASTER
    // and LANGUAGE under the root.
    EXPECT_EQ(r.out, root.projectDir("Plant1").string() + "\n");
    EXPECT_TRUE(std::filesystem::is_directory(root.projectDir("Plant1") / "bin"));
    for (const char* sub : {"MASTER", "LANGUAGE"})
        EXPECT_TRUE(std::filesystem::is_directory(root.path() / sub));

    // The refusals of the New Configuration window, with its texts.
    struct Case {
        const char* name;
        const char* message;
    };
    // Each refusal exits with status 1, puts the window's text on standard error and nothing on
    // standard output. The path case also makes nothing outside PROJECTS.
    for (const Case& c :
         {Case{"Plant1", "Error! Name project is not valid because directory already exists"},
          Case{"", "Error! Name Project is not valid"},
          Case{"../escape",
               "Error! \"../escape\" cannot be the name of a configuration: it "
               "holds the character /; a configuration name cannot hold / \\ : * ? "
               "\" < > | or control characters."},
          Case{"NUL",
               "Error! \"NUL\" cannot be the name of a configuration: NUL is a device "
               "name reserved by Windows (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to "
               "LPT9, with any extension)."}}) {
        r = root.run({"new", c.name});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.name;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(root.path() / "escape"));

    // A folder made outside the program with such a name is listed, but cannot be used.
    // (Windows drops the trailing dot when it makes the folder: there is no such folder.)
#ifndef _WIN32
    std::filesystem::create_directories(root.projectDir("Line3."));
    // A folder whose name ends in a dot can only exist where the platform keeps the dot. list
    // shows it, but check refuses the name before looking inside.
    r = root.run({"check", "Line3."});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "Error! \"Line3.\" cannot be the name of a configuration: it ends with a "
              "blank or a dot, which Windows drops from folder names.\n");
    r = root.run({"list"});
    EXPECT_NE(r.out.find("Line3.\n"), std::string::npos);
    std::filesystem::remove_all(root.projectDir("Line3."));
#endif

    root.run({"new", "alpha"});
    root.run({"new", "Zulu"});
    root.write("PROJECTS/notes.txt", "not a configuration");
    r = root.run({"list"});
    EXPECT_EQ(r.status, 0);
    // The order ignores case. In plain byte order "Plant1" and "Zulu" would come before "alpha",
    // because uppercase letters have lower codes. A plain file in PROJECTS is left out of the
    // list.
    EXPECT_EQ(r.out, "alpha\nPlant1\nZulu\n");

    CliRoot empty;
    // A root without a PROJECTS folder gives an empty list and exit status 0.
    r = empty.run({"list"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

// Names and texts outside ASCII reach the files as UTF-8, whatever code page the system would
// hand a program its arguments in (Windows' ANSI code page stores "Café" as one byte there).
TEST(CliBasics, NonAsciiNamesAndTextsStayUtf8) {
    CliRoot root;
    const std::string name = "Anlage Caf\xC3\xA9 \xC3\x84\xE2\x82\xAC";
    CliResult r = root.run({"new", name});
    ASSERT_EQ(r.status, 0) << r.err;
    // pathFromUtf8 turns the UTF-8 name into a path the platform can open. The folder must exist
    // under that name, and list must print the same UTF-8 bytes.
    EXPECT_TRUE(
        std::filesystem::is_directory(root.path() / "PROJECTS" / common::pathFromUtf8(name)));
    EXPECT_EQ(root.run({"list"}).out, name + "\n");

    const std::string mnemonic =
        "Pompe \xC3\xA0 eau \xE2\x84\x96"
        "1";
    const std::string eds =
        (std::filesystem::path(QUILLON_FIXTURES) / "scanlist" / "adapter.eds").string();
    r = root.run({"import-eds", name, eds, "--connection", "1", "--ip", "10.0.0.2", "--mnemonic",
                  mnemonic, "--start-input", "0", "--num-input", "8", "--start-output", "0",
                  "--num-output", "4", "--time-poll", "100"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = readTextFile(root.path() / "PROJECTS" / common::pathFromUtf8(name) /
                                          "EtherNetIP_Master_Rules.xml");
    // The mnemonic must reach the XML as the same UTF-8 bytes that were passed on the command
    // line.
    EXPECT_NE(file.find("Mnemonic=\"" + mnemonic + "\""), std::string::npos) << file;

    r = root.run({"check", name});
    // check and compile must find the project by its non-ASCII name. compile must write
    // bin/bank.bin there.
    EXPECT_EQ(r.err.find("no such configuration"), std::string::npos) << r.err;
    EXPECT_EQ(root.run({"compile", name}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(root.path() / "PROJECTS" / common::pathFromUtf8(name) /
                                        "bin" / "bank.bin"));
}

TEST(CliBasics, TextsFollowTheLanguage) {
    CliRoot root;
    // Returns the line at a zero-based index, or "<missing>" when the output has fewer lines.
    auto line = [](const std::string& out, int index) {
        std::istringstream in(out);
        std::string l;
        for (int i = 0; std::getline(in, l); ++i)
            if (i == index)
                return l;
        return std::string("<missing>");
    };
    CliResult r = root.run({"texts"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2500);
    EXPECT_EQ(line(r.out, 18), "18\tError! Project not Valid");
    EXPECT_EQ(line(r.out, 9), "9\tNone Configuration Opened ");

    root.write("LANGUAGE/Deutsch.lng", "STR18 = Fehler! Projekt ung\xC3\xBCltig\n");
    r = root.run({"texts", "--language", "Deutsch"});
    EXPECT_EQ(line(r.out, 18), "18\tFehler! Projekt ung\xC3\xBCltig");
    EXPECT_EQ(line(r.out, 17), "17\tUpdate Device UDP");
    // An unknown language falls back to English.
    r = root.run({"texts", "--language", "Klingon"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(line(r.out, 18), "18\tError! Project not Valid");

    // Without --language: the language of Quillon.xml.
    root.write("Quillon.xml",
               "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    r = root.run({"texts"});
    EXPECT_EQ(line(r.out, 18), "18\tFehler! Projekt ung\xC3\xBCltig");
}

}  // namespace
}  // namespace quillon::testing
