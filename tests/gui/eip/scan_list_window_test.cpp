#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/common/xml_file.h"
#include "core/eip/eds_connections.h"
#include "gui/eip/UEtherNetIP_Data_Seg.h"
#include "gui/eip/UEtherNetIP_EDS.h"
#include "gui/eip/UEtherNetIP_Master_Access.h"
#include "gui/eip/io_area_view.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "scan_list_fixture.h"

namespace fs = std::filesystem;

namespace quillon::gui {
namespace {

using namespace quillon::eip;

const QString kAdapter = kAdapterEds;

class ScanListWindow : public ScanListFolderTest {
  protected:
    ScanListWindow() : ScanListFolderTest("scanlist_gui_") {}

    // Answers the selection window with connection `n` (0-based) and the editor with OK after
    // `edit` ran on it.
    void answerDialogs(TFEtherNetIP_Master_Access& w, int connection,
                       std::function<void(TFEtherNetIP_Data_Seg&)> edit = {}) {
        w.execDialog = [connection, edit](QDialog& d) {
            if (auto* eds = qobject_cast<TFEtherNEtIP_EDS*>(&d)) {
                eds->FormShow();
                if (eds->grid()->rowCount() == 0)
                    return int(QDialog::Rejected);
                eds->grid()->selectRow(connection);
                return int(QDialog::Accepted);
            }
            auto* ed = qobject_cast<TFEtherNetIP_Data_Seg*>(&d);
            ed->FormShow();
            if (edit)
                edit(*ed);
            return ed->Check_Value() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
};

TEST_F(ScanListWindow, CommitEditingClosesTheInPlaceEditor) {
    // The data segment editor closes any in-place editor before and after it runs; closing
    // through the focus did nothing while the window was inactive (its own dialog just closed),
    // so the editor stayed open over the cell and took what was typed next.
    TFEtherNetIP_Master_Access w(ctx);
    w.FormShow();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    RuleGridView* grid = w.grid();
    const QModelIndex mnemonic = w.model()->cellIndex(1, kColMnemonic);
    grid->setCurrentIndex(mnemonic);
    grid->setFocus();
    grid->edit(mnemonic);
    QWidget* editor = grid->indexWidget(mnemonic);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(grid->hasFocus() || editor->hasFocus());
    qobject_cast<QLineEdit*>(editor)->setText(QStringLiteral("Pump 1"));
    grid->setFocus();  // the grid holds the focus: the old way closed nothing here
    grid->commitEditing();
    EXPECT_EQ(grid->indexWidget(mnemonic), nullptr);
    EXPECT_EQ(w.scanList().cell(1, kColMnemonic), "Pump 1");
    MessageBox::setNextAnswer(QMessageBox::Yes);  // the edit is dropped
    w.reject();
}

// N, Enable and IP Address stay in view while the grid scrolls sideways, and are edited where
// they are shown; the window is no wider than its screen (the grid takes what is left).
TEST_F(ScanListWindow, FirstColumnsStayInViewAndTheWindowFitsTheScreen) {
    TFEtherNetIP_Master_Access w(ctx);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_LE(w.frameGeometry().width(), w.screen()->availableGeometry().width());
    RuleGridView* g = w.grid();
    auto* frozen = g->findChild<QTableView*>(QStringLiteral("FrozenColumn"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->width(),
              g->columnWidth(0) + g->columnWidth(kColEnable) + g->columnWidth(kColIpAddress));
    EXPECT_FALSE(frozen->isColumnHidden(kColIpAddress));
    EXPECT_TRUE(frozen->isColumnHidden(kColIpAddress + 1));

    QScrollBar* sideways = g->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    sideways->setValue(sideways->maximum());
    const QModelIndex next = w.model()->cellIndex(1, kColIpAddress + 1);
    static_cast<QAbstractItemView*>(g)->scrollTo(next);
    EXPECT_GE(g->visualRect(next).left(), g->frozenWidth());

    const QModelIndex ip = w.model()->cellIndex(1, kColIpAddress);
    g->setCurrentIndex(ip);
    g->edit(ip);
    EXPECT_NE(frozen->indexWidget(ip), nullptr);
    g->commitEditing();
    EXPECT_EQ(frozen->indexWidget(ip), nullptr);
    w.reject();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ScanListWindow, ImportEditSaveAndReload) {
    TFEtherNetIP_Master_Access w(ctx);
    w.FormShow();
    EXPECT_EQ(w.model()->columnCount(), 20);
    EXPECT_EQ(w.scanList().cell(1, kColEnable), "Y");
    answerDialogs(w, 0, [](TFEtherNetIP_Data_Seg& ed) {
        // Delay 500, Gain "2,5" (either separator), Mode "Auto" from its list.
        ed.grid()->item(0, 4)->setText(QStringLiteral("500"));
        ed.grid()->item(1, 4)->setText(QStringLiteral("2,5"));
        ed.grid()->item(2, 4)->setText(QStringLiteral("Auto"));
        EXPECT_EQ(ed.grid()->item(2, 9)->text(), QStringLiteral("2"));
        EXPECT_FALSE(ed.grid()->item(3, 4)->flags() & Qt::ItemIsEditable);  // padding
    });

    FileDialog::setNextFileName(kAdapter);
    w.Btn_Import_EDSClick();
    ASSERT_TRUE(w.scanList().targetConf(1));
    EXPECT_EQ(w.scanList().cell(1, kColDataSegment), "0x2C,0x01,0x00,0x00,0x80,0x3F,0x01,0x00");
    FileDialog::setNextFileName(kAdapter);
    w.Btn_Import_EDSClick();
    EXPECT_TRUE(w.scanList().targetConf(2));

    w.scanList().setCell(1, kColIpAddress, "10.0.0.2");
    w.scanList().setCell(2, kColIpAddress, "10.0.0.3");
    const std::vector<std::string> row2Before = w.scanList().rowCells(2);
    w.grid()->setCurrentCell(1, 1);
    emit w.grid()->cellDoubleClicked(1, kColDataSegment);
    EXPECT_EQ(w.scanList().cell(1, kColDataSegment), "0xF4,0x01,0x00,0x00,0x20,0x40,0x02,0x00");
    EXPECT_EQ(w.scanList().targetConf(1)->ListParamObject[1].ValueReal, 2.5);
    EXPECT_EQ(w.scanList().rowCells(2), row2Before);

    // Rows 1 to 3 filled for the picture: row 3 overlaps row 1 in the input area.
    w.scanList().setCell(1, kColStartInput, "0");
    w.scanList().setCell(1, kColNumInput, "8");
    w.model()->refresh();
    EXPECT_EQ(w.ioAreaView()->areas().input.ranges.size(), 1u);

    // OK: the check fails on the empty Start Output of row 1; nothing is written.
    w.Btn_OKClick();
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Error row 1!! Start Output must be major or equal to 0"));
    EXPECT_FALSE(fs::exists(ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules)));
    for (int r : {1, 2}) {
        w.scanList().setCell(r, kColStartInput, "0");
        w.scanList().setCell(r, kColNumInput, "8");
        w.scanList().setCell(r, kColStartOutput, "0");
        w.scanList().setCell(r, kColNumOutput, "2");
        w.scanList().setCell(r, kColTimePoll, "100");
    }
    w.Btn_OKClick();
    ASSERT_TRUE(fs::exists(ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules)));
    EXPECT_FALSE(w.scanList().targetConf(1));  // discarded after the write
    const std::string saved =
        common::readWholeFile(ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules))
            .value();

