/*
 * Test fixture that gives each test an empty folder under the system temporary directory, named
 * after its suite and test, plus helpers that write and read files relative to it.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillon::testing {

// A fresh, empty folder for one test, removed afterwards.
class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("quillon_") + info->test_suite_name() + "_" + info->name());
        // Clears whatever an earlier run of the same test left behind, so every test starts with
        // an empty folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner full rights on the folder first, so a test that removed them cannot
        // block removal; errors land in ec instead of throwing.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::filesystem::path& rel, const std::string& text) {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    std::string read(const std::filesystem::path& rel) {
        std::ifstream in(dir / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path dir;
};

}  // namespace quillon::testing
