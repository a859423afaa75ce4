/*
 * Tests the shared grid tools through the SDO server and CAN receive windows: copying blocks of
 * cells between tables, pasting spreadsheet text, value checks on check-box and list columns, undo
 * and redo, CSV export and the import preview, keyboard shortcuts, and row buttons on several
 * selected rows. The fixture makes CsvImportPreview answer yes on its own during each test and
 * clears that answer afterwards. writeCanFile saves a three-row CAN receive file for the windows
 * to load. Each refused paste checked here leaves the table exactly as it was.
 */
#include <gtest/gtest.h>

#include "table_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTest>
#include <filesystem>

#include "core/common/table_csv.h"
#include "core/common/xml_file.h"
#include "core/tables/can_frames.h"
#include "core/tables/canopen_tables.h"
#include "gui/tables/UReceiveCAN.h"
#include "gui/tables/USet_SDO_Server_Access.h"
#include "gui/widgets/csv_import_preview.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "gui/widgets/rule_table_history.h"
#include "gui/widgets/rule_table_tools.h"

namespace quillon::gui {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct TableToolsFixture : TableWindowFixture {
    void SetUp() override {
        TableWindowFixture::SetUp();
        // With the preview answering by itself, importCsv goes ahead without a visible dialog.
        CsvImportPreview::setTestAnswer(true);
    }
    void TearDown() override {
        // The answer is reset before the base TearDown, so no later test inherits it.
        CsvImportPreview::setTestAnswer(std::nullopt);
        TableWindowFixture::TearDown();
    }
    // Selects the block with the current cell at its top left.
    static void select(RuleTableWindow& w, int t, int top, int left, int bottom, int right) {
        RuleGridView* g = w.grid(t);
        g->setCurrentCell(top, left);
        g->selectionModel()->select(
            QItemSelection(w.model(t)->cellIndex(top, left), w.model(t)->cellIndex(bottom, right)),
            QItemSelectionModel::ClearAndSelect);
    }
    static std::string bytesOf(const std::filesystem::path& p) {
        auto r = common::readWholeFile(p);
        // A file that cannot be read compares as an empty string.
        return r ? *r : std::string();
    }
};

void writeCanFile(const std::filesystem::path& path) {
    // Row 1's mnemonic keeps its leading zeros. Row 2 is disabled, uses the "$" form of a COB-ID,
    // and its mnemonic has spaces, a semicolon and quotes to test CSV quoting. Row 3 carries a
    // non-ASCII mnemonic.
    common::RuleTable t(tables::canReceiveSchema());
    t.setRowCells(1, {"Y", "0x181", tables::kCanType11, "2", "500", "0", "1", "", "", "", "", "",
                      "", "007 Drive"});
    t.setRowCells(2, {"N", "$182", tables::kCanType29, "1", "0", "None", "", "", "", "", "", "", "",
                      " a;b \"c\" "});
    t.setRowCells(3, {"Y", "0x183", tables::kCanType11, "1", "10", "5", "", "", "", "", "", "", "",
                      "Zürich"});
    // saveRuleFile returns nothing on success, so ASSERT_FALSE stops the test if the file could
    // not be saved.
    ASSERT_FALSE(common::saveRuleFile(path, tables::canReceiveFile(), {&t}));
}

TEST_F(TableToolsFixture, BlocksMoveBetweenTablesAndComeFromSpreadsheets) {
    using namespace tables;
    common::RuleTable read(sdoServerReadSchema()), write(sdoServerWriteSchema());
    read.setRowCells(1, {"0x2000", "1", "2", "100", "101", "", "", "Line speed"});
    read.setRowCells(2, {"0x2001", "0", "1", "106", "", "", "", " x\ty "});
    ASSERT_FALSE(common::saveRuleFile(ctx.state.filePath(project::StepFile::SDO_Server_CANopen),
                                      sdoServerFile(), {&read, &write}));
    TFSet_SDO_Server_Access w(ctx);
    w.FormShow();
    RuleTableTools* tools = w.tools();
    ASSERT_NE(tools, nullptr);

    // Rows 1 and 2, columns 1 to 8, are copied and pasted from row 3 of the write table; the whole
    // rows then compare equal.
    select(w, 0, 1, 1, 2, 8);
    tools->copyCells();
    w.setCurrentTable(1);
    w.grid(1)->setCurrentCell(3, 1);
    ASSERT_TRUE(tools->pasteCells());
    EXPECT_EQ(w.table(1).rowCells(3), w.table(0).rowCells(1));
    EXPECT_EQ(w.table(1).rowCells(4), w.table(0).rowCells(2));

    // What a spreadsheet puts there: CRLF, a quoted cell, leading zeros kept.
    w.grid(1)->setCurrentCell(1, 7);
    // Pasting from column 7: the first line's empty field goes to column 7 and "007" to column 8.
    // The quoted field keeps its CRLF inside one cell, and the trailing tab leaves column 8 of row
    // 2 empty.
    ASSERT_TRUE(tools->pasteText("\t007\r\n\"two\r\nlines\"\t\r\n"));
    EXPECT_EQ(w.table(1).cell(1, 8), "007");
    EXPECT_EQ(w.table(1).cell(2, 7), "two\r\nlines");
    EXPECT_EQ(w.table(1).cell(2, 8), "");

    // Too wide from here: refused, nothing written.
    const auto before = w.table(1).rowCells(1);
    // Column 8 is the last one, so two fields have room for only one column and the whole paste is
    // refused.
    w.grid(1)->setCurrentCell(1, 8);
    EXPECT_FALSE(tools->pasteText("a\tb\n"));
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("The clipboard holds 1 rows and 2 columns; from row 1, column 8 the "
                             "table has room for 500 rows and 1 columns. Nothing was pasted."));
    EXPECT_EQ(w.table(1).rowCells(1), before);
}

