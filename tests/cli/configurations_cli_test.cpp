/*
 * Drives the command-line tool through copy, rename, delete, import and export of configuration
 * folders under PROJECTS, checking exit status, stdout, stderr and the files left on disk. Each
 * test builds a fresh CliRoot, seeds it with makePlant and sometimes a settings file, then runs
 * commands through root.run or runCli. The tree helper snapshots every path, so a refused step can
 * be shown to have written nothing. The assertions expect status 0 for success, 1 for a refused
 * operation, 2 for a usage error and 3 for a feature absent from the build. Zip checks depend on
 * QUILLON_ZIP, so they are skipped or expected to exit 3 when it is false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../support/zip_maker.h"
#include "cli_runner.h"

namespace quillon::testing {
namespace {

namespace fs = std::filesystem;

// Expected stderr substring, and the exact JSON error message, whenever the target folder of a
// copy, rename or import already exists under PROJECTS.
constexpr const char* kTaken = "Error! Name project is not valid because directory already exists";

// Every path under `dir`, for "nothing was written" checks.
std::set<std::string> tree(const fs::path& dir) {
    std::set<std::string> paths;
    // The walk records folders as well as files, relative to dir with forward slashes, so one
    // expected set holds on Windows and POSIX; iterating a missing dir throws, so callers pass an
    // existing folder.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        paths.insert(e.path().lexically_relative(dir).generic_string());
    return paths;
}

// The settings file remembering `name`, with a device address that must survive a rewrite.
std::string settingsRemembering(const std::string& name) {
    // The remembered name sits in lastproj/projectname; the ipaddress element is an unrelated
    // value, later asserted unchanged after rename and delete rewrite the file.
    return "<Conf_Settings><lastproj><projectname>" + name +
           "</projectname></lastproj><lastipadd><ipaddress>10.0.0.9</ipaddress></lastipadd>"
           "</Conf_Settings>";
}

void makePlant(const CliRoot& root, const std::string& name) {
    root.write(fs::path("PROJECTS") / name / "ParGen.xml", "<ParGen/>");
    // The explicit length 3 keeps the leading NUL byte, which the C-string constructor would stop
    // at, so copies are compared byte for byte, zero and high bytes included.
    root.write(fs::path("PROJECTS") / name / "bin" / "bank.bin", std::string("\0\x01\xff", 3));
}

TEST(CliConfigurations, CopyRenameDeleteAndTheRememberedConfiguration) {
    CliRoot root;
    makePlant(root, "Plant1");
    root.write("Quillon.xml", settingsRemembering("Plant1"));

    CliResult r = root.run({"copy", "Plant1", "Plant2"});
    ASSERT_EQ(r.status, 0) << r.err;
    // stdout is the new folder path plus one trailing newline; substr drops that last character,
    // and comparing as fs::path goes element by element rather than by raw text.
    EXPECT_EQ(fs::path(r.out.substr(0, r.out.size() - 1)), root.projectDir("Plant2"));
    EXPECT_EQ(root.read("PROJECTS/Plant2/bin/bank.bin"), std::string("\0\x01\xff", 3));

    // Refusals: a taken name, a name New refuses, a configuration that does not exist.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string refusedName =
        "Error! \"a/b\" cannot be the name of a configuration: it holds the character /";
    // Each refusal must exit 1; a taken name is refused for both copy and rename, and ".." is
    // treated as not being a configuration folder rather than as a path.
    for (const Case& c :
         {Case{{"copy", "Plant1", "Plant2"}, kTaken}, Case{{"rename", "Plant2", "Plant1"}, kTaken},
          Case{{"copy", "Plant1", "a/b"}, refusedName},
          Case{{"rename", "Plant1", "a/b"}, refusedName},
          Case{{"copy", "Nope", "X"}, "Error! \"Nope\" is not a configuration folder"},
          Case{{"rename", "..", "X"}, "is not a configuration folder"},
          Case{{"delete", "Nope", "--yes"}, "is not a configuration folder"}}) {
        std::vector<std::string> all{"--root", root.path().string()};
        all.insert(all.end(), c.args.begin(), c.args.end());
        // runCli is called directly because the case arguments are a vector, while root.run takes
        // an initializer_list; ROOT's parent is the same base folder root.run uses, so the capture
        // files stay outside PROJECTS.
        r = runCli(all, root.path().parent_path());
        // Every case has three arguments, so c.args[2] exists; with the command it names the
        // failing case.
        EXPECT_EQ(r.status, 1) << c.args[0] << " " << c.args[2];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // projectDir("") is PROJECTS itself; the exact set shows that no refusal left a new folder, a
    // partial copy or a temporary file.
    EXPECT_EQ(tree(root.projectDir("")),
              (std::set<std::string>{"Plant1", "Plant1/ParGen.xml", "Plant1/bin",
                                     "Plant1/bin/bank.bin", "Plant2", "Plant2/ParGen.xml",
                                     "Plant2/bin", "Plant2/bin/bank.bin"}));

    // --json: the folder made, or the error document.
    r = root.run({"copy", "Plant1", "PlantJ", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["name"], "PlantJ");
    EXPECT_EQ(fs::path(doc["path"].get<std::string>()), root.projectDir("PlantJ"));
    // Repeating the copy shows that with --json a failure still writes a JSON document to stdout,
    // its message identical to the plain-text one.
    r = root.run({"copy", "Plant1", "PlantJ", "--json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(nlohmann::json::parse(r.out)["error"]["message"], kTaken);

    // Renaming a configuration the settings do not remember leaves them alone.
    r = root.run({"rename", "Plant2", "Plant3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(root.projectDir("Plant2")));
    EXPECT_EQ(root.read("Quillon.xml"), settingsRemembering("Plant1"));

    // Renaming the remembered one updates them, keeping the rest.
    r = root.run({"rename", "Plant1", "Main"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(root.read("PROJECTS/Main/ParGen.xml"), "<ParGen/>");
    std::string settings = root.read("Quillon.xml");
    EXPECT_NE(settings.find("<projectname>Main</projectname>"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<ipaddress>10.0.0.9</ipaddress>"), std::string::npos);

    // delete asks for --yes (a usage error that deletes nothing), then forgets the remembered.
    r = root.run({"delete", "Main"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--yes"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(root.projectDir("Main")));
    r = root.run({"delete", "Main", "--yes", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["settings_updated"], true);
    EXPECT_FALSE(fs::exists(root.projectDir("Main")));
    settings = root.read("Quillon.xml");
    // After the delete the projectname element must remain but no longer hold the name, while the
    // ipaddress survives; settings_updated reports that the file was rewritten.
    EXPECT_EQ(settings.find("Main"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<projectname"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<ipaddress>10.0.0.9</ipaddress>"), std::string::npos);
    // Plant1 became Main and was deleted, Plant2 became Plant3 and PlantJ was copied, leaving
    // exactly these two names, one per line.
    EXPECT_EQ(root.run({"list"}).out, "Plant3\nPlantJ\n");
}

TEST(CliConfigurations, ImportAFolderAndExportImportAZip) {
    CliRoot root;
    makePlant(root, "Plant1");
    // Elsewhere sits beside ROOT rather than inside PROJECTS; its empty bin folder checks that
    // empty directories are carried over by the import.
    const fs::path elsewhere = root.path().parent_path() / "Elsewhere";
    fs::create_directories(elsewhere / "bin");
    std::ofstream(elsewhere / "ParGen.xml") << "<Elsewhere/>";

    // A folder is imported under its own name, or --name; a taken name is refused.
    CliResult r = root.run({"import", elsewhere.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(root.read("PROJECTS/Elsewhere/ParGen.xml"), "<Elsewhere/>");
    EXPECT_TRUE(fs::is_directory(root.projectDir("Elsewhere") / "bin"));
    r = root.run({"import", elsewhere.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(kTaken), std::string::npos);
    // --name overrides the source folder's own name, which is already taken by the first import.
    EXPECT_EQ(root.run({"import", elsewhere.string(), "--name", "Other"}).status, 0);
    r = root.run({"import", (root.path() / "missing.zip").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.zip does not exist"), std::string::npos) << r.err;

    // The archive is written outside ROOT; its stem, Moved, becomes the name of the imported
    // configuration, as the later reads assume.
    const std::string zip = (root.path().parent_path() / "Moved.zip").string();
    r = root.run({"export", "Plant1", "-o", zip});
    // Without zip support both export and import exit 3, the import creates no folder, and the
    // test returns early, so the zip checks below are never reached.
    if (!QUILLON_ZIP) {
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find("not available in this build"), std::string::npos);
        std::ofstream(zip, std::ios::binary) << makeZip({{"ParGen.xml", "x"}});
        EXPECT_EQ(root.run({"import", zip}).status, 3);
        EXPECT_FALSE(fs::exists(root.projectDir("Moved")));
        return;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    // Plain export prints only the archive path and a newline.
    EXPECT_EQ(r.out, zip + "\n");
    r = root.run({"import", zip});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(root.read("PROJECTS/Moved/bin/bank.bin"), std::string("\0\x01\xff", 3));
    EXPECT_EQ(root.read("PROJECTS/Moved/ParGen.xml"), "<ParGen/>");
    const fs::path zip2 = root.path().parent_path() / "Again.zip";
    r = root.run({"export", "Plant1", "-o", zip2.string(), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto files = nlohmann::json::parse(r.out)["files"];
    ASSERT_EQ(files.size(), 1u);
    // The JSON report lists one file whose size matches the archive on disk; 64 characters is the
    // hex length of a SHA-256 digest.
    EXPECT_EQ(files[0]["size"], fs::file_size(zip2));
    EXPECT_EQ(files[0]["sha256"].get<std::string>().size(), 64u);
    EXPECT_EQ(root.run({"export", "Nope", "-o", zip}).status, 1);
    // Export without -o is a usage error (2), while a missing configuration is a refusal (1).
    EXPECT_EQ(root.run({"export", "Plant1"}).status, 2);
}

TEST(CliConfigurations, HostileArchivesWriteNothing) {
    if (!QUILLON_ZIP)
        GTEST_SKIP() << "built without the zip library";
    CliRoot root;
    makePlant(root, "Plant1");
    struct Case {
        const char* file;
        std::vector<ZipItem> items;
        std::string reason;
    };
    // Each archive holds an entry import must refuse: an escape with .., a deeper escape through
    // bin, an absolute path, a link then a write through it, two names differing only in letter
    // case, and a Windows reserved device name. leaves.zip puts a valid ParGen.xml first, so a
    // later bad entry must still stop the whole import.
    const Case cases[] = {
        {"leaves.zip",
         {{"ParGen.xml", "x"}, {"../evil.txt", "evil"}},
         "the entry \"../evil.txt\" is an absolute path or leaves the configuration folder"},
        {"deep.zip", {{"bin/../../../evil.txt", "evil"}}, "leaves the configuration folder"},
        {"absolute.zip", {{"/tmp/evil.txt", "evil"}}, "is an absolute path"},
        {"link.zip",
         {{"escape", "/etc", kZipLinkMode}, {"escape/evil.txt", "evil"}},
         "the entry \"escape\" is a link or a special file"},
        {"twice.zip", {{"ParGen.xml", "a"}, {"pargen.xml", "b"}}, "appears twice"},
        {"reserved.zip", {{"bin/aux.bin", "x"}}, "aux is a device name reserved by Windows"},
    };
    ASSERT_EQ(root.run({"list"}).out, "Plant1\n");  // the program folder set up
    // The snapshot covers the whole base folder, ROOT and its siblings, where the archives are
    // written, so any stray extraction anywhere shows up in the final comparison.
    const auto before = tree(root.path().parent_path());
    for (const Case& c : cases) {
        const fs::path zip = root.path().parent_path() / c.file;
        // Each archive is removed after its case so the final tree can equal the snapshot.
        std::ofstream(zip, std::ios::binary) << makeZip(c.items);
        const CliResult r = root.run({"import", zip.string()});
        EXPECT_EQ(r.status, 1) << c.file;
        // Every refusal message starts with the archive path and this fixed phrase, followed by
        // the reason checked next.
        EXPECT_NE(r.err.find(zip.string() + " cannot be imported: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.file << ": " << r.err;
        fs::remove(zip);
    }
    // Not a zip archive at all.
    root.write("notzip.zip", "PK but no archive");
    const CliResult r = root.run({"import", (root.path() / "notzip.zip").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("it is not a zip archive, or it is damaged"), std::string::npos) << r.err;
    fs::remove(root.path() / "notzip.zip");
    // Equality with the earlier snapshot shows that no refused import wrote or left anything.
    EXPECT_EQ(tree(root.path().parent_path()), before);
}

}  // namespace
}  // namespace quillon::testing
