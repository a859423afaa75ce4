/*
 * Exercises the SNMP trap window and its Read and Write grids. The fixture switches the software
 * code, points at the SNMP_Trap step file, and reads column 0 of a grid as the row number it
 * shows. That number counts only enabled rows, so it changes whenever an Enable box toggles or
 * rows move, and disabled rows show none. The tests cover a new project without a file, loading
 * with defaults, renumbering, the description check across both grids, copying per page, deletion,
 * XML parse errors, surplus rows and a saved screenshot.
 */
#include <gtest/gtest.h>

#include "table_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/tables/snmp_trap.h"
#include "gui/tables/USNMP_Trap_Access.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;
namespace rd = tables::snmp_read;
namespace wr = tables::snmp_write;

// SW_Code is set after the base SetUp, which sets its own code, so this value wins for every SNMP
// test.
struct SnmpFixture : TableWindowFixture {
    void SetUp() override {
        TableWindowFixture::SetUp();
        ctx.state.SW_Code = "SW31402";
    }
    fs::path file() const { return ctx.state.filePath(project::StepFile::SNMP_Trap); }
    void write(const std::string& text) const { TableWindowFixture::write(file(), text); }
    static QString number(const TFSNMP_Trap_Access& w, int table, int row) {
        // This reads the display text of column 0, where the window puts the running number of
        // enabled rows.
        return w.model(table)->data(w.model(table)->cellIndex(row, 0), Qt::DisplayRole).toString();
    }
};

TEST_F(SnmpFixture, NewProjectShowsEveryRowEnabledAndSavesEmptySections) {
    // No file exists yet, so this is the new-project case.
    TFSNMP_Trap_Access w(ctx);
    EXPECT_EQ(w.objectName(), QStringLiteral("TFSNMP_Trap_Access"));
    EXPECT_EQ(w.windowTitle(), ctx.text(1200));
    EXPECT_EQ(w.titleBand()->descLabel()->text(), ctx.text(1201));
    EXPECT_EQ(w.button(QStringLiteral("Btn_PasteRow"))->toolTip(), ctx.text(1215));
    auto* tabs = w.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), ctx.text(1208));
    EXPECT_EQ(tabs->tabText(1), ctx.text(1209));
    // Construction already selects the Read page.
    EXPECT_EQ(w.currentTable(), 0);
    EXPECT_EQ(w.grid(0)->objectName(), QStringLiteral("ACG_SNMP_Read"));

    w.FormShow();
    // Both grids offer 256 rows. Every row, even the last, starts enabled, so the numbers run from
    // 1 to 256, and each Position list has 1438 entries.
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(w.model(t)->rowCount(), 256);
        EXPECT_EQ(w.table(t).cell(256, 1), "Y");
        EXPECT_EQ(number(w, t, 1), QStringLiteral("1"));
        EXPECT_EQ(number(w, t, 256), QStringLiteral("256"));
        EXPECT_EQ(w.model(t)->itemsAt(1, t == 0 ? rd::Position : wr::Position).size(), 1438);
    }
    const RuleGridModel* m = w.model(0);
    EXPECT_EQ(m->columnCount(), 15);
    EXPECT_EQ(w.model(1)->columnCount(), 10);
    EXPECT_EQ(m->headerData(rd::Conversion, Qt::Horizontal, Qt::DisplayRole).toString(),
              ctx.text(1281));
    EXPECT_EQ(m->headerData(rd::Conversion, Qt::Horizontal, Qt::ToolTipRole).toString(),
              ctx.text(1283));
    EXPECT_EQ(m->headerData(rd::Mnemonic, Qt::Horizontal, Qt::ToolTipRole).toString(),
              ctx.text(1251));
    EXPECT_EQ(w.model(1)->headerData(wr::Mnemonic, Qt::Horizontal, Qt::ToolTipRole).toString(),
              ctx.text(1259));
    EXPECT_EQ(m->editorAt(1, rd::CommunityName), common::EditorKind::Combo);
    // The Conversion column offers six choices.
    EXPECT_EQ(m->itemsAt(1, rd::Conversion).size(), 6);

    // Rows that are enabled but otherwise empty are not written, yet both section elements are
    // still created.
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(file(), doc));
    const pugi::xml_node root = common::documentRoot(doc);
    EXPECT_STREQ(root.name(), "SNMP_Trap");
    EXPECT_FALSE(root.child("SNMP_Trap_Read").first_child());
    EXPECT_FALSE(root.child("SNMP_Trap_Write").first_child());
    EXPECT_TRUE(root.child("SNMP_Trap_Write"));
}