    // Reopened, the window shows the same rows and configurations, and saving again writes
    // the same file.
    TFEtherNetIP_Master_Access again(ctx);
    again.FormShow();
    ASSERT_TRUE(again.scanList().targetConf(1));
    EXPECT_EQ(again.scanList().targetConf(1)->ListParamObject[2].Value, 2);
    EXPECT_EQ(scanListToString(again.scanList()), saved);
    EXPECT_TRUE(again.ioAreaView()->areas().input.ranges.at(0).overlapsWith == std::vector<int>{2});
}

TEST_F(ScanListWindow, SlotsFollowRowOperations) {
    TFEtherNetIP_Master_Access w(ctx);
    w.FormShow();
    ScanList& t = w.scanList();
    for (int r = 1; r <= 3; ++r) {
        t.setCell(r, kColIpAddress, "10.0.0." + std::to_string(r));
        TTargetConfig c;
        c.Format = "Assem" + std::to_string(r);
        t.targetConf(r) = c;
    }
    t.targetConf(10) = TTargetConfig{};
    w.model()->refresh();

    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.grid()->setCurrentCell(1, 2);
    w.Btn_DelRowClick();
    EXPECT_EQ(t.cell(1, kColIpAddress), "10.0.0.2");
    EXPECT_EQ(t.targetConf(1)->Format, "Assem2");
    EXPECT_EQ(t.targetConf(2)->Format, "Assem3");
    EXPECT_TRUE(t.targetConf(9));  // the former row 10 moved up
    EXPECT_FALSE(t.targetConf(10));

    w.grid()->setCurrentCell(2, 2);
    w.Btn_InsRowClick();
    EXPECT_FALSE(t.targetConf(2));
    EXPECT_EQ(t.targetConf(3)->Format, "Assem3");
    EXPECT_EQ(t.cell(2, kColEnable), "Y");

    // Paste copies the cells; the row keeps its own configuration.
    w.grid()->setCurrentCell(1, 2);
    w.Btn_CopyRowClick();
    w.grid()->setCurrentCell(3, 2);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.Btn_PasteRowClick();
    EXPECT_EQ(t.cell(3, kColIpAddress), "10.0.0.2");
    EXPECT_EQ(t.targetConf(3)->Format, "Assem3");

    // A double click on a Data Segment without configuration opens nothing.
    bool opened = false;
    w.execDialog = [&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    };
    emit w.grid()->cellDoubleClicked(2, kColDataSegment);
    EXPECT_FALSE(opened);
}

TEST_F(ScanListWindow, DecodingErrorAndNoConnection) {
    TFEtherNetIP_Master_Access w(ctx);
    w.FormShow();
    answerDialogs(w, 2);  // the connection whose assembly names a missing parameter
    FileDialog::setNextFileName(kAdapter);
    w.Btn_Import_EDSClick();
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("Param9")));
    EXPECT_EQ(w.scanList().cell(1, kColConnPointOT), "151");
    EXPECT_FALSE(w.scanList().targetConf(1));