TEST_F(TableToolsFixture, CheckBoxAndListCellsTakeOnlyTheirValues) {
    writeCanFile(ctx.state.filePath(project::StepFile::CAN_Rec_Frames));
    TFReceiveCAN w(ctx);
    w.FormShow();
    const auto row = w.table().rowCells(1);
    w.grid()->setCurrentCell(1, tables::rec::Enable);
    EXPECT_FALSE(
        w.tools()->pasteText("N\t0x1\t2.0A (11 bits)\n"
                             "yes\t0x2\t2.0A (11 bits)\n"));
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Row 2, column \"") + ctx.text(1409) +
                                          QStringLiteral("\": \"yes\" is not a value this column "
                                                         "takes. Nothing was pasted."));
    // "29 bits" is not in the Type list, while the full list text "2.0B (29 bits)" is accepted and
    // stored as kCanType29.
    EXPECT_FALSE(w.tools()->pasteText("N\t0x1\t29 bits\n"));
    EXPECT_EQ(w.table().rowCells(1), row);
    EXPECT_TRUE(w.tools()->pasteText("N\t0x1\t2.0B (29 bits)\n"));
    EXPECT_EQ(w.table().cell(1, tables::rec::Type), tables::kCanType29);
}

TEST_F(TableToolsFixture, EveryEditUndoesBackToTheOpenedFile) {
    const auto path = ctx.state.filePath(project::StepFile::CAN_Rec_Frames);
    writeCanFile(path);
    const std::string opened = bytesOf(path);
    // The header names only four columns, and the one data row lands in row 1 as "imported".
    const std::filesystem::path csv = dir / "in.csv";
    write(csv, "COBID,Dim,CAN_Type,Mnemonic\n0x7,1,2.0A (11 bits),imported\n");

    TFReceiveCAN w(ctx);
    w.FormShow();
    RuleGridModel* m = w.model();
    RuleTableHistory& history = w.tools()->history();
    // History starts empty on open: loading the file is not an undo step.
    EXPECT_FALSE(history.canUndo());

    // Each edit of a cell is a step once the event loop runs.
    m->setData(m->cellIndex(1, tables::rec::Mnemonic), QStringLiteral("typed"), Qt::EditRole);
    QCoreApplication::processEvents();
    m->setData(m->cellIndex(2, tables::rec::Enable), Qt::Checked, Qt::CheckStateRole);
    QCoreApplication::processEvents();
    // A paste at row 4, an insert above row 1 and a delete of the selected rows 3 and 4 follow the
    // two cell edits.
    w.grid()->setCurrentCell(4, 2);
    ASSERT_TRUE(w.tools()->pasteText("0x9\t2.0A (11 bits)\t1\n"));
    w.grid()->setCurrentCell(1, 2);
    w.Btn_InsRowClick();
    MessageBox::setNextAnswer(QMessageBox::Yes);
    select(w, 0, 3, 1, 4, 1);
    w.Btn_DelRowClick();
    FileDialog::setNextFileName(qs(csv.string()));
    w.tools()->importCsv();
    ASSERT_TRUE(CsvImportPreview::lastShown().importable)
        << ss(CsvImportPreview::lastShown().problem);
    EXPECT_EQ(w.table().cell(1, tables::rec::Mnemonic), "imported");
    const auto edited = common::tableRows(w.table(), 6);

    int steps = 0;
    while (history.canUndo()) {
        history.undo();
        ++steps;
    }
    // Six steps: two cell edits, the paste, the insert, the delete and the CSV import.
    EXPECT_EQ(steps, 6);
    while (history.canRedo())
        history.redo();
    EXPECT_EQ(common::tableRows(w.table(), 6), edited);
    while (history.canUndo())
        history.undo();
    w.Btn_OKClick();
    ASSERT_EQ(w.result(), QDialog::Accepted) << ss(MessageBox::lastText());
    // Undoing everything and saving gives the opened file back byte for byte.
    EXPECT_EQ(bytesOf(path), opened);
}

