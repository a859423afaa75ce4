/*
 * Tests for the three CANopen windows, each holding two tables in tabs: PDO access, SDO client
 * access and SDO server access. The fixture sets SW_Code before every test, and the writeSample
 * helpers write the step files that the windows load on show. The tests cover texts, column and
 * row counts, OK checks whose messages join entries from ctx.text with row numbers and limits, and
 * saving. They also check that copy and paste stays within one table, and that a row lacking an
 * attribute closes the window and leaves its file unchanged.
 */
#include <gtest/gtest.h>

#include "table_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/tables/canopen_tables.h"
#include "gui/tables/USet_PDO_Access.h"
#include "gui/tables/USet_SDO_Client_Access.h"
#include "gui/tables/USet_SDO_Server_Access.h"
#include "gui/tables/tables_screenshots.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

// The base SetUp runs first so that SW_Code is set on a context that is already prepared; every
// window built in these tests sees that code.
struct CanopenFixture : TableWindowFixture {
    void SetUp() override {
        TableWindowFixture::SetUp();
        ctx.state.SW_Code = "SW31409";
    }
};

TEST_F(CanopenFixture, PdoWindowLoadsChecksAndSaves) {
    writeSamplePdo(ctx);
    TFSet_PDO_Access w(ctx);
    EXPECT_EQ(w.windowTitle(), ctx.text(2000));
    EXPECT_EQ(w.titleBand()->descLabel()->text(), ctx.text(2001));
    EXPECT_EQ(w.button(QStringLiteral("Btn_OK"))->toolTip(), ctx.text(2008));
    ASSERT_EQ(w.tableCount(), 2);
    w.setCurrentTable(1);
    w.FormShow();
    // The tab chosen before FormShow does not last: showing switches back to table 0.
    EXPECT_EQ(w.currentTable(), 0);  // showing activates the receive tab
    EXPECT_EQ(w.PROFINET_NByte_IN, 1440);
    auto* tabs = w.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(1), ctx.text(2015));
    EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("TS_Receive_PDO"));

    RuleGridModel* rx = w.model(0);
    EXPECT_EQ(rx->columnCount(), 13);
    EXPECT_EQ(rx->rowCount(), 30);
    EXPECT_EQ(w.model(1)->columnCount(), 14);
    EXPECT_EQ(rx->headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(), ctx.text(2027));
    EXPECT_EQ(rx->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), ctx.text(2044));
    // The byte address list has 1440 items, the same count as PROFINET_NByte_IN, and OK accepts
    // addresses only up to 1439.
    EXPECT_EQ(rx->itemsAt(1, tables::pdo::AddressB1 + 7).size(), 1440);
    EXPECT_EQ(w.model(1)->editorAt(1, tables::pdo::TxOnChange), common::EditorKind::CheckBox);
    EXPECT_EQ(w.table(1).cell(1, tables::pdo::TxOnChange), "Y");

    // The Part's example: receive row 1, dimension 2, address 1440 in byte 2.
    rx->setData(rx->cellIndex(1, tables::pdo::Dimension), QStringLiteral("2"), Qt::EditRole);
    // Dimension 2 puts bytes 1 and 2 under the check; 1440 in byte 2 is one over the limit, so the
    // message is ctx.text(2068), the row "1", ctx.text(2072) and the limit "1439".
    rx->setData(rx->cellIndex(1, tables::pdo::AddressB1), QStringLiteral("10"), Qt::EditRole);
    rx->setData(rx->cellIndex(1, tables::pdo::AddressB1 + 1), QStringLiteral("1440"), Qt::EditRole);
    w.Btn_OKClick();
    EXPECT_EQ(MessageBox::lastText(),
              ctx.text(2068) + QStringLiteral("1") + ctx.text(2072) + QStringLiteral("1439"));
    EXPECT_NE(w.result(), QDialog::Accepted);
    rx->setData(rx->cellIndex(1, tables::pdo::AddressB1 + 1), QStringLiteral("1439"), Qt::EditRole);
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(ctx.state.filePath(project::StepFile::PDO_CANopen), doc));
    const pugi::xml_node row = common::documentRoot(doc).child("Receive_PDO").child("row");
    EXPECT_STREQ(row.attribute("Address_B2").value(), "1439");
    // Address_B3 lies beyond dimension 2, yet its value from the sample file is saved unchanged.
    EXPECT_STREQ(row.attribute("Address_B3").value(), "2");  // beyond the dimension, kept
    // checkPdoFile must give a false result for the file that was just saved.
    EXPECT_FALSE(tables::checkPdoFile(
        common::XmlFile::read(ctx.state.filePath(project::StepFile::PDO_CANopen)), ctx.texts));
}

// A row copied from the receive table cannot be pasted into the transmit table: the paste shows
// ctx.text(1102) and leaves row 5 empty.
TEST_F(CanopenFixture, CopyPasteStaysInItsTable) {
    writeSamplePdo(ctx);
    TFSet_PDO_Access w(ctx);
    w.FormShow();
    w.grid(0)->setCurrentCell(2, 1);
    w.Btn_CopyRowClick();
    w.setCurrentTable(1);
    w.grid(1)->setCurrentCell(5, 1);
    w.Btn_PasteRowClick();
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1102));
    EXPECT_EQ(w.table(1).cell(5, tables::pdo::CobID), "");

    // Within the receive table it pastes; Insert Row writes no "Y" anywhere.
    w.setCurrentTable(0);
    w.grid(0)->setCurrentCell(5, 1);
    w.Btn_PasteRowClick();
    // Within the same table the paste copies every cell of row 2 into row 5.
    EXPECT_EQ(w.table(0).rowCells(5), w.table(0).rowCells(2));
    w.grid(0)->setCurrentCell(1, 1);
    w.Btn_InsRowClick();
    // Unlike the CAN transmit window, the inserted row holds only twelve empty strings, and the
    // row that was at row 1 moves to row 2.
    EXPECT_EQ(w.table(0).rowCells(1), std::vector<std::string>(12));
    EXPECT_EQ(w.table(0).cell(2, tables::pdo::CobID), "0x181");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.Btn_DelRowClick();
    // The delete question is ctx.text(2091) followed by the row number; after Yes the sample row
    // is back at row 1.
    EXPECT_EQ(MessageBox::lastText(), ctx.text(2091) + QStringLiteral("1"));
    EXPECT_EQ(w.table(0).cell(1, tables::pdo::CobID), "0x181");
}

