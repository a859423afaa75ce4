// Browse Network end to end: a responder on 127.0.0.1 answers over real datagrams; nothing is
// sent anywhere else.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "../../support/identity_reply.h"
#include "../../support/identity_responder.h"
#include "gui/eip/UBrowseNetwork.h"
#include "gui/eip/UEtherNetIP_Data_Seg.h"
#include "gui/eip/UEtherNetIP_EDS.h"
#include "gui/eip/UEtherNetIP_Master_Access.h"
#include "gui/widgets/message_box.h"
#include "net/identity_browser.h"

namespace fs = std::filesystem;

namespace quillon::gui {
namespace {

using namespace quillon::eip;
using quillon::testing::IdentityFields;
using quillon::testing::identityReply;
using quillon::testing::IdentityResponder;

class BrowseNetwork : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / "quillon_browse_gui";
        // Leftovers from an earlier run are removed, so the EDS import sees only the fixture.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "eds");
        fs::copy_file(fs::path(QUILLON_FIXTURES) / "scanlist" / "adapter.eds",
                      m_dir / "eds" / "adapter.eds");
        ctx.state.Dir_Project = m_dir;
        MessageBox::clearShown();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Searches `address` and waits for the end of listening.
    static void search(TFBrowseNetwork& b, const QString& address) {
        b.addressEdit()->setText(address);
        b.Btn_SearchClick();
        QTRY_VERIFY_WITH_TIMEOUT(!b.browser()->isRunning(), 5000);
    }

