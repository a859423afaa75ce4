/*
 * Tests the archive checks and the zip export, import, copy and delete of configuration folders.
 * checkArchiveEntries weighs a list of ArchiveEntry records (name, kind, stated size, read error)
 * against ArchiveLimits and returns a Status whose message says why an archive is refused.
 * exportProject, openZipArchive and importProjectArchive then run end to end on a temporary
 * folder. copyProject and deleteProject are checked against symbolic links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../support/zip_maker.h"
#include "core/project/project_management.h"
#include "core/text/text_table.h"
#include "temp_folder.h"

namespace quillon::testing {
namespace {

using Kind = project::ArchiveEntry::Kind;

// Builds a File entry with no read error; its size of 10 stays under the limits unless a case sets
// another.
project::ArchiveEntry file(std::string name, std::uint64_t size = 10) {
    return {std::move(name), Kind::File, size, {}};
}

// Returns the refusal message, or "accepted" when the Status is empty; the default ArchiveLimits
// apply unless others are given.
std::string refusal(const std::vector<project::ArchiveEntry>& entries,
                    const project::ArchiveLimits& limits = {}) {
    const common::Status s = project::checkArchiveEntries(text::TextTable{}, entries, limits);
    return s ? s->message : std::string("accepted");
}

TEST(ArchiveEntries, RefusesWhatWouldLeaveTheFolderOrClash) {
    struct Case {
        std::vector<project::ArchiveEntry> entries;
        std::string expected;  // a part of the refusal, or "accepted"
    };
    // The cases cover climbing out with "..", absolute forms on Unix and Windows, empty and dot
    // segments, links and special files, characters and device names Windows refuses, and names
    // that clash when letter case is ignored, including a file that clashes with a folder implied
    // by another entry's path.
    const Case cases[] = {
        {{file("ParGen.xml"), {"bin/", Kind::Folder, 0, {}}, file("bin/bank.bin")}, "accepted"},
        {{file("bin/bank.bin")}, "accepted"},  // folders implied by the names
        {{file("../evil.txt")}, "\"../evil.txt\" is an absolute path or leaves"},
        {{file("bin/../../evil.txt")}, "leaves the configuration folder"},
        {{file("/etc/evil")}, "is an absolute path"},
        {{file("C:/evil")}, "is an absolute path"},
        {{file("\\evil")}, "is an absolute path"},
        {{file("a//b")}, "leaves the configuration folder"},
        {{file("./a")}, "leaves the configuration folder"},
        {{file("")}, "leaves the configuration folder"},
        {{{"link", Kind::Link, 4, {}}}, "\"link\" is a link or a special file"},
        {{{"fifo", Kind::Other, 0, {}}}, "is a link or a special file"},
        {{file("..\\..\\evil")}, "holds the character \\"},
        {{file("bin/con.txt")}, "con is a device name reserved by Windows"},
        {{file("x/a:b")}, "holds the character :"},
        {{file("a:b")}, "is an absolute path"},  // a drive-relative path on Windows
        {{file("name. ")}, "ends with a blank or a dot"},
        {{file("A.xml"), file("a.xml")}, "the name \"a.xml\" appears twice"},
        {{file("x.xml"), file("x.xml")}, "appears twice"},
        {{file("bin"), file("bin/bank.bin")}, "the name \"bin\" appears twice"},
        {{{"Bin/", Kind::Folder, 0, {}}, file("bin/x")}, "appears twice"},
        {{{"x.xml", Kind::File, 5, "Encryption method not supported"}},
         "the entry \"x.xml\" cannot be read (Encryption method not supported)"},
    };
    // Each check looks for a part of the message; on failure the first entry name and the full
    // message are shown.
    for (const Case& c : cases)
        EXPECT_NE(refusal(c.entries).find(c.expected), std::string::npos)
            << (c.entries.empty() ? "" : c.entries[0].name) << ": " << refusal(c.entries);
}

TEST(ArchiveEntries, Limits) {
    // In order: at most 2 entries, at most 100 bytes for one entry and at most 150 bytes in all,
    // as the messages below show.
    const project::ArchiveLimits limits{2, 100, 150};
    // 100 + 50 = 150 sits exactly on both byte limits, which is still accepted.
    EXPECT_EQ(refusal({file("a", 100), file("b", 50)}, limits), "accepted");
    EXPECT_EQ(refusal({file("a"), file("b"), file("c")}, limits), "it holds more than 2 entries");
    EXPECT_EQ(refusal({file("a", 101)}, limits), "it unpacks to more than 100 bytes");
    EXPECT_EQ(refusal({file("a", 100), file("b", 51)}, limits),
              "it unpacks to more than 150 bytes");
    // Sizes as a hostile archive states them cannot overflow the sum.
    EXPECT_EQ(refusal({file("a", 100), file("b", ~0ull)}, limits),
              "it unpacks to more than 100 bytes");
}

using ProjectManagement = TempFolder;

TEST_F(ProjectManagement, ZipRoundTripAndTheReaderSeesTheRealEntries) {
    // Skips the test when the build has no zip support.
    if (!project::zipArchivesAvailable())
        GTEST_SKIP() << "built without the zip library";
    const text::TextTable texts;
    write("PROJECTS/Plant1/ParGen.xml", "<ParGen/>");
    write("PROJECTS/Plant1/bin/bank.bin", std::string("\0\1\2", 3));
    const auto projects = dir / "PROJECTS";
    ASSERT_TRUE(project::exportProject(projects, texts, "Plant1", dir / "Plant1.zip").ok());

    // What the writer made, as the reader states it.
    common::Result<std::string> bytes = std::string(read("Plant1.zip"));
    // Opens the archive from bytes held in memory, not from a path.
    auto reader = project::openZipArchive(*bytes);
    ASSERT_TRUE(reader.ok()) << reader.error().message;
    std::vector<std::string> names;
    // The names are sorted so the check does not depend on the order the writer stored them; the
    // "bin/" entry shows the writer stores folders as entries of their own.
    for (const project::ArchiveEntry& e : (*reader)->entries())
        names.push_back(e.name + (e.kind == Kind::Folder ? " folder" : " file"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"ParGen.xml file", "bin/ folder", "bin/bank.bin file"}));

    // Importing under the new name Plant2 must recreate the same bytes, including the binary file
    // that holds a zero byte.
    const auto imported =
        project::importProjectArchive(projects, texts, dir / "Plant1.zip", "Plant2");
    ASSERT_TRUE(imported.ok()) << imported.error().message;
    EXPECT_EQ(read("PROJECTS/Plant2/bin/bank.bin"), std::string("\0\1\2", 3));
    EXPECT_EQ(read("PROJECTS/Plant2/ParGen.xml"), "<ParGen/>");

    // A link entry is seen as one (the maker writes the Unix mode).
    auto hostile = project::openZipArchive(makeZip({{"link", "/etc/passwd", kZipLinkMode}}));
    // The entry kind comes from the Unix mode bits stored in the archive, not from the name.
    ASSERT_TRUE(hostile.ok());
    EXPECT_EQ((*hostile)->entries().at(0).kind, Kind::Link);
    // A stated size smaller than the content is a damaged archive, not a longer file.
    auto shortRead = (*reader)->read(0, 0);
    // The read may succeed only when entry 0's stated size is 0.
    EXPECT_EQ(shortRead.ok(), (*reader)->entries().at(0).size == 0);
}

#ifndef _WIN32
// Runs only off Windows, where the test can create directory links without special rights.
TEST_F(ProjectManagement, LinksAreNeverFollowed) {
    const text::TextTable texts;
    const auto projects = dir / "PROJECTS";
    write("outside/keep.txt", "keep");
    write("PROJECTS/Plant1/ParGen.xml", "x");
    // One link stands where a configuration folder would be, and one sits inside Plant1; both
    // point at outside.
    std::filesystem::create_directory_symlink(dir / "outside", projects / "Linked");
    std::filesystem::create_directory_symlink(dir / "outside", projects / "Plant1" / "escape");

    // A linked configuration folder is not deleted, nor what it points at.
    const common::Status deleted = project::deleteProject(projects, texts, "Linked");
    // A non-empty Status means the delete was refused.
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->message, "Error! \"Linked\" is not a configuration folder");
    EXPECT_EQ(read("outside/keep.txt"), "keep");

    // A link inside refuses a copy (nothing is made) and a delete removes only the link.
    const auto copied = project::copyProject(projects, texts, "Plant1", "Plant2");
    ASSERT_FALSE(copied.ok());
    EXPECT_NE(copied.error().message.find("the entry \"escape\" is a link or a special file"),
              std::string::npos);
    // PROJECTS still holds only Plant1 and the Linked link, so the refused copy left no partial
    // Plant2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(projects), {}), 2);
    EXPECT_FALSE(project::deleteProject(projects, texts, "Plant1"));
    EXPECT_FALSE(std::filesystem::exists(projects / "Plant1"));
    EXPECT_EQ(read("outside/keep.txt"), "keep");
}
#endif

}  // namespace
}  // namespace quillon::testing