// A receive row without Address_B1 must show one message naming the file, the table, the row and
// the attribute, hide the window, and leave the file's bytes exactly as before.
TEST_F(CanopenFixture, ARowLackingAnAttributeKeepsTheWindowClosed) {
    write(ctx.state.filePath(project::StepFile::PDO_CANopen),
          "<PDO_CANopen><Receive_PDO><row COB-ID=\"1\" Dimension=\"1\"/></Receive_PDO>"
          "</PDO_CANopen>");
    const std::string before =
        *common::readWholeFile(ctx.state.filePath(project::StepFile::PDO_CANopen));
    TFSet_PDO_Access w(ctx);
    w.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(
        MessageBox::lastText(),
        QString::fromStdString(ctx.state.filePath(project::StepFile::PDO_CANopen).string() +
                               ", Receive_PDO row 1: the attribute \"Address_B1\" is missing"));
    EXPECT_EQ(*common::readWholeFile(ctx.state.filePath(project::StepFile::PDO_CANopen)), before);
}

// The client file has 3 used rows out of 256. PollTime 0 in row 1 is refused with ctx.text(2160),
// the row "1" and ctx.text(2165), and 1 is accepted.
TEST_F(CanopenFixture, SdoWindowsCheckTheirTables) {
    writeSampleSdoClient(ctx);
    writeSampleSdoServer(ctx);
    TFSet_SDO_Client_Access client(ctx);
    client.FormShow();
    EXPECT_EQ(client.windowTitle(), ctx.text(2100));
    EXPECT_EQ(client.model(0)->columnCount(), 11);
    EXPECT_EQ(client.model(1)->columnCount(), 12);
    EXPECT_EQ(client.model(0)->rowCount(), 256);
    EXPECT_EQ(client.table(0).usedRowCount(), 3);
    EXPECT_EQ(client.model(1)->itemsAt(1, tables::sdoc::WriteAddressB1 + 3).size(), 1440);
    client.table(0).setCell(1, tables::sdoc::PollTime, "0");
    client.Btn_OKClick();
    EXPECT_EQ(MessageBox::lastText(), ctx.text(2160) + QStringLiteral("1") + ctx.text(2165));
    client.table(0).setCell(1, tables::sdoc::PollTime, "1");
    client.Btn_OKClick();
    EXPECT_EQ(client.result(), QDialog::Accepted);

    TFSet_SDO_Server_Access server(ctx);
    server.FormShow();
    EXPECT_EQ(server.windowTitle(), ctx.text(2200));
    EXPECT_EQ(server.model(1)->rowCount(), 500);
    EXPECT_EQ(server.model(1)->headerData(8, Qt::Horizontal, Qt::ToolTipRole).toString(),
              ctx.text(2249));
    // Index 0x1000 in server row 2 is refused with ctx.text(2250), the row "2" and ctx.text(2258).
    // Cancel then closes without saving, so the file still passes checkSdoServerFile.
    server.table(1).setCell(2, tables::sdos::Index, "0x1000");
    server.Btn_OKClick();
    EXPECT_EQ(MessageBox::lastText(), ctx.text(2250) + QStringLiteral("2") + ctx.text(2258));
    server.Btn_CancelClick();
    EXPECT_FALSE(tables::checkSdoServerFile(
        common::XmlFile::read(ctx.state.filePath(project::StepFile::SDO_Server_CANopen)),
        ctx.texts));
}

// Saves pictures of the three windows with representative rows for a look by eye.
TEST_F(CanopenFixture, Pictures) {
    writeSamplePdo(ctx);
    writeSampleSdoClient(ctx);
    writeSampleSdoServer(ctx);
    const QString out = qEnvironmentVariable("QUILLON_PICTURES", QStringLiteral("/tmp"));
    TFSet_PDO_Access pdo(ctx);
    TFSet_SDO_Client_Access client(ctx);
    TFSet_SDO_Server_Access server(ctx);
    // Every window is handled through CanopenTableWindow, so one loop can show it, switch it to
    // table 1 and save a picture of each tab.
    const std::pair<CanopenTableWindow*, const char*> windows[] = {
        {&pdo, "TFSet_PDO_Access"},
        {&client, "TFSet_SDO_Client_Access"},
        {&server, "TFSet_SDO_Server_Access"}};
    for (const auto& [w, name] : windows) {
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(out + QStringLiteral("/") + QLatin1String(name) +
                                   QStringLiteral(".png")));
        w->setCurrentTable(1);
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(out + QStringLiteral("/") + QLatin1String(name) +
                                   QStringLiteral("_2.png")));
        w->hide();
    }
    // Loading and showing the three sample files must not raise a single message box.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

}  // namespace
}  // namespace quillon::gui
