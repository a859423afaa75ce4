// The scan list's Online Check over real TCP: a responder on 127.0.0.1 answers as an adapter
// and records every request; nothing is sent elsewhere.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "../../support/cip_adapter.h"
#include "../../support/cip_tcp_responder.h"
#include "gui/eip/UEtherNetIP_Master_Access.h"
#include "gui/eip/online_check_dialog.h"
#include "gui/widgets/rule_grid_view.h"
#include "net/online_checker.h"

namespace fs = std::filesystem;

namespace quillon::gui {
namespace {

using namespace quillon::eip;
using testing::CipAdapter;
using testing::CipTcpResponder;

// Each test gets an empty project folder named after itself, so the rules file the first test
// expects to be absent cannot be left over from another run; TearDown removes the folder again.
class OnlineCheckWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("online_check_gui_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ctx.state.Dir_Project = m_dir;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Fills one scan-list row in the window's grid; start offsets are fixed at 0, poll time at 100
    // and both instances at 1, while tO and oT name the assemblies checked against the responder.
    void setRow(TFEtherNetIP_Master_Access& w, int row, const std::string& enable,
                const std::string& ip, const std::string& in, const std::string& out,
                const std::string& tO, const std::string& oT) {
        ScanList& l = w.scanList();
        l.setCell(row, kColEnable, enable);
        l.setCell(row, kColIpAddress, ip);
        l.setCell(row, kColStartInput, "0");
        l.setCell(row, kColNumInput, in);
        l.setCell(row, kColStartOutput, "0");
        l.setCell(row, kColNumOutput, out);
        l.setCell(row, kColTimePoll, "100");
        l.setCell(row, kColInstanceTO, "1");
        l.setCell(row, kColConnPointTO, tO);
        l.setCell(row, kColInstanceOT, "1");
        l.setCell(row, kColConnPointOT, oT);
    }

    // Checks the results window of the first test (after its check finished).
    void inspect(TFOnlineCheck& d);

    AppContext ctx;
    fs::path m_dir;
    // Set by inspect so the test can tell the results window was really examined, not skipped
    // because execDialog returned early on a timeout or a different dialog.
    bool inspected = false;
};

TEST_F(OnlineCheckWindow, ChecksTheGridAsItIsAndJumpsToAProblemRow) {
    CipAdapter adapter;
    // Assembly 100 has 32 bytes and 150 has 16; row 1 matches both, while row 3 asks for 8 input
    // bytes from assembly 100 and names assembly 199, which the responder lacks, so it collects
    // two problems.
    adapter.assemblies = {{100, 32}, {150, 16}};
    CipTcpResponder device(adapter, "127.0.0.1");
    ASSERT_NE(device.port(), 0);

    TFEtherNetIP_Master_Access w(ctx);
    w.FormShow();
    // Unsaved rows: the check reads the grid, not the file.
    setRow(w, 1, "Y", "127.0.0.1", "32", "16", "100", "150");
    // Row 2 is disabled, so the check skips it and the results hold only rows 1 and 3.
    setRow(w, 2, "N", "127.0.0.1", "1", "1", "100", "150");
    setRow(w, 3, "Y", "127.0.0.1", "8", "16", "100", "199");
    w.onlineCheckPort = device.port();
    w.onlineCheckTimeoutMs = 2000;
    ASSERT_FALSE(fs::exists(ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules)));

    // The results window, as the user sees it once the check is over.
    w.execDialog = [&](QDialog& dialog) {
        auto* d = qobject_cast<TFOnlineCheck*>(&dialog);
        if (!d)
            return int(QDialog::Rejected);
        QSignalSpy done(d, &TFOnlineCheck::checkFinished);
        if (!done.wait(5000))
            return int(QDialog::Rejected);
        inspect(*d);
        return d->result();
    };
    w.Btn_Online_CheckClick();
    ASSERT_TRUE(inspected);
    // Grid rows are 0-based while scan-list rows start at 1, so choosing row 3 in the results
    // moves the current index to 2.
    EXPECT_EQ(w.grid()->currentIndex().row(), 2);  // scan-list row 3

    // Every recorded request must use one of three command codes, and 0x006F requests only one of
    // two service codes, so the check sends nothing else to the device.
    for (const auto& req : adapter.log()) {
        EXPECT_TRUE(req.command == 0x0065 || req.command == 0x0066 || req.command == 0x006F);
        if (req.command == 0x006F) {
            EXPECT_TRUE(req.service == 0x01 || req.service == 0x0E);
        }
    }
}

// One result line per enabled row: column 0 the scan-list row, 2 the device identity, 3 the
// outcome, with several problems of one row joined by "; ".
void OnlineCheckWindow::inspect(TFOnlineCheck& dialog) {
    TFOnlineCheck* d = &dialog;
    inspected = true;
    QTableWidget* g = d->grid();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("ok"));
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("Test Adapter (2.3)"));
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(g->item(1, 3)->text(),
              QStringLiteral("input size: Num Input 8, assembly 100 has 32 bytes; assembly 199 "
                             "attribute 4: 0x05 path destination unknown"));
    // The problem row is marked, the good one is not.
    EXPECT_NE(g->item(1, 0)->background().style(), Qt::NoBrush);
    EXPECT_EQ(g->item(0, 0)->background().style(), Qt::NoBrush);
    EXPECT_EQ(d->summary()->text(),
              QStringLiteral("2 enabled rows checked: 1 ok, 1 with problems"));
    // Once finished, the progress bar is full and cancel is disabled, as nothing is left to stop.
    EXPECT_EQ(d->progress()->value(), d->progress()->maximum());
    EXPECT_FALSE(d->cancelButton()->isEnabled());

    // Double-clicking the problem row chooses scan-list row 3 and accepts the dialog, which is how
    // the window learns which row to jump to.
    emit g->cellDoubleClicked(1, 3);
    EXPECT_EQ(d->chosenRow(), 3);
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
}

TEST_F(OnlineCheckWindow, CancelEndsASilentRow) {
    CipAdapter mute;
    // This responder does not answer, so the row would run until the 10 s timeout; the test
    // cancels after 100 ms instead.
    CipTcpResponder silent(mute, "127.0.0.1", 0, true);
    ASSERT_NE(silent.port(), 0);
    TFEtherNetIP_Master_Access w(ctx);
    w.FormShow();
    setRow(w, 1, "Y", "127.0.0.1", "4", "4", "100", "150");
    w.onlineCheckPort = silent.port();
    w.onlineCheckTimeoutMs = 10000;
    QString result;
    w.execDialog = [&](QDialog& dialog) {
        auto* d = qobject_cast<TFOnlineCheck*>(&dialog);
        QSignalSpy done(d, &TFOnlineCheck::checkFinished);
        QTest::qWait(100);
        EXPECT_TRUE(d->isRunning());
        d->cancelButton()->click();
        // Cancel ends the check before click returns: checkFinished has already fired once and the
        // row reads as not reachable.
        EXPECT_EQ(done.count(), 1);
        result = d->grid()->item(0, 3)->text();
        return int(QDialog::Rejected);
    };
    w.Btn_Online_CheckClick();
    EXPECT_EQ(result, QStringLiteral("not reachable: cancelled"));
}

}  // namespace
}  // namespace quillon::gui