TEST_F(TableToolsFixture, CsvThroughTheWindow) {
    const auto path = ctx.state.filePath(project::StepFile::CAN_Rec_Frames);
    writeCanFile(path);
    TFReceiveCAN w(ctx);
    w.FormShow();
    const std::filesystem::path out = dir / "out.csv";
    FileDialog::setNextFileName(qs(out.string()));
    // The exported bytes equal exportTableCsv of the loaded table.
    w.tools()->exportCsv();
    const std::string exported = bytesOf(out);
    EXPECT_EQ(exported, common::exportTableCsv(w.table()));
    // Lines end in CRLF. The mnemonic of row 2 is quoted because of its spaces and quotes, with
    // each inner quote doubled.
    EXPECT_NE(exported.find("\r\nN,$182,2.0B (29 bits),1,0,None,,,,,,,,\" a;b \"\"c\"\" \"\r\n"),
              std::string::npos)
        << exported;

    // A file that cannot be read: the preview shows why and offers no import.
    const std::filesystem::path bad = dir / "bad.csv";
    write(bad, "COBID,Dim\n0x1,\"2\n");
    FileDialog::setNextFileName(qs(bad.string()));
    const auto rows = common::tableRows(w.table(), 4);
    w.tools()->importCsv();
    EXPECT_FALSE(CsvImportPreview::lastShown().importable);
    EXPECT_EQ(CsvImportPreview::lastShown().problem,
              QStringLiteral("bad.csv, line 2: a quoted field is not closed."));
    EXPECT_EQ(common::tableRows(w.table(), 4), rows);

    // Rows the check refuses are shown with the line, and can be imported to be corrected.
    write(bad, "COBID,Dim,CAN_Type\n0x1,1,2.0A (11 bits)\n0x2,9,2.0A (11 bits)\n");
    FileDialog::setNextFileName(qs(bad.string()));
    w.tools()->importCsv();
    EXPECT_TRUE(CsvImportPreview::lastShown().importable);
    EXPECT_TRUE(CsvImportPreview::lastShown().problem.startsWith(
        QStringLiteral("bad.csv, line 3: Error row 2")))
        << ss(CsvImportPreview::lastShown().problem);
    EXPECT_EQ(CsvImportPreview::lastShown().rows.size(), 2u);
    EXPECT_EQ(w.table().cell(2, tables::rec::Dim), "9");
    // The import replaces the table's rows: the old row 3 is empty afterwards.
    EXPECT_EQ(w.table().cell(3, tables::rec::CobID), "");
}

TEST_F(TableToolsFixture, ShortcutsWorkInTheGrid) {
    writeCanFile(ctx.state.filePath(project::StepFile::CAN_Rec_Frames));
    TFReceiveCAN w(ctx);
    w.show();
    w.FormShow();
    // The window must be active, or the key clicks would not reach the grid.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    RuleGridView* g = w.grid();
    select(w, 0, 1, 2, 2, 3);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("0x181\t2.0A (11 bits)\n$182\t2.0B (29 bits)\n"));
    g->setCurrentCell(5, 2);
    // Ctrl+V at row 5, column 2 pastes both rows, so the second lands in row 6. Ctrl+Z removes it
    // and Ctrl+Y puts it back.
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.table().cell(6, tables::rec::CobID), "$182");
    QTest::keyClick(g, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.table().cell(6, tables::rec::CobID), "");
    QTest::keyClick(g, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.table().cell(6, tables::rec::CobID), "$182");
    MessageBox::setNextAnswer(QMessageBox::Yes);  // the pasted rows are dropped
    // Rejecting with unsaved edits asks first. The queued Yes drops the edits and the window
    // closes.
    w.reject();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TableToolsFixture, RowButtonsActOnSeveralSelectedRows) {
    writeCanFile(ctx.state.filePath(project::StepFile::CAN_Rec_Frames));
    TFReceiveCAN w(ctx);
    w.FormShow();
    const auto r2 = w.table().rowCells(2), r3 = w.table().rowCells(3);
    select(w, 0, 2, 1, 3, 4);
    // Copy Row takes whole rows 2 and 3 even though only columns 1 to 4 are selected, and the
    // paste at row 5 fills rows 5 and 6.
    w.Btn_CopyRowClick();
    select(w, 0, 5, 1, 5, 1);
    w.Btn_PasteRowClick();
    EXPECT_EQ(w.table().rowCells(5), r2);
    EXPECT_EQ(w.table().rowCells(6), r3);

    MessageBox::setNextAnswer(QMessageBox::Yes);
    select(w, 0, 1, 1, 2, 1);
    // The question is text 1458 with the range "1 - 2". Once rows 1 and 2 are gone, the old row 3
    // is first, and the copy of row 2 pasted at row 5 sits at row 3.
    w.Btn_DelRowClick();
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1458) + QStringLiteral("1 - 2"));
    EXPECT_EQ(w.table().rowCells(1), r3);
    EXPECT_EQ(w.table().rowCells(3), r2);
}

}  // namespace
}  // namespace quillon::gui