    // No free row: nothing changes and the user is told.
    for (int r = 1; r <= kScanListRows; ++r)
        w.scanList().setCell(r, kColInstanceTO, "1");
    const std::vector<std::string> row5 = w.scanList().rowCells(5);
    FileDialog::setNextFileName(kAdapter);
    w.Btn_Import_EDSClick();
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("No free row")));
    EXPECT_EQ(w.scanList().rowCells(5), row5);
    ctx.texts.set(2427, "Keine freie Zeile");  // as a language file sets it
    FileDialog::setNextFileName(kAdapter);
    w.Btn_Import_EDSClick();
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Keine freie Zeile"));

    // The selection window closes as cancelled, with text 2315, when nothing decodes.
    TFEtherNEtIP_EDS eds(ctx);
    eds.EDS_FileName = QString::fromStdString((m_dir / "missing.eds").string());
    eds.FormShow();
    EXPECT_TRUE(eds.closeTimer()->isActive());
    QTest::qWait(50);
    EXPECT_TRUE(
        MessageBox::lastText().startsWith(QStringLiteral("Error!! No Valid Connection found")));
    EXPECT_EQ(eds.result(), QDialog::Rejected);
}

TEST_F(ScanListWindow, SelectionGrid) {
    TFEtherNEtIP_EDS eds(ctx);
    eds.EDS_FileName = kAdapter;
    eds.FormShow();
    ASSERT_EQ(eds.grid()->rowCount(), 3);
    EXPECT_EQ(eds.grid()->columnCount(), 12);
    EXPECT_EQ(eds.grid()->item(1, 0)->text(), QStringLiteral("Connection2"));
    EXPECT_EQ(eds.grid()->item(1, 8)->text(), QStringLiteral("100"));
    EXPECT_EQ(eds.grid()->item(0, 10)->text(), QStringLiteral("Default"));
    EXPECT_EQ(eds.selectedConnection()->ConnIndex, 1);
    EXPECT_FALSE(eds.closeTimer()->isActive());
}

