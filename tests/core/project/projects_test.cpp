/*
 * Tests configuration management on an AppState. setupProgramFolders points the state at a
 * temporary program folder. createProject and openProject set the active configuration and its
 * step file paths, while listProjects and preselectedProject feed a choice list. startUp prepares
 * the folders, settings and language at launch, and chooseProgramFolder with the per-user folder
 * helpers decides where the program keeps its data. Name refusals are not platform-dependent here,
 * so the same messages are expected on every system.
 */
#include "core/project/projects.h"

#include <gtest/gtest.h>

#include "core/common/utf8_path.h"
#include "core/project/program_folder.h"
#include "core/project/settings.h"
#include "core/project/start_up.h"
#include "temp_folder.h"

namespace quillon::project {
namespace {

// Each test gets a temporary folder already set up as a program folder, a state pointing at it,
// and a table of built-in texts.
class Projects : public testing::TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        // Has to follow TempFolder::SetUp, which creates dir.
        setupProgramFolders(state, dir);
    }
    AppState state;
    text::TextTable texts;
};

TEST_F(Projects, CreateMakesTheFolderWithBinAndActivatesIt) {
    // A leading blank is allowed, since only trailing blanks and dots are refused, so " Plant 1"
    // is created exactly as written.
    const auto made = createProject(state, texts, " Plant 1");
    ASSERT_TRUE(made) << made.error().message;
    EXPECT_EQ(*made, dir / "PROJECTS" / " Plant 1");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "PROJECTS" / " Plant 1" / "bin"));
    EXPECT_EQ(state.Name_Project, " Plant 1");
    EXPECT_EQ(state.Dir_Project, *made);
    // Once a configuration is active, each step file path is its folder plus a fixed file name for
    // that StepFile.
    EXPECT_EQ(state.filePath(StepFile::ParGen), *made / "ParGen.xml");
    EXPECT_EQ(state.filePath(StepFile::PDO_CANopen), *made / "PDO_CANopen.xml");
}

TEST_F(Projects, CreateRefusals) {
    std::filesystem::create_directories(dir / "PROJECTS" / "Taken");
    write("PROJECTS/plainfile", "x");
    // Builds the message createProject gives for a name that breaks a rule, with the reason
    // appended.
    const auto refused = [&](const std::string& name, const std::string& why) {
        return "Error! \"" + name + "\" cannot be the name of a configuration: " + why;
    };
    const std::string blankOrDot =
        "it ends with a blank or a dot, which Windows drops from folder names.";
    const auto character = [](const std::string& c) {
        return "it holds the character " + c +
               "; a configuration name cannot hold / \\ : * ? \" < > | or control characters.";
    };
    struct Case {
        std::string name;
        std::string message;
    };
    // The first three refusals use entries of the text table rather than a built message; entry
    // 105 is used again below when PROJECTS is missing. A control character is named by its code,
    // as 0x00.
    const Case cases[] = {
        {"", texts.get(107)},
        {"Taken", texts.get(106)},
        {"plainfile", texts.get(105)},
        {"   ", refused("   ", "it holds only blanks.")},
        {".", refused(".", blankOrDot)},
        {"..", refused("..", blankOrDot)},
        {"Line3 ", refused("Line3 ", blankOrDot)},
        {"Line3.", refused("Line3.", blankOrDot)},
        {"../Outside", refused("../Outside", character("/"))},
        {"a/b", refused("a/b", character("/"))},
        {"a\\b", refused("a\\b", character("\\"))},
        {"/tmp/abs", refused("/tmp/abs", character("/"))},
        {"a:b", refused("a:b", character(":"))},
        {std::string("a\0b", 3), refused(std::string("a\0b", 3), character("0x00"))},
        {"com1.txt", refused("com1.txt",
                             "com1 is a device name reserved by Windows (CON, PRN, "
                             "AUX, NUL, COM1 to COM9, LPT1 to LPT9, with any "
                             "extension).")},
    };
    for (const auto& c : cases) {
        // Each case works on a copy, so each one can check that a refusal leaves Dir_Project empty
        // without affecting the next.
        AppState s = state;
        const auto r = createProject(s, texts, c.name);
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().message, c.message) << c.name;
        EXPECT_TRUE(s.Dir_Project.empty()) << c.name;
    }
    // A refused name must create nothing, even names like "a:b" that some systems could store.
    for (const char* made : {"   ", "Line3 ", "Line3.", "a:b", "com1.txt"})
        EXPECT_FALSE(std::filesystem::exists(dir / "PROJECTS" / made)) << made;
    // The names with separators must not create a folder outside PROJECTS or a partial "a".
    EXPECT_FALSE(std::filesystem::exists(dir / "Outside"));
    EXPECT_FALSE(std::filesystem::exists(dir / "PROJECTS" / "a"));

    // Without a PROJECTS folder the configuration cannot be created.
    std::filesystem::remove_all(dir / "PROJECTS");
    const auto r = createProject(state, texts, "New");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, texts.get(105));
}

