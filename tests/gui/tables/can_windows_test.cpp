/*
 * Tests for the CAN receive and transmit frame table windows, built on TableWindowFixture. Each
 * test writes the window's XML step file at the path from ctx.state before building the window,
 * because FormShow and show load the table from that file. Edits go through the RuleGridModel or
 * the table, Btn_OKClick runs the checks, and the saved file is read back with pugixml. MessageBox
 * records each text it shows and gives preset answers, so the tests read lastText after a refused
 * OK or a delete question.
 */
#include <gtest/gtest.h>

#include "table_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/tables/can_frames.h"
#include "gui/tables/UReceiveCAN.h"
#include "gui/tables/UTransmitCAN.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

using CanFixture = TableWindowFixture;

// The file holds one used row with no TimeOut and Byte3 to Byte8 absent, so the test can see
// defaults and then trip the byte range check on a row it changed itself.
TEST_F(CanFixture, ReceiveWindowLoadsChecksAndSaves) {
    write(ctx.state.filePath(project::StepFile::CAN_Rec_Frames),
          "<Receive_Frames><row Enable=\"Y\" COBID=\"$181\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" "
          "Byte1=\"0\" Byte2=\"None\" Mnemonic=\"Speed\"/></Receive_Frames>"
          "<!--SW_VERSION = 1.000-->");
    TFReceiveCAN w(ctx);
    EXPECT_EQ(w.objectName(), QStringLiteral("TFReceiveCAN"));
    EXPECT_EQ(w.windowTitle(), ctx.text(1400));
    EXPECT_EQ(w.titleBand()->descLabel()->text(), ctx.text(1401));
    EXPECT_EQ(w.button(QStringLiteral("Btn_InsRow"))->text(), ctx.text(1405));
    EXPECT_EQ(w.button(QStringLiteral("Btn_OK"))->toolTip(), ctx.text(1423));
    w.FormShow();
    RuleGridModel* m = w.model();
    EXPECT_EQ(m->columnCount(), 15);
    EXPECT_EQ(m->rowCount(), 512);
    EXPECT_EQ(m->headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(), ctx.text(1421));
    EXPECT_EQ(m->headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString(), ctx.text(1434));
    EXPECT_EQ(w.table().cell(1, tables::rec::TimeOut), "0");
    // The Byte8 list offers 1501 items, which matches the check below: values 0 to 1499 give 1500
    // entries, plus one for None.
    EXPECT_EQ(m->itemsAt(1, tables::rec::Byte1 + 7).size(), 1501);
    EXPECT_EQ(m->editorAt(1, tables::rec::Type), common::EditorKind::DropDown);

    // Raising Dim from 2 to 3 brings Byte3 into the checked bytes; 1500 is one past the highest
    // accepted value 1499, so OK must refuse and leave the dialog unaccepted.
    m->setData(m->cellIndex(1, tables::rec::Dim), QStringLiteral("3"), Qt::EditRole);
    m->setData(m->cellIndex(1, tables::rec::Byte1 + 2), QStringLiteral("1500"), Qt::EditRole);
    w.Btn_OKClick();
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Error row 1!! Byte3 must be between 0 and 1499 or None"));
    EXPECT_NE(w.result(), QDialog::Accepted);
    m->setData(m->cellIndex(1, tables::rec::Byte1 + 2), QStringLiteral("1499"), Qt::EditRole);
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Read back, the saved file keeps COBID exactly as written ("$181"), holds the edited Byte3,
    // and has a single row although the model has 512 rows, so rows with nothing in them are not
    // written.
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(ctx.state.filePath(project::StepFile::CAN_Rec_Frames), doc));
    const pugi::xml_node row = common::documentRoot(doc).child("row");
    EXPECT_STREQ(row.attribute("COBID").value(), "$181");
    EXPECT_STREQ(row.attribute("Byte3").value(), "1499");
    EXPECT_STREQ(row.attribute("Mnemonic").value(), "Speed");
    EXPECT_FALSE(row.next_sibling());
}

