/*
 * Tests RuleTableWindow, the dialog that edits rule tables in a grid, using a small test schema:
 * four rows with an enable check, a key text column, a drop-down and a note. rulesFile and
 * twoTableFile describe files holding one or two such tables. Each file is checked by
 * checkEveryKey, which stops at the first enabled row whose key is outside 1..99 and records which
 * table failed, so the window can move to that cell. WindowFixture builds a one-table window over
 * a temporary folder named after the test. Tests drive the window through its buttons, model and
 * grid, then read the table, the file written and MessageBox's record of shown texts, presetting
 * its next answer wherever a question is expected.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/common/number_text.h"
#include "core/common/xml_file.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "gui/widgets/rule_table_window.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

// Enable, Key (max 6 characters), Kind (drop-down), Note; four rows; the key must be 1..99.
const common::TableSchema& schema() {
    // Built once on first call; fileSchema and twoTableFile refer to or copy this one object.
    static const common::TableSchema s = [] {
        common::TableSchema t;
        t.gridName = "ACG_Test";
        t.numberHeaderText = 1408;
        t.rowCount = 4;
        // Grid columns count from 1; column 0 holds the row number, as GridBehaviour checks.
        t.keyColumn = 2;
        t.enableColumn = 1;
        t.columns = {
            common::checkColumn("Enable", 1409, 1429, 50, "Y"),
            common::textColumn("Key", 1410, 1430, 60, "", 6),
            common::listColumn(common::EditorKind::DropDown, "Kind", 1411, 1431, 80, {"A", "B"}),
            common::textColumn("Note", 1422, -1, 60)};
        return t;
    }();
    return s;
}

const common::FileSchema& fileSchema() {
    // The version text ends up as a comment after the root element of the written file.
    static const common::FileSchema f{"Test_Rules", "SW_VERSION = 1.000", {&schema()}};
    return f;
}

common::Status checkKeys(const common::RuleTable& t, const text::TextTable& texts) {
    // Only rows 1..usedRowCount are checked, and disabled rows are skipped, so an unchecked row
    // may keep the key 100.
    for (int r = 1; r <= t.usedRowCount(); ++r) {
        if (!t.isRowEnabled(r))
            continue;
        // A key that is not a number becomes -1, so empty or textual keys fail just like
        // out-of-range ones.
        const int v = common::numberOr(t.cell(r, 2), -1);
        if (v < 1 || v > 99)
            return common::cellError(
                t, r, 2, common::rowErrorMessage(texts, 1444, r, "!! Key must be 1..99"));
    }
    return std::nullopt;
}

// checkKeys on each table in order: the first failure, its table counted.
common::Status checkEveryKey(const std::vector<const common::RuleTable*>& tables,
                             const text::TextTable& texts) {
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (common::Status failed = checkKeys(*tables[i], texts)) {
            // The index of the failing table goes into the status; a failure in "Write" gives 1,
            // the tab the window then shows.
            failed->table = static_cast<int>(i);
            return failed;
        }
    return std::nullopt;
}

// The descriptor of a one-table test file, "rules.xml" in the configuration folder.
const registry::ProjectFileEntry& rulesFile() {
    static const registry::ProjectFileEntry e = [] {
        registry::ProjectFileEntry f{};
        f.fileName = "rules.xml";
        // A function pointer to fileSchema, not the schema itself.
        f.schema = &fileSchema;
        f.checkTables = &checkEveryKey;
        return f;
    }();
    return e;
}

// A file "two.xml" of two tables, "Read" and "Write" (`ReadRows`/`WriteRows` rows; 0: the
// schema's own count), checked by checkEveryKey, and a window setup with a tab for each.
template <int ReadRows, int WriteRows>
const registry::ProjectFileEntry& twoTableFile() {
    // Each ReadRows/WriteRows pair is its own instantiation with its own statics; 0 keeps the four
    // rows of schema().
    static const common::TableSchema read = [] {
        common::TableSchema t = schema();
        t.sectionName = "Read";
        if (ReadRows)
            t.rowCount = ReadRows;
        return t;
    }();
    static const common::TableSchema write = [] {
        common::TableSchema t = schema();
        // Write gets its own grid name; Read keeps ACG_Test.
        t.gridName = "ACG_Write";
        t.sectionName = "Write";
        if (WriteRows)
            t.rowCount = WriteRows;
        return t;
    }();
    static const registry::ProjectFileEntry e = [] {
        registry::ProjectFileEntry f{};
        f.fileName = "two.xml";
        // A lambda without captures converts to a function pointer; it can still name read and
        // write because they are static locals, which need no capture.
        f.schema = []() -> const common::FileSchema& {
            static const common::FileSchema file{
                "Two_Tables", "SW_VERSION = 1.002", {&read, &write}};
            return file;
        };
        f.checkTables = &checkEveryKey;
        return f;
    }();
    return e;
}

RuleTableWindowSetup twoTableSetup(const registry::ProjectFileEntry& file) {
    RuleTableWindowSetup setup;
    setup.className = QStringLiteral("TFTabs");
    setup.file = &file;
    // One entry per tab; the last member names the tab widget, e.g. TS_Write, which a test looks
    // up.
    setup.tables = {{1458, 1409, QStringLiteral("TS_Read")},
                    {1458, 1410, QStringLiteral("TS_Write")}};
    return setup;
}

struct WindowFixture : ::testing::Test {
    fs::path dir;
    AppContext ctx;
    std::unique_ptr<RuleTableWindow> w;

    void SetUp() override {
        // A folder per test name, so tests never share files.
        dir = fs::temp_directory_path() /
              (std::string("quillon_rtw_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ctx.state.Dir_Project = dir;
        MessageBox::clearShown();
        RuleTableWindowSetup setup;
        setup.className = QStringLiteral("TFTest");
        setup.clientSize = {600, 300};
        setup.captionText = 1400;
        setup.descText = 1401;
        setup.buttons = {1402, 1403, 1404, 1405, 1406, 1407, 1423, 1424, 1425, 1426, 1427, 1428};
        setup.file = &rulesFile();
        setup.tables = {{1458, -1, {}}};
        // The window is made before any file is written; tests write first and then call FormShow,
        // which loads the file.
        w = std::make_unique<RuleTableWindow>(ctx, setup);
    }
    void TearDown() override {
        // The window goes before the folder is removed.
        w.reset();
        MessageBox::clearShown();
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / "rules.xml"; }
    void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
    void click(const char* name) { w->button(QString::fromLatin1(name))->click(); }
    void edit(int row, int col, const QString& text) {
        // ASSERT in a helper returns from the helper only; the test keeps running but is marked
        // failed.
        ASSERT_TRUE(w->model()->setData(w->model()->cellIndex(row, col), text, Qt::EditRole));
    }
};

TEST_F(WindowFixture, OkWritesTheEditsAndAFailingCheckWritesNothing) {
    w->FormShow();
    edit(1, 2, QStringLiteral("5"));
    edit(1, 3, QStringLiteral("B"));
    edit(2, 2, QStringLiteral("100"));
    // Unchecking through CheckStateRole stores "N" in the enable cell.
    w->model()->setData(w->model()->cellIndex(2, 1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(w->table().cell(2, 1), "N");  // disabled: not checked
    edit(3, 2, QStringLiteral("0"));

    click("Btn_OK");
    // Row 2 is disabled, so its 100 passes; row 3's 0 is the first failure, and nothing is
    // written.
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1444) + QStringLiteral("3!! Key must be 1..99"));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_NE(w->result(), QDialog::Accepted);

    edit(3, 2, QStringLiteral("7"));
    click("Btn_OK");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    auto text = common::readWholeFile(file());
    ASSERT_TRUE(text);
    // Empty row 4 is not written; the version follows the root element as a comment.
    EXPECT_EQ(*text,
              "<Test_Rules>\n"
              "\t<row Enable=\"Y\" Key=\"5\" Kind=\"B\" Note=\"\" />\n"
              "\t<row Enable=\"N\" Key=\"100\" Kind=\"\" Note=\"\" />\n"
              "\t<row Enable=\"Y\" Key=\"7\" Kind=\"\" Note=\"\" />\n"
              "</Test_Rules>\n<!--SW_VERSION = 1.000-->\n");

    // The next showing reloads the file; Cancel leaves it as it is.
    w->FormShow();
    // FormShow reloads from the file, so the saved 7 is back.
    EXPECT_EQ(w->table().cell(3, 2), "7");
    edit(3, 2, QStringLiteral("8"));
    click("Btn_Cancel");
    EXPECT_EQ(w->result(), QDialog::Rejected);
    w->FormShow();
    EXPECT_EQ(w->table().cell(3, 2), "7");
}

// Cancel, Escape and the close box ask before edits OK has not saved are dropped; a window
// closed as it was loaded asks nothing.
TEST_F(WindowFixture, UnsavedEditsAreDiscardedOnlyAfterAQuestion) {
    const QString question = ctx.text(1632);
    w->show();
    // Nothing was edited, so Cancel closes without a question.
    click("Btn_Cancel");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Cancel", [&] { click("Btn_Cancel"); }},
        {"Escape", [&] { QTest::keyClick(w.get(), Qt::Key_Escape); }},
        {"close box", [&] { w->close(); }},
    };
    for (const Case& c : cases) {
        w->show();
        edit(1, 2, QStringLiteral("5"));
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::No);  // back to the window, edits kept
        c.close();
        // Exactly one question per attempt, with text 1632.
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{question}) << c.how;
        EXPECT_TRUE(w->isVisible()) << c.how;
        EXPECT_EQ(w->table().cell(1, 2), "5") << c.how;
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Yes drops the edit and closes as Rejected; the file was never written.
        c.close();
        EXPECT_FALSE(w->isVisible()) << c.how;
        EXPECT_EQ(w->result(), QDialog::Rejected) << c.how;
        EXPECT_FALSE(fs::exists(file())) << c.how;
    }
    // An edit undone by hand is no change.
    w->show();
    edit(1, 2, QStringLiteral("5"));
    // Setting the cell back to its loaded value leaves nothing changed, so no question follows.
    edit(1, 2, QString());
    MessageBox::clearShown();
    click("Btn_Cancel");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

// After the error box of a failed check, the failing cell is the current one, selected and in
// view, on its tab.
TEST(RuleTableWindowTabs, FailedCheckPutsTheCursorOnTheCell) {
    AppContext ctx;
    // The folder is not created; the failing check must stop OK before anything is written there.
    const std::filesystem::path dir = fs::temp_directory_path() / "quillon_rtw_cell";
    ctx.state.Dir_Project = dir;
    // Sixty rows in a 200-pixel-high window, so row 45 starts out of view.
    RuleTableWindowSetup setup = twoTableSetup(twoTableFile<60, 60>());
    setup.className = QStringLiteral("TFCell");
    setup.clientSize = {300, 200};
    RuleTableWindow w(ctx, setup);
    w.show();
    for (int r = 1; r <= 50; ++r) {
        w.table(0).setCell(r, 2, "1");
        // Only Write row 45 fails; every Read key is 1, so the failure lies in table 1.
        w.table(1).setCell(r, 2, r == 45 ? "500" : "2");
    }
    // The rows were set on the tables directly, so each model is refreshed to show them.
    w.model(0)->refresh();
    w.model(1)->refresh();
    MessageBox::clearShown();
    w.Btn_OKClick();
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1444) + QStringLiteral("45!! Key must be 1..99"));
    EXPECT_EQ(w.currentTable(), 1);
    RuleGridView* g = w.grid(1);
    EXPECT_EQ(g->currentGridRow(), 45);
    EXPECT_EQ(g->currentGridColumn(), 2);
    EXPECT_TRUE(g->selectionModel()->isSelected(g->currentIndex()));
    // Row 45's rectangle meets the viewport, so the grid has scrolled to it.
    EXPECT_TRUE(g->viewport()->rect().intersects(g->visualRect(g->currentIndex())));
    EXPECT_FALSE(fs::exists(dir / "two.xml"));
    // The window holds edits, so reject asks; Yes lets it close.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.reject();
}

TEST_F(WindowFixture, OkRefusesAGapAndInsertRowNeverDropsTheLastRow) {
    const std::string original =
        "<Test_Rules><row Key=\"1\" Note=\"one\"/><row Key=\"2\" Note=\"two\"/></Test_Rules>";
    write(original);
    w->FormShow();
    // Insert Row on row 2 leaves row 2 empty above the old row 2: OK names both rows, the
    // window stays open and the file keeps both rows.
    w->grid()->setCurrentCell(2, 2);
    click("Btn_InsRow");
    EXPECT_EQ(w->table().cell(3, 4), "two");
    click("Btn_OK");
    EXPECT_EQ(MessageBox::lastText().toStdString(),
              "Row 2 has no CobID while row 3 below it holds data: the rows below a row without "
              "CobID are not saved. Fill in row 2 or delete it.");
    EXPECT_NE(w->result(), QDialog::Accepted);
    // The refused OK leaves the file byte for byte as it was.
    EXPECT_EQ(*common::readWholeFile(file()), original);
    // A key in the blank row closes the gap, and OK then accepts.
    edit(2, 2, QStringLiteral("9"));
    click("Btn_OK");
    EXPECT_EQ(w->result(), QDialog::Accepted);

    // With the last row holding data (here without a key) Insert Row refuses and moves nothing.
    w->FormShow();
    // The last of the four rows now holds data without a key.
    edit(4, 4, QStringLiteral("last"));
    MessageBox::clearShown();
    w->grid()->setCurrentCell(1, 2);
    click("Btn_InsRow");
    EXPECT_EQ(MessageBox::lastText().toStdString(),
              "Insert Row would push row 4, the last row, out of the table and lose it: delete or "
              "clear a row first.");
    // The refusal moved nothing: row 1 and row 4 keep their contents.
    EXPECT_EQ(w->table().cell(1, 2), "1");
    EXPECT_EQ(w->table().cell(4, 4), "last");
}

TEST_F(WindowFixture, RowButtonsActOnTheCurrentRow) {
    write("<Test_Rules><row Key=\"1\" Note=\"one\"/><row Key=\"2\"/><row Key=\"3\"/></Test_Rules>");
    w->FormShow();
    RuleGridView* grid = w->grid();

    // Paste before copying.
    grid->setCurrentCell(4, 2);
    click("Btn_PasteRow");
    // Nothing has been copied since FormShow, so Paste shows text 1102.
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1102));

    grid->setCurrentCell(1, 3);
    click("Btn_CopyRow");
    EXPECT_TRUE(w->Do_Copy());
    // The copy holds the whole row, including the default "Y" and the empty Kind.
    EXPECT_EQ(ctx.state.Copy_Row_List, (std::vector<std::string>{"Y", "1", "", "one"}));
    grid->setCurrentCell(4, 2);
    click("Btn_PasteRow");  // empty row: no question
    EXPECT_EQ(w->table().cell(4, 4), "one");
    // Row 2 holds data, so pasting asks with text 1100; No keeps the row.
    MessageBox::setNextAnswer(QMessageBox::No);
    grid->setCurrentCell(2, 2);
    click("Btn_PasteRow");
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1100));
    EXPECT_EQ(w->table().cell(2, 2), "2");

    MessageBox::setNextAnswer(QMessageBox::No);
    click("Btn_DelRow");
    // Delete asks with text 1458 followed by the row number; No keeps the row.
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1458) + QStringLiteral("2"));
    EXPECT_EQ(w->table().cell(2, 2), "2");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    click("Btn_DelRow");
    // Yes deletes row 2: the rows below move up and the last row becomes empty.
    EXPECT_EQ(w->table().cell(2, 2), "3");
    EXPECT_EQ(w->table().cell(4, 2), "");

    grid->setCurrentCell(1, 1);
    click("Btn_InsRow");
    // The inserted row is blank except for the default "Y"; the old row 1 moves to row 2, and the
    // model shows it there too.
    EXPECT_EQ(w->table().rowCells(1), (std::vector<std::string>{"Y", "", "", ""}));
    EXPECT_EQ(w->table().cell(2, 2), "1");
    EXPECT_EQ(w->model()->data(w->model()->cellIndex(2, 2), Qt::DisplayRole).toString(),
              QStringLiteral("1"));

    // A new showing forgets the copy (the clipboard itself stays).
    w->FormShow();
    // A new showing resets the window's copy flag, but the row list in the state is kept.
    EXPECT_FALSE(w->Do_Copy());
    EXPECT_FALSE(ctx.state.Copy_Row_List.empty());
}

TEST_F(WindowFixture, GridBehaviour) {
    w->FormShow();
    RuleGridView* grid = w->grid();
    RuleGridModel* model = w->model();
    // Header texts and hints; column 0 is the row number and not editable.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), ctx.text(1408));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), ctx.text(1430));
    // The Note column was given -1 for its hint, so it has no tooltip.
    EXPECT_FALSE(model->headerData(4, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model->data(model->cellIndex(1, 2), Qt::ToolTipRole).isValid());
    EXPECT_EQ(model->data(model->cellIndex(3, 0), Qt::DisplayRole).toInt(), 3);
    EXPECT_FALSE(model->flags(model->cellIndex(3, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->cellIndex(3, 1)) & Qt::ItemIsUserCheckable);

    // Read-only and coloured cells.
    model->setReadOnly(2, 4, true);
    EXPECT_FALSE(model->setData(model->cellIndex(2, 4), QStringLiteral("x"), Qt::EditRole));
    model->setCellColor(2, 4, Qt::yellow);
    EXPECT_EQ(model->data(model->cellIndex(2, 4), Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::yellow));

    // A click anywhere in a check-box cell toggles it; a click in column 0 selects the row.
    w->show();
    const QRect enableCell = grid->visualRect(model->cellIndex(2, 1));
    // A click near the corner and one at the centre both toggle, so the whole cell is the target.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, enableCell.topLeft() + QPoint(3, 3));
    EXPECT_EQ(w->table().cell(2, 1), "N");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, enableCell.center());
    EXPECT_EQ(w->table().cell(2, 1), "Y");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(model->cellIndex(3, 0)).center());
    // isRowSelected takes the model row, one less than grid row 3.
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));

    // Delete clears the selected typed cells, not the check boxes.
    w->table().setCell(3, 2, "12");
    w->table().setCell(3, 4, "note");
    QTest::keyClick(grid, Qt::Key_Delete);
    // Delete clears the typed cells of selected row 3 but leaves its Enable at "Y".
    EXPECT_EQ(w->table().rowCells(3), (std::vector<std::string>{"Y", "", "", ""}));

    // Enter jump, read from the state when used.
    grid->setFocus();
    grid->setCurrentCell(1, 4);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentGridRow(), 1);  // option off: Enter keeps its meaning
    ctx.state.Enable_Jump_Field = true;
    if (grid->indexWidget(grid->currentIndex()) == nullptr)
        grid->setFocus();
    grid->setCurrentCell(1, 4);
    QTest::keyClick(grid, Qt::Key_Escape);
    // Escape first closes any editor the earlier Return may have opened, so this Return is the
    // jump.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentGridRow(), 2);
    // From the last column of row 1, Enter jumps to column 1 of row 2.
    EXPECT_EQ(grid->currentGridColumn(), 1);
    grid->setCurrentCell(4, 4);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentGridRow(), 1);
    // From the last row it wraps round to row 1, column 1.
    EXPECT_EQ(grid->currentGridColumn(), 1);

    // Typing in a text cell edits it with the column's limit; Enter commits and moves on.
    grid->setCurrentCell(1, 2);
    grid->edit(grid->currentIndex());
    auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("CellEdit"));
    ASSERT_NE(editor, nullptr);
    // The limit of 6 comes from the last argument of the Key column.
    EXPECT_EQ(editor->maxLength(), 6);
    editor->setText(QStringLiteral("42"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->table().cell(1, 2), "42");
    // Enter commits "42" and moves on to the Kind column.
    EXPECT_EQ(grid->currentGridColumn(), 3);

    // The drop-down offers the table's items.
    grid->edit(grid->currentIndex());
    auto* box = grid->findChild<QComboBox*>(QStringLiteral("CellCombo"));
    ASSERT_NE(box, nullptr);
    // The items "A" and "B" come from the column; the box accepts no free text.
    EXPECT_EQ(box->count(), 2);
    EXPECT_FALSE(box->isEditable());
    QTest::keyClick(box, Qt::Key_Escape);
    QApplication::processEvents();

    // Double click on a header cell fits the column only with the option on.
    grid->setColumnWidth(4, 10);
    const int narrow = grid->columnWidth(4);
    w->table().setCell(3, 4, "a rather long note in the cell");
    model->refresh();
    // With the option off, a double click on the header changes nothing and returns false.
    EXPECT_FALSE(grid->Grid_DblClick_AutoSize(0, 4));
    EXPECT_EQ(grid->columnWidth(4), narrow);
    ctx.state.Double_Click_Auto_Size = true;
    // Row 2 is not the header row, so nothing is fitted even with the option on.
    EXPECT_FALSE(grid->Grid_DblClick_AutoSize(2, 4));
    EXPECT_TRUE(grid->Grid_DblClick_AutoSize(0, 4));
    // After fitting, the column is at least as wide as the long note's text.
    EXPECT_GT(grid->columnWidth(4), grid->fontMetrics().horizontalAdvance(
                                        QStringLiteral("a rather long note in the cell")) -
                                        1);
    w->hide();
}

TEST_F(WindowFixture, LoadProblemsAreReported) {
    write(
        "<Test_Rules><row Key=\"1\"/><row Key=\"2\"/><row Key=\"3\"/><row Key=\"4\"/>"
        "<row Key=\"5\"/><row Key=\"6\"/></Test_Rules>");
    w->FormShow();
    QApplication::processEvents();
    // The file has six rows but the table holds four: the first four load, and the message names
    // the file and the 2 rows left out.
    EXPECT_EQ(w->table().cell(4, 2), "4");
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("rules.xml")));
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("2 rows")));

    MessageBox::clearShown();
    // Unclosed elements: the window reports the file, does not stay open, and leaves the file
    // untouched.
    write("<Test_Rules>\n<row Key=\"1\">\n");
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("rules.xml")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(*common::readWholeFile(file()), "<Test_Rules>\n<row Key=\"1\">\n");
}

TEST(RuleTableWindowTabs, EachTableOnItsTabWithItsOwnCopyFlag) {
    const fs::path dir = fs::temp_directory_path() / "quillon_rtw_tabs";
    fs::remove_all(dir);
    fs::create_directories(dir);
    MessageBox::clearShown();
    AppContext ctx;
    ctx.state.Dir_Project = dir;
    // Read keeps four rows; Write has two.
    const RuleTableWindowSetup setup = twoTableSetup(twoTableFile<0, 2>());
    RuleTableWindow w(ctx, setup);
    w.FormShow();
    ASSERT_EQ(w.tableCount(), 2);
    EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("TS_Write")), nullptr);

    w.table(0).setCell(1, 2, "5");
    w.grid(0)->setCurrentCell(1, 2);
    w.Btn_CopyRowClick();
    // Copy flags are kept per table.
    EXPECT_TRUE(w.Do_Copy(0));
    // Pasting on the other tab needs a copy made there.
    w.setCurrentTable(1);
    w.grid(1)->setCurrentCell(2, 2);
    w.Btn_PasteRowClick();
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1102));
    w.Btn_CopyRowClick();  // copying here clears the first table's flag
    EXPECT_TRUE(w.Do_Copy(1));
    EXPECT_FALSE(w.Do_Copy(0));
    w.table(1).setCell(1, 2, "6");
    w.Btn_InsRowClick();  // on the visible tab only
    EXPECT_EQ(w.table(1).cell(1, 2), "6");
    // The insert at Write row 2 keeps row 1 and blanks row 2; Read is untouched.
    EXPECT_EQ(w.table(1).cell(2, 2), "");
    EXPECT_EQ(w.table(0).cell(1, 2), "5");

    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(dir / "two.xml", doc));
    const pugi::xml_node root = common::documentRoot(doc);
    EXPECT_STREQ(root.child("Read").child("row").attribute("Key").value(), "5");
    EXPECT_STREQ(root.child("Write").child("row").attribute("Key").value(), "6");
    // The sections are written in table order, Read before Write.
    EXPECT_STREQ(root.child("Read").next_sibling().name(), "Write");
    MessageBox::clearShown();
    fs::remove_all(dir);
}

// Destroyed while on screen (as when its owner goes first): taking a tab away shows the next
// one, whose grid asks its model for columns; the grids and models must go while the tables they
// read still exist (ASan reports a read of freed tables otherwise).
TEST(RuleTableWindowTabs, DestroyedWhileShown) {
    AppContext ctx;
    ctx.state.Dir_Project = fs::temp_directory_path() / "quillon_destroyed_while_shown";
    const RuleTableWindowSetup setup = twoTableSetup(twoTableFile<0, 0>());
    // Held by unique_ptr so reset destroys the window while it is still on screen.
    auto w = std::make_unique<RuleTableWindow>(ctx, setup);
    w->FormShow();
    w->show();
    w->activateWindow();
    w->grid(0)->setFocus();
    w->grid(0)->setCurrentCell(1, 2);
    QApplication::processEvents();
    ASSERT_TRUE(w->isVisible());
    // The test passes if destruction while shown completes without a crash or a sanitizer report.
    w.reset();
}

}  // namespace
}  // namespace quillon::gui