TEST_F(Projects, ListHasFoldersOnlySortedWithoutRegardToCase) {
    // The names include one starting with a digit, two that differ only in case, and two with
    // non-ASCII first letters; pathFromUtf8 gives the platform's path form of each UTF-8 name.
    for (const char* n : {"beta", "Alpha", "gamma", "Beta", "\xC3\x84pfel", "\xC3\xA4rger", "10"})
        std::filesystem::create_directories(dir / "PROJECTS" / common::pathFromUtf8(n));
    write("PROJECTS/zzz.txt", "x");
#ifdef _WIN32
    // Folder names differ in more than case there: "Beta" is "beta".
    EXPECT_EQ(
        listProjects(state.Dir_Projects),
        (std::vector<std::string>{"10", "Alpha", "beta", "gamma", "\xC3\x84pfel", "\xC3\xA4rger"}));
#else
    // Plain files are left out and ASCII letters are compared without case; the names with
    // non-ASCII first letters come after every ASCII name, and Beta comes before beta.
    EXPECT_EQ(listProjects(state.Dir_Projects),
              (std::vector<std::string>{"10", "Alpha", "Beta", "beta", "gamma", "\xC3\x84pfel",
                                        "\xC3\xA4rger"}));
#endif
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(listProjects(dir / "missing").empty());
}

TEST_F(Projects, PreselectAndOpen) {
    const std::vector<std::string> names = {"Alpha", "Plant1", "Zeta"};
    // preselectedProject returns the index to select in the list.
    EXPECT_EQ(preselectedProject(names, state), 0);  // none active: first entry
    EXPECT_EQ(preselectedProject({}, state), -1);
    // No PLANT1 folder exists, yet the paths are built from the name as given.
    openProject(state, "PLANT1");
    EXPECT_EQ(preselectedProject(names, state), 1);  // letter case does not matter
    EXPECT_EQ(state.filePath(StepFile::EtherNetIP_Master_Rules),
              dir / "PROJECTS" / "PLANT1" / "EtherNetIP_Master_Rules.xml");
    // An empty name closes the configuration: no project, an empty name and empty file paths.
    openProject(state, "");
    EXPECT_FALSE(state.hasProject());
    EXPECT_EQ(state.Name_Project, "");
    EXPECT_TRUE(state.filePath(StepFile::ParGen).empty());
}