TEST_F(SnmpFixture, NumberingChecksAndRowOperations) {
    // Row 2 is disabled, lacks most attributes and has a community name with a space. Row 3 has no
    // Enable. The Description "speed" appears in both grids.
    write(
        "<SNMP_Trap><SNMP_Trap_Read>"
        "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" Position=\"0\" Bit=\"0\" "
        "NumBits=\"8\" Description=\"speed\" IP_Address=\"10.0.0.1\"/>"
        "<row Enable=\"N\" Community_Name=\"bad name\"/>"
        "<row Community_Name=\"public\" Type=\"String\" Position=\"1\" Bit=\"0\" NumBits=\"4\" "
        "Description=\"label\" IP_Address=\"10.0.0.1\"/>"
        "</SNMP_Trap_Read><SNMP_Trap_Write>"
        "<row Enable=\"Y\" Community_Name=\"private\" Type=\"Int\" Position=\"9\" Bit=\"0\" "
        "NumBits=\"8\" Description=\"speed\"/>"
        "</SNMP_Trap_Write></SNMP_Trap>");
    TFSNMP_Trap_Access w(ctx);
    w.FormShow();
    // A missing Enable loads as "Y", a missing OnChange as "N" and a missing Conversion as "None".
    EXPECT_EQ(w.table(0).cell(3, rd::Enable), "Y");  // read default
    EXPECT_EQ(w.table(0).cell(2, rd::OnChange), "N");
    EXPECT_EQ(w.table(0).cell(2, rd::Conversion), "None");
    EXPECT_EQ(number(w, 0, 1), QStringLiteral("1"));
    // Rows 1 and 3 are enabled and row 2 is not, so the numbers are 1, empty and 2.
    EXPECT_EQ(number(w, 0, 2), QString());  // disabled: no number
    EXPECT_EQ(number(w, 0, 3), QStringLiteral("2"));

    // A click on an Enable cell renumbers that grid.
    RuleGridModel* m = w.model(0);
    // Unchecking row 1 through CheckStateRole renumbers at once: row 3 becomes 1. It is checked
    // again afterwards so that later numbers match the file.
    m->setData(m->cellIndex(1, rd::Enable), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(number(w, 0, 1), QString());
    EXPECT_EQ(number(w, 0, 3), QStringLiteral("1"));
    m->setData(m->cellIndex(1, rd::Enable), Qt::Checked, Qt::CheckStateRole);

    // The same description in both grids: refused with 1280 and nothing written.
    w.Btn_OKClick();
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1280));
    EXPECT_NE(w.result(), QDialog::Accepted);
    // The file still contains "bad name", so the refused save wrote nothing.
    EXPECT_NE(common::readWholeFile(file())->find("bad name"), std::string::npos);

    // The failure points at the second of the two descriptions, on its page.
    EXPECT_EQ(w.currentTable(), 1);
    EXPECT_EQ(w.grid(1)->currentGridRow(), 1);
    EXPECT_EQ(w.grid(1)->currentGridColumn(), wr::Description);

    // One copy flag per page: a row copied on Read cannot be pasted on Write.
    w.setCurrentTable(0);
    w.grid(0)->setCurrentCell(1, 1);
    w.Btn_CopyRowClick();
    w.setCurrentTable(1);
    w.grid(1)->setCurrentCell(2, 1);
    w.Btn_PasteRowClick();
    // Pasting on Write with only Read's copy flag set is refused with text 1102.
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1102));
    EXPECT_EQ(w.table(1).cell(2, wr::CommunityName), "");

    // Delete Row asks with the grid row number and renumbers after the move.
    w.setCurrentTable(0);
    // Row 2 is the disabled row. Once it is deleted, "label" moves up and keeps number 2, because
    // rows 1 and 2 are now both enabled.
    w.grid(0)->setCurrentCell(2, 3);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.Btn_DelRowClick();
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1275) + QStringLiteral("2"));
    EXPECT_EQ(w.table(0).cell(2, rd::Description), "label");
    EXPECT_EQ(number(w, 0, 2), QStringLiteral("2"));

    // Renaming the Write description removes the duplicate. NumBits 17 is then refused as "Error
    // row 2" with text 1267, and 16 is accepted.
    w.table(1).setCell(1, wr::Description, "setpoint");
    w.table(0).setCell(2, rd::NumBits, "17");
    w.Btn_OKClick();
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Error row 2") + ctx.text(1267));
    w.table(0).setCell(2, rd::NumBits, "16");
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(file(), doc));
    const pugi::xml_node read = common::documentRoot(doc).child("SNMP_Trap_Read");
    EXPECT_STREQ(read.last_child().attribute("Description").value(), "label");
    EXPECT_STREQ(read.last_child().attribute("On_Timer").value(), "N");
    // Exactly two Read rows are saved: the disabled row is gone, and On_Timer is written as "N"
    // although the file had none.
    EXPECT_EQ(read.first_child().next_sibling(), read.last_child());
}