// OnCMD is written as "Y" in the file, yet its column is hidden and both the loaded cell and the
// saved attribute read "N".
TEST_F(CanFixture, TransmitWindowHidesOnCmdAndWritesN) {
    write(ctx.state.filePath(project::StepFile::CAN_Send_Frames),
          "<Transmit_Frames><row COBID=\"1\" Dim=\"1\" OnCMD=\"Y\" OnTimer=\"Y\"/>"
          "</Transmit_Frames>");
    TFTransmitCAN w(ctx);
    w.FormShow();
    EXPECT_TRUE(w.grid()->isColumnHidden(tables::send::OnCMD));
    EXPECT_FALSE(w.grid()->isColumnHidden(tables::send::OnTimer));
    EXPECT_EQ(w.table().cell(1, tables::send::OnCMD), "N");
    // OnChange and Time are absent from the file and load as "Y" and "0".
    EXPECT_EQ(w.table().cell(1, tables::send::OnChange), "Y");
    EXPECT_EQ(w.table().cell(1, tables::send::Time), "0");
    // The "Y" in OnTimer is shown as a checked check box.
    EXPECT_EQ(
        w.model()->data(w.model()->cellIndex(1, tables::send::OnTimer), Qt::CheckStateRole).toInt(),
        Qt::Checked);

    // Insert Row writes "Y" into Enable; the inserted row ends the used rows.
    w.grid()->setCurrentCell(1, 2);
    // Inserting at row 1 puts a new row there, sets its Enable to "Y" and pushes the loaded row,
    // COBID 1, down to row 2.
    w.Btn_InsRowClick();
    EXPECT_EQ(w.table().cell(1, tables::send::Enable), "Y");
    EXPECT_EQ(w.table().cell(2, tables::send::CobID), "1");
    // The first question gets the default No, so nothing is deleted; the question text is
    // ctx.text(1361) followed by the row number 1.
    w.Btn_DelRowClick();  // the question is answered No by default
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1361) + QStringLiteral("1"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.Btn_DelRowClick();
    // With Yes the inserted row goes and the loaded row is back at row 1.
    EXPECT_EQ(w.table().cell(1, tables::send::CobID), "1");

    // Even after OnCMD is set to "Y" by hand, the saved attribute must be "N".
    w.table().setCell(1, tables::send::OnCMD, "Y");
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(ctx.state.filePath(project::StepFile::CAN_Send_Frames), doc));
    EXPECT_STREQ(common::documentRoot(doc).child("row").attribute("OnCMD").value(), "N");
}

// Saves pictures of both windows with representative data for a look by eye.
TEST_F(CanFixture, Pictures) {
    write(ctx.state.filePath(project::StepFile::CAN_Rec_Frames),
          "<Receive_Frames>"
          "<row Enable=\"Y\" COBID=\"0x181\" CAN_Type=\"2.0A (11 bits)\" Dim=\"8\" TimeOut=\"500\" "
          "Byte1=\"0\" Byte2=\"1\" Byte3=\"2\" Byte4=\"3\" Byte5=\"4\" Byte6=\"5\" Byte7=\"6\" "
          "Byte8=\"7\" Mnemonic=\"Drive 1 status\"/>"
          "<row Enable=\"N\" COBID=\"0x18FF0001\" CAN_Type=\"2.0B (29 bits)\" Dim=\"2\" "
          "TimeOut=\"0\" Byte1=\"8\" Byte2=\"None\" Mnemonic=\"Engine\"/>"
          "</Receive_Frames>");
    write(ctx.state.filePath(project::StepFile::CAN_Send_Frames),
          "<Transmit_Frames>"
          "<row Enable=\"Y\" COBID=\"0x201\" CAN_Type=\"2.0A (11 bits)\" Dim=\"4\" OnChange=\"Y\" "
          "OnTimer=\"Y\" Time=\"100\" Byte1=\"100\" Byte2=\"101\" Byte3=\"102\" Byte4=\"103\" "
          "Mnemonic=\"Setpoint\"/>"
          "</Transmit_Frames>");
    // Pictures go to the folder in QUILLON_PICTURES, or to /tmp when it is unset.
    const QString out = qEnvironmentVariable("QUILLON_PICTURES", QStringLiteral("/tmp"));
    TFReceiveCAN r(ctx);
    r.show();
    QApplication::processEvents();
    EXPECT_TRUE(r.grab().save(out + QStringLiteral("/TFReceiveCAN.png")));
    r.hide();
    TFTransmitCAN t(ctx);
    t.show();
    QApplication::processEvents();
    EXPECT_TRUE(t.grab().save(out + QStringLiteral("/TFTransmitCAN.png")));
    // Narrower and scrolled sideways: the row numbers stay at the left edge.
    t.resize(700, 337);
    QApplication::processEvents();
    t.grid()->horizontalScrollBar()->setValue(t.grid()->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const auto* frozen = t.grid()->findChild<QTableView*>(QStringLiteral("FrozenColumn"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->columnWidth(0), t.grid()->columnWidth(0));
    EXPECT_TRUE(t.grab().save(out + QStringLiteral("/TFTransmitCAN_scrolled.png")));
    t.hide();
}

}  // namespace
}  // namespace quillon::gui
