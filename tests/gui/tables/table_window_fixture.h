#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/project/projects.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {

// A fresh configuration folder for one table-window test: every step file's path inside it,
// the row clipboard and the message-box record empty.
struct TableWindowFixture : ::testing::Test {
    std::filesystem::path dir;
    AppContext ctx;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("quillon_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ctx.state.Dir_Project = dir;
        ctx.state.SW_Code = "SW31413";
        ctx.state.Copy_Row_List.clear();
        MessageBox::clearShown();
    }
    void TearDown() override {
        MessageBox::clearShown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
};

}  // namespace quillon::gui
