#pragma once
// The setting of the scan list's window tests: a configuration folder of the test's own (its
// scan list file not yet written) and no message boxes recorded.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <string>

#include "core/eip/scan_list.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {

inline const QString kAdapterEds = QString::fromStdString(
    (std::filesystem::path(QUILLON_FIXTURES) / "scanlist" / "adapter.eds").string());

class ScanListFolderTest : public ::testing::Test {
  protected:
    explicit ScanListFolderTest(std::string prefix) : m_prefix(std::move(prefix)) {}

    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                (m_prefix +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        ctx.state.Dir_Project = m_dir;
        MessageBox::clearShown();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    AppContext ctx;
    std::filesystem::path m_dir;

  private:
    std::string m_prefix;
};

}  // namespace quillon::gui
