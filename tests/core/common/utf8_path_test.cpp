#include "core/common/utf8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/temp_dir.h"

namespace quillon::common {
namespace {

// A name in UTF-8 names the same file on disk and comes back unchanged from a folder listing
// (on Windows through UTF-16, where a plain std::string would be read in the ANSI code page).
TEST(Utf8Path, NonAsciiNamesSurviveTheRoundTripThroughTheFileSystem) {
    testing::TempDir dir;
    for (const std::string name : {"Caf\xC3\xA9", "\xC3\x84pfel \xE2\x82\xAC", "\xE6\xB0\xB4"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path p = dir.path / pathFromUtf8(name);
        EXPECT_EQ(pathToUtf8(p.filename()), name);
        std::ofstream(p, std::ios::binary) << "x";
        bool listed = false;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path))
            listed = listed || pathToUtf8(entry.path().filename()) == name;
        EXPECT_TRUE(listed);
    }
}

TEST(Utf8Path, MalformedTextStillGivesAPath) {
    EXPECT_NO_THROW(
        (void)pathFromUtf8("a\xFF"
                           "b\xC3"));
    EXPECT_FALSE(pathFromUtf8("a\xFF"
                              "b")
                     .empty());
}

}  // namespace
}  // namespace quillon::common