TEST_F(SnmpFixture, BadFileStopsTheLoadAndSurplusRowsAreReported) {
    write("<SNMP_Trap>\n<SNMP_Trap_Read>\n</SNMP_Trap>");
    TFSNMP_Trap_Access w(ctx);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("SNMP_Trap.xml, line 3")))
        << MessageBox::lastText().toStdString();
    EXPECT_FALSE(w.isVisible());

    std::string rows;
    // 257 rows go into a 256-row grid, one row too many. The same window reloads through FormShow
    // and reports this in a single message containing "1 row".
    for (int i = 0; i < 257; ++i)
        rows += "<row Community_Name=\"c\"/>";
    write("<SNMP_Trap><SNMP_Trap_Write>" + rows + "</SNMP_Trap_Write></SNMP_Trap>");
    MessageBox::clearShown();
    w.FormShow();
    QApplication::processEvents();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("1 row")));
}

// The screenshot sample passes the window's check; the picture is saved for a look by eye.
TEST_F(SnmpFixture, SampleAndPicture) {
    writeSampleSnmpTrap(ctx);
    // The core check returns nothing when the file has no problem.
    EXPECT_FALSE(tables::checkSnmpTrapFile(common::XmlFile::read(file()), ctx.texts));
    TFSNMP_Trap_Access w(ctx);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.table(0).cell(2, rd::Description), "temperature");
    EXPECT_EQ(number(w, 0, 4), QStringLiteral("3"));
    // Pictures go to QUILLON_PICTURES, or /tmp when it is unset.
    const QString out = qEnvironmentVariable("QUILLON_PICTURES", QStringLiteral("/tmp"));
    EXPECT_TRUE(w.grab().save(out + QStringLiteral("/TFSNMP_Trap_Access.png")));

    // The Community Name is an editable combo of at most 15 characters.
    RuleGridView* grid = w.grid(0);
    grid->setCurrentCell(5, rd::CommunityName);
    // Opening the editor on row 5 of the Community Name column creates the "CellCombo" child.
    // Escape closes it again without committing.
    grid->edit(grid->currentIndex());
    auto* box = grid->findChild<QComboBox*>(QStringLiteral("CellCombo"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->lineEdit()->maxLength(), 15);
    QTest::keyClick(box, Qt::Key_Escape);
    QApplication::processEvents();

    // Switching to the Write page before the second picture.
    w.setCurrentTable(1);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(out + QStringLiteral("/TFSNMP_Trap_Access_write.png")));
    w.hide();
}

}  // namespace
}  // namespace quillon::gui