TEST_F(ScanListWindow, EditorRefusesOutOfRange) {
    TFEtherNetIP_Data_Seg ed(ctx);
    ed.numberFormat = {".", ","};
    TTC_ParamObj p;
    p.DataType = 199;
    p.DataSizeByte = 2;
    p.Max = 255;
    TTC_ParamObj r;
    r.DataType = kDataTypeReal;
    r.MinReal = 0;
    r.MaxReal = 1234.5;
    ed.TC.ListParamObject = {p, r};
    ed.FormShow();
    EXPECT_EQ(ed.grid()->item(0, 4)->background().color(), TFEtherNetIP_Data_Seg::kValueColour);
    ed.grid()->item(1, 4)->setText(QStringLiteral("2000"));
    EXPECT_FALSE(ed.Check_Value());
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Param Number 2. The Value must be between 0.00 and 1,234.50"));
    EXPECT_EQ(ed.TC.ListParamObject[1].ValueReal, 0.0);

    // No parameters: one empty read-only row.
    ed.TC = TTargetConfig{};
    ed.FormShow();
    EXPECT_EQ(ed.grid()->rowCount(), 1);
    EXPECT_FALSE(ed.grid()->item(0, 4)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(ed.Check_Value());
}

}  // namespace
}  // namespace quillon::gui

namespace quillon::gui {
namespace {

// The enum drop-down: only the descriptions, no typing; a choice sets Value and column 8.
TEST(DataSegEditorWindow, EnumDropDown) {
    AppContext ctx;
    TFEtherNetIP_Data_Seg ed(ctx);
    eip::TTC_ParamObj e;
    e.DataType = 198;
    e.DataSizeByte = 1;
    e.Default = 7;
    e.Enum = true;
    e.ListEnum = {{0, "Off"}, {5, "On"}};
    e.EnumString = {"Off", "On"};
    ed.TC.ListParamObject = {e};
    ed.show();
    EXPECT_EQ(ed.grid()->item(0, 4)->text(), QStringLiteral("Off"));
    ed.grid()->editItem(ed.grid()->item(0, 4));
    auto* combo = ed.grid()->findChild<QComboBox*>(QStringLiteral("CB_Enum"));
    ASSERT_TRUE(combo);
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(ed.grid()->item(0, 4)->text(), QStringLiteral("On"));
    EXPECT_EQ(ed.grid()->item(0, 9)->text(), QStringLiteral("5"));
    EXPECT_EQ(ed.TC.ListParamObject[0].Value, 5);
    EXPECT_TRUE(ed.Check_Value());
    ed.hide();
}

// The words of the area picture come from the text table, read when shown.
TEST(IoAreaPicture, WordsFromTheTextTable) {
    text::TextTable texts;
    IoAreaView view(texts);
    view.resize(400, view.sizeHint().height());
    eip::IoAreas areas;
    areas.input.size = 100;
    areas.input.ranges = {{1, 0, 100, false, {2}}, {2, 90, 20, true, {1}}};
    view.setAreas(areas);
    auto tipAt = [&](qreal x) { return view.toolTipAt(QPointF(x, 12)); };
    EXPECT_EQ(tipAt(60), QStringLiteral("Row 1: Input bytes 0 to 99, overlaps row 2"));
    EXPECT_EQ(tipAt(view.width() - 90),
              QStringLiteral("Row 1: Input bytes 0 to 99, overlaps row 2\n"
                             "Row 2: Input bytes 90 to 109, overlaps row 1, "
                             "runs past the last byte (99)"));
    EXPECT_EQ(view.toolTipAt(QPointF(60, 34)),
              QStringLiteral("Output area: 0 of 1438 bytes given to rows"));

    texts.set(2429, "Eingang");
    texts.set(2430, "Ausgang");
    texts.set(2431, "Zeile %1: %2 Bytes %3 bis %4");
    texts.set(2432, ", \u00fcberlappt Zeile %1");
    texts.set(2433, ", \u00fcber das letzte Byte (%1) hinaus");
    texts.set(2434, "Bereich %1: %2 von %3 Bytes vergeben");
    EXPECT_EQ(tipAt(view.width() - 90),
              QString::fromUtf8("Zeile 1: Eingang Bytes 0 bis 99, \u00fcberlappt Zeile 2\n"
                                "Zeile 2: Eingang Bytes 90 bis 109, \u00fcberlappt Zeile 1, "
                                "\u00fcber das letzte Byte (99) hinaus"));
    EXPECT_EQ(view.toolTipAt(QPointF(60, 34)),
              QStringLiteral("Bereich Ausgang: 0 von 1438 Bytes vergeben"));
}

}  // namespace
}  // namespace quillon::gui