TEST_F(Projects, StartUpOnAnEmptyFolder) {
    AppState s;
    text::TextTable t;
    const auto root = dir / "fresh";
    // Starts from a folder that does not exist yet; the last argument becomes SW_Code with an SW
    // prefix, as checked below.
    startUp(s, t, root, 31413);
    for (const char* sub : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(std::filesystem::is_directory(root / sub)) << sub;
    EXPECT_FALSE(s.hasProject());
    EXPECT_EQ(s.Language, "English");
    EXPECT_EQ(s.SW_Code, "SW31413");
    EXPECT_EQ(s.SW_Desc, "EtherNet/IP Master / PROFINET - Converter");
    EXPECT_EQ(s.SW_Title, "Korvane - Configurator SW31413 - EtherNet/IP Master / PROFINET ");
}

TEST_F(Projects, StartUpReopensTheRememberedConfigurationOnlyWhenItExists) {
    // The remembered configuration and language are read from Quillon.xml in the program folder.
    std::filesystem::create_directories(dir / "PROJECTS" / "Plant1");
    write("LANGUAGE/Deutsch.lng", "STR0 = Anfang\n");
    write("Quillon.xml",
          "<Conf_Settings><lastproj><projectname>Plant1</projectname></lastproj>"
          "<lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    AppState s;
    text::TextTable t;
    startUp(s, t, dir, 31413);
    EXPECT_EQ(s.Dir_Project, dir / "PROJECTS" / "Plant1");
    EXPECT_EQ(s.filePath(StepFile::ParGen), dir / "PROJECTS" / "Plant1" / "ParGen.xml");
    EXPECT_EQ(t.get(0), "Anfang");

    // Deleted between runs: nothing active, the name is kept to be written back.
    std::filesystem::remove_all(dir / "PROJECTS" / "Plant1");
    std::filesystem::remove(dir / "LANGUAGE" / "Deutsch.lng");
    // Runs startUp again on the same state and table after both files are gone.
    startUp(s, t, dir, 31413);
    EXPECT_FALSE(s.hasProject());
    EXPECT_EQ(s.Name_Project, "Plant1");
    EXPECT_EQ(s.Language, "English");  // its file is gone: English, saved on the next write
}

TEST_F(Projects, StartUpForgetsARememberedNameNoConfigurationCanHave) {
    // The folder exists where the system keeps such a name; it is not opened either way.
    for (const std::string name : {"Plant1.", "CON", "a:b"}) {
        std::error_code ec;
        std::filesystem::create_directories(dir / "PROJECTS" / name, ec);
        write("Quillon.xml", "<Conf_Settings><lastproj><projectname>" + name +
                                 "</projectname></lastproj></Conf_Settings>");
        AppState s;
        text::TextTable t;
        EXPECT_EQ(startUp(s, t, dir, 31413), configurationNameProblem(t, name)) << name;
        EXPECT_FALSE(s.hasProject()) << name;
        EXPECT_EQ(s.Name_Project, "") << name;
        EXPECT_TRUE(s.filePath(StepFile::ParGen).empty()) << name;
    }
    // A sound name, folder or not, gives no message.
    write("Quillon.xml",
          "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj></Conf_Settings>");
    AppState s;
    text::TextTable t;
    // Gone has no folder, but the name itself is valid, so startUp returns an empty message.
    EXPECT_EQ(startUp(s, t, dir, 31413), "");
}

TEST_F(Projects, ProgramFolderFallsBackToTheUserDataFolder) {
#ifdef _WIN32
    // On Windows the per-user folder is the given absolute folder plus Quillon; a relative or null
    // value gives an empty path.
    EXPECT_EQ(perUserDataFolderWindows(L"C:\\Users\\J\u00F6rg\\AppData\\Local"),
              std::filesystem::path(L"C:\\Users\\J\u00F6rg\\AppData\\Local\\Quillon"));
    EXPECT_EQ(perUserDataFolderWindows(L"relative"), std::filesystem::path());
    EXPECT_EQ(perUserDataFolderWindows(nullptr), std::filesystem::path());
#else
    // Elsewhere the first value is used when it is absolute, otherwise the home folder's
    // .local/share; either way quillon is appended.
    EXPECT_EQ(perUserDataFolder("/x/data", "/home/u"), std::filesystem::path("/x/data/quillon"));
    EXPECT_EQ(perUserDataFolder(nullptr, "/home/u"),
              std::filesystem::path("/home/u/.local/share/quillon"));
    EXPECT_EQ(perUserDataFolder("relative", "/home/u"),
              std::filesystem::path("/home/u/.local/share/quillon"));
#endif
    // The executable's folder holds the executable (this test program).
    const std::filesystem::path exeDir = executableFolder(nullptr);
    EXPECT_TRUE(exeDir.is_absolute()) << exeDir;
    // The test program's file is named test_core_project, with .exe added on Windows.
    EXPECT_TRUE(std::filesystem::exists(exeDir / "test_core_project") ||
                std::filesystem::exists(exeDir / "test_core_project.exe"))
        << exeDir;
    // An existing program folder is used; a missing one gives the user folder instead.
    EXPECT_EQ(chooseProgramFolder(dir, dir / "user"), dir);
    EXPECT_EQ(chooseProgramFolder(dir / "missing", dir / "user"), dir / "user");
    // An installed copy never keeps its data beside the executable, writable or not.
    EXPECT_EQ(chooseProgramFolder(dir, dir / "user", true), dir / "user");
    // An installed copy with no user folder gets an empty path.
    EXPECT_EQ(chooseProgramFolder(dir, {}, true), std::filesystem::path());
}

}  // namespace
}  // namespace quillon::project