    AppContext ctx;
    fs::path m_dir;
};

TEST_F(BrowseNetwork, ListsTheTwoAdaptersFillsTheRowAndImportsTheMatchingEds) {
    IdentityFields valve;  // matches adapter.eds: vendor 1, type 12, code 34, revision 1.x
    valve.major = 1;
    valve.minor = 2;
    IdentityFields drive;
    drive.vendor = 283;
    drive.serial = 42;
    drive.name = "Drive\t2";
    // Four replies for one request: a valve, a three-byte reply, the same valve again, and a
    // drive. Only two rows result: the short reply is counted as rejected, and the second valve
    // adds no row.
    IdentityResponder responder(
        {identityReply(valve), {0x63, 0x00, 0x01}, identityReply(valve), identityReply(drive)});
    ASSERT_NE(responder.port(), 0);
    const QString target = QStringLiteral("127.0.0.1:%1").arg(responder.port());

    TFEtherNetIP_Master_Access w(ctx);
    w.FormShow();
    // The user's Enable and key-enable cells are set before browsing, to show that the import
    // leaves them as they are (checked below).
    w.scanList().setCell(1, kColEnable, "N");
    w.scanList().setCell(1, kColEnableKey, "Y");
    // With an EDS folder set, the window looks for an EDS that matches the chosen adapter after
    // the browse, and asks before importing it.
    ctx.state.EDS_Folder = (m_dir / "eds").string();

    // execDialog stands in for running each modal dialog. It gets the browse dialog first, then
    // the EDS connection selection.
    w.execDialog = [&](QDialog& d) {
        if (auto* found = qobject_cast<TFBrowseNetwork*>(&d)) {
            TFBrowseNetwork& browse = *found;
            EXPECT_EQ(browse.parentWidget(), &w);  // made by the scan list for this use
            // A 400 ms timeout gives the 300 ms delay checked after the click.
            browse.timeoutMs = 400;
            browse.FormShow();
            // Proposed: the EtherNet/IP side's subnet broadcast, not sent before Search.
            EXPECT_EQ(browse.addressEdit()->text(), QStringLiteral("192.168.0.255"));
            EXPECT_EQ(responder.requests(), 0);
            search(browse, target);
            EXPECT_EQ(browse.grid()->rowCount(), 2);
            EXPECT_EQ(browse.browser()->results().rejected(), 1);
            // The tab in the device name is shown as a space.
            EXPECT_EQ(browse.grid()->item(1, 1)->text(), QStringLiteral("Drive 2"));
            EXPECT_EQ(browse.grid()->item(0, 6)->text(), QStringLiteral("0x00A1B2C3"));
            browse.grid()->selectRow(0);
            browse.Btn_OKClick();
            return browse.result();
        }
        // The second dialog is the EDS selection. Ticking the fill box makes the import write the
        // connection cells, and the choice is kept in EDS_Fill_Cells.
        auto* eds = qobject_cast<TFEtherNEtIP_EDS*>(&d);
        eds->FormShow();
        EXPECT_FALSE(eds->fillCellsBox()->isChecked());  // off by default
        eds->fillCellsBox()->setChecked(true);
        eds->grid()->selectRow(0);
        eds->Btn_OKClick();
        return eds->result();
    };
    // Answers the question whether to import the matching EDS. That question's text names
    // adapter.eds.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.Btn_Browse_NetworkClick();

    // One request was sent for the search, however many replies came back.
    EXPECT_EQ(responder.requests(), 1);
    EXPECT_EQ(responder.lastDelay(), 300);  // three quarters of the timeout
    EXPECT_NE(MessageBox::lastText().indexOf(QStringLiteral("adapter.eds")), -1);
    const ScanList& t = w.scanList();
    // The address column gets the responder's address without its port.
    EXPECT_EQ(t.cell(1, kColIpAddress), "127.0.0.1");
    EXPECT_EQ(t.cell(1, kColEnable), "N");
    EXPECT_EQ(t.cell(1, kColEnableKey), "Y");
    // The import wrote the EDS file's key over the adapter's, and the connection's cells.
    EXPECT_EQ(t.cell(1, kColElectronicKey), "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01");
    EXPECT_EQ(t.cell(1, kColInstanceTO), "150");
    EXPECT_TRUE(t.targetConf(1));
    EXPECT_EQ(t.cell(1, kColNumOutput), "8");
    EXPECT_EQ(t.cell(1, kColNumInput), "16");
    EXPECT_EQ(t.cell(1, kColStartInput), "0");
    EXPECT_TRUE(ctx.state.EDS_Fill_Cells);  // remembered for the settings file
}

// Without an EDS folder, a browse writes only the address and the electronic key. Addresses that
// cannot be used are refused before anything is sent.
TEST_F(BrowseNetwork, WithoutEdsFolderOnlyTheAddressAndKeyAndABadAddressSendsNothing) {
    IdentityResponder responder({identityReply(IdentityFields{})});
    ASSERT_NE(responder.port(), 0);
    TFEtherNetIP_Master_Access w(ctx);
    TFBrowseNetwork browse(ctx);
    browse.timeoutMs = 300;
    w.FormShow();
    // Row 1 is taken by this address, so the browse result goes into row 2.
    w.scanList().setCell(1, kColIpAddress, "10.0.0.2");

    browse.FormShow();
    // A port of 0, a host name instead of a numeric address, and a port above 65535 are each
    // refused with the same message.
    for (const char* bad : {"127.0.0.1:0", "localhost", "127.0.0.1:99999"}) {
        MessageBox::clearShown();
        browse.addressEdit()->setText(QString::fromLatin1(bad));
        browse.Btn_SearchClick();
        EXPECT_FALSE(browse.browser()->isRunning()) << bad;
        EXPECT_EQ(MessageBox::lastText(), ctx.text(2457)) << bad;
    }
    EXPECT_EQ(responder.requests(), 0);

    w.execDialog = [&](QDialog& d) {
        // Only the browse dialog is run here, since no EDS folder is set and so no EDS dialog
        // follows.
        auto& shown = static_cast<TFBrowseNetwork&>(d);
        shown.timeoutMs = 300;
        shown.FormShow();
        search(shown, QStringLiteral("127.0.0.1:%1").arg(responder.port()));
        shown.grid()->selectRow(0);
        // Returns Accepted without Btn_OKClick, and the window still takes the selected row.
        return int(QDialog::Accepted);
    };
    w.Btn_Browse_NetworkClick();
    EXPECT_EQ(w.scanList().cell(2, kColIpAddress), "127.0.0.1");
    EXPECT_EQ(w.scanList().cell(2, kColElectronicKey),
              "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x82, 0x01");
    // The new row gets Enable "Y". Key enable and the connection cells stay empty because no EDS
    // was imported.
    EXPECT_EQ(w.scanList().cell(2, kColEnable), "Y");
    EXPECT_EQ(w.scanList().cell(2, kColEnableKey), "");
    EXPECT_EQ(w.scanList().cell(2, kColInstanceTO), "");
}

TEST(BrowseTransport, TestBuildsSendOnlyToLoopback) {
    // Only the loopback value is allowed. Each of the other values in the list, zero included, is
    // refused.
    EXPECT_TRUE(net::destinationAllowed(0x7F000001));
    for (std::uint32_t a : {0xFFFFFFFFu, 0x0A000001u, 0xC0A800FFu, 0xC0000201u, 0u})
        EXPECT_FALSE(net::destinationAllowed(a)) << a;
}

}  // namespace
}  // namespace quillon::gui
