/*
 * Adds undo, redo, cell copy and paste through the clipboard, and CSV export and import to a rule
 * table window. The constructor gives one RuleTableHistory every table and model of the window,
 * creates the actions in context-menu order and attaches all of them to each grid; every action
 * then works on m_window.currentTable(). The copy, paste and CSV handlers first commit the grid's
 * open editor, so the table holds what is on screen. Each change that writes cells sits between
 * two history records, so it undoes as one step. Grid rows are the selection model's rows plus
 * one, and column 0 is never copied or pasted.
 */
#include "gui/widgets/rule_table_tools.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <algorithm>

#include "core/common/csv.h"
#include "core/common/table_csv.h"
#include "core/common/xml_file.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/csv_import_preview.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "gui/widgets/rule_table_history.h"
#include "gui/widgets/rule_table_window.h"

namespace quillon::gui {

namespace {

// The bounds of the selection of a grid in grid coordinates: top, left, bottom, right.
struct Block {
    int top = 0, left = 0, bottom = 0, right = 0;
    // A default Block, all zeros, is invalid; selectedBlock relies on this to tell that no range
    // has been taken yet.
    bool valid() const { return top > 0 && left > 0 && bottom >= top && right >= left; }
};

// Returns the bounding box of all selection ranges, or the current cell alone when no range is
// usable. The result stays invalid when neither gives a row and column of at least 1.
Block selectedBlock(const RuleGridView& grid) {
    Block b;
    const QItemSelection selection = grid.selectionModel()->selection();
    for (const QItemSelectionRange& r : selection) {
        // Model rows start at 0 and grid rows at 1, so rows shift by one. Columns are not shifted;
        // left is clamped to 1 instead, so a range lying only in column 0 is skipped.
        const int top = r.top() + 1, bottom = r.bottom() + 1;
        const int left = std::max(r.left(), 1), right = r.right();
        if (right < left)
            continue;
        if (!b.valid()) {
            b = {top, left, bottom, right};
            continue;
        }
        // Ranges join into one bounding box, which can take in unselected cells between them. For
        // example, rows 1-3 by columns 1-3 plus row 6 at column 2 give top 1, left 1, bottom 6,
        // right 3.
        b = {std::min(b.top, top), std::min(b.left, left), std::max(b.bottom, bottom),
             std::max(b.right, right)};
    }
    // The current cell is used only when both its row and its column are above 0.
    if (!b.valid() && grid.currentGridRow() > 0 && grid.currentGridColumn() > 0)
        b = {grid.currentGridRow(), grid.currentGridColumn(), grid.currentGridRow(),
             grid.currentGridColumn()};
    return b;
}

}  // namespace

RuleTableTools::RuleTableTools(RuleTableWindow& window, AppContext& ctx)
    : QObject(&window), m_window(window), m_ctx(ctx) {
    // The history is given every table and model of the window, index for index.
    std::vector<common::RuleTable*> tables;
    std::vector<RuleGridModel*> models;
    for (int i = 0; i < window.tableCount(); ++i) {
        tables.push_back(&window.table(i));
        models.push_back(window.model(i));
    }
    m_history = new RuleTableHistory(std::move(tables), std::move(models), this);

    // addAction set a single shortcut; setShortcuts replaces it with the platform's full list of
    // undo keys.
    QAction* undo = addAction("Act_Undo", texts::Undo, QKeySequence::Undo);
    undo->setShortcuts(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { m_history->undo(); });
    QAction* redo = addAction("Act_Redo", texts::Redo, QKeySequence::Redo);
    // Redo answers to both Ctrl+Y and Ctrl+Shift+Z, replacing the standard key that addAction set.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo, &QAction::triggered, this, [this] { m_history->redo(); });
    // Text index -1 makes a separator. The order of the addAction calls is the order of the
    // context menu.
    addAction("Act_Separator1", -1, {});
    connect(addAction("Act_Copy", texts::EdsConnectionCopy, QKeySequence::Copy),
            &QAction::triggered, this, &RuleTableTools::copyCells);
    connect(addAction("Act_Paste", texts::Paste, QKeySequence::Paste), &QAction::triggered, this,
            &RuleTableTools::pasteCells);
    addAction("Act_Separator2", -1, {});
    connect(addAction("Act_ExportCsv", texts::ExportCsv,
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)),
            &QAction::triggered, this, &RuleTableTools::exportCsv);
    connect(addAction("Act_ImportCsv", texts::EdsConnectionImportCsv,
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)),
            &QAction::triggered, this, &RuleTableTools::importCsv);
    // Every grid gets every action, so the menu is the same on each tab; the handlers pick the
    // table through currentTable().
    for (int i = 0; i < window.tableCount(); ++i) {
        RuleGridView* grid = window.grid(i);
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const auto& [a, text] : m_actions)
            grid->addAction(a);
    }
    // The actions have no captions until this call, because addAction stores only their text
    // index.
    Set_Lang();
}

RuleTableTools::~RuleTableTools() = default;

// Creates an action owned by this object and records its text index for Set_Lang. A negative index
// makes a separator, which gets no shortcut and no caption.
QAction* RuleTableTools::addAction(const char* name, int text, const QKeySequence& key) {
    auto* a = new QAction(this);
    a->setObjectName(QString::fromLatin1(name));
    if (text < 0) {
        a->setSeparator(true);
    } else {
        a->setShortcut(key);
        // Only while the grid has the focus: an open cell editor keeps its own keys.
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    m_actions.emplace_back(a, text);
    return a;
}

// Searches m_actions by object name; returns null when no action has that name.
QAction* RuleTableTools::action(const QString& objectName) const {
    for (const auto& [a, text] : m_actions)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

// Re-reads every caption from its stored text index, so it runs again on each language change.
// Separators are skipped.
void RuleTableTools::Set_Lang() {
    for (const auto& [a, text] : m_actions)
        if (text >= 0)
            a->setText(m_ctx.text(text));
    if (QAction* a = action(QStringLiteral("Act_ExportCsv")))
        a->setToolTip(m_ctx.text(texts::ExportTablesRowsToCsv));
    if (QAction* a = action(QStringLiteral("Act_ImportCsv")))
        a->setToolTip(m_ctx.text(texts::ReplaceTablesRowsWithThose));
}

// Returns the outer rows of all selection ranges, in grid rows. Example: grid rows 3-5 selected
// with current row 4 give (3, 5); current row 8 gives (8, 8); no selection and current row 0 give
// (0, 0).
std::pair<int, int> RuleTableTools::selectedRows(int t) const {
    const RuleGridView& grid = *m_window.grid(t);
    int top = 0, bottom = 0;
    for (const QItemSelectionRange& r : grid.selectionModel()->selection()) {
        top = top == 0 ? r.top() + 1 : std::min(top, r.top() + 1);
        bottom = std::max(bottom, r.bottom() + 1);
    }
    const int current = grid.currentGridRow();
    // A selection that does not hold the current row is stale: the current row counts.
    if (top == 0 || current < top || current > bottom)
        return {current, current};
    return {top, bottom};
}

void RuleTableTools::copyCells() {
    const int t = m_window.currentTable();
    RuleGridView* grid = m_window.grid(t);
    // Commits the editor first, so a value still being typed is included in the copy.
    grid->commitEditing();
    const Block b = selectedBlock(*grid);
    if (!b.valid())
        return;
    const common::RuleTable& table = m_window.table(t);
    std::vector<std::vector<std::string>> rows;
    for (int r = b.top; r <= b.bottom; ++r) {
        std::vector<std::string> row;
        for (int c = b.left; c <= b.right; ++c)
            row.push_back(table.cell(r, c));
        rows.push_back(std::move(row));
    }
    QGuiApplication::clipboard()->setText(qs(common::tabText(rows)));
}

bool RuleTableTools::pasteCells() {
    return pasteText(ss(QGuiApplication::clipboard()->text()));
}

// Pastes in two passes at the current cell, clamped to row 1 and column 1. The first pass checks
// every cell and the second writes them, so a refusal changes nothing.
bool RuleTableTools::pasteText(const std::string& text) {
    const int t = m_window.currentTable();
    RuleGridView* grid = m_window.grid(t);
    grid->commitEditing();
    const auto rows = common::readTabText(text);
    if (rows.empty()) {
        MessageBox::error(&m_window, m_ctx.text(texts::TheClipboardHoldsNoText));
        return false;
    }
    // Rows may differ in length. The widest row decides whether the block fits, but each row
    // writes only its own cells, so a short row leaves the cells to its right untouched.
    std::size_t width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.size());
    const int top = std::max(grid->currentGridRow(), 1);
    const int left = std::max(grid->currentGridColumn(), 1);
    common::RuleTable& table = m_window.table(t);
    RuleGridModel* model = m_window.model(t);
    // Room runs from the paste corner to the last row and the last column, with column 0 not
    // counted. Example: 10 rows, columnCount 5, current cell (9, 3) give room for 2 rows by 2
    // columns, so a 3-row block is refused.
    const int roomRows = table.rowCount() - top + 1;
    const int roomColumns = table.columnCount() - left;
    if (static_cast<int>(rows.size()) > roomRows || static_cast<int>(width) > roomColumns) {
        MessageBox::error(&m_window, qs(text::fillTextArgs(
                                         m_ctx.texts.get(texts::TheClipboardHoldsRowsAnd),
                                         {std::to_string(rows.size()), std::to_string(width),
                                          std::to_string(top), std::to_string(left),
                                          std::to_string(roomRows), std::to_string(roomColumns)})));
        return false;
    }
    // record ends the undo step being gathered; together with the record after the writes, the
    // paste becomes a step of its own.
    m_history->record();
    // Every cell is checked before any is written.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const int row = top + static_cast<int>(i);
            const int column = left + static_cast<int>(j);
            const std::string& value = rows[i][j];
            // A cell that keeps its value passes even in a read-only or fixed column, so a block
            // that overlaps such cells unchanged still pastes.
            if (value == table.cell(row, column))
                continue;
            const common::ColumnSpec& col = table.schema().column(column);
            bool allowed = !model->isReadOnly(row, column);
            if (allowed && col.fixedValue)
                allowed = value == *col.fixedValue;
            const common::EditorKind kind = model->editorAt(row, column);
            // A check box takes only Y or N. A drop-down takes an empty value or one of its items.
            if (allowed && kind == common::EditorKind::CheckBox)
                allowed = value == "Y" || value == "N";
            if (allowed && kind == common::EditorKind::DropDown && !value.empty())
                allowed = model->itemsAt(row, column).contains(qs(value));
            if (!allowed) {
                MessageBox::error(
                    &m_window, qs(text::fillTextArgs(
                                   m_ctx.texts.get(texts::RowColumnIsNotValue),
                                   {std::to_string(row), m_ctx.texts.get(col.headerText), value})));
                // The first refused cell ends the paste before any cell is written.
                return false;
            }
        }
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            table.setCell(top + static_cast<int>(i), left + static_cast<int>(j), rows[i][j]);
    // The model is refreshed once, after all cells are set.
    model->refresh();
    m_history->record();
    return true;
}

// Writes the whole current table as CSV to a file the user picks; the dialog starts in the project
// directory.
void RuleTableTools::exportCsv() {
    const int t = m_window.currentTable();
    m_window.grid(t)->commitEditing();
    const QString name = FileDialog::getSaveFileName(
        &m_window, m_ctx.text(texts::ExportCsv), qs(m_ctx.state.Dir_Project.string()),
        m_ctx.text(texts::CsvFilesCsv), QStringLiteral("csv"));
    // An empty name ends the export with nothing written.
    if (name.isEmpty())
        return;
    // The path is built from UTF-16, so no character of the chosen name is lost in conversion.
    const std::filesystem::path path = name.toStdU16String();
    std::error_code ec;
    // This form of exists does not throw. If the check itself fails, exists returns false and the
    // file is written without asking.
    if (std::filesystem::exists(path, ec) &&
        !MessageBox::question(&m_window, m_ctx.text(texts::SharedFileAlreadyExistsDoYou)))
        return;
    // A Status holding a value is a failure; its message is shown and the table stays as it is.
    if (common::Status st = common::writeFileAtomically(
            path, common::exportTableCsv(m_window.table(t)), m_ctx.texts))
        MessageBox::error(&m_window, qs(st->message));
}

// Parses a CSV file into a candidate table and shows it in the preview with the first problem
// found. Every row of the current table is replaced only if the user accepts.
void RuleTableTools::importCsv() {
    const int t = m_window.currentTable();
    m_window.grid(t)->commitEditing();
    const QString name = FileDialog::getOpenFileName(
        &m_window, m_ctx.text(texts::EdsConnectionImportCsv), qs(m_ctx.state.Dir_Project.string()),
        m_ctx.text(texts::CsvFilesCsv));
    if (name.isEmpty())
        return;
    const std::filesystem::path path = name.toStdU16String();
    // Only the file name is kept; it is used in the summary and in problem messages.
    const std::string source = path.filename().string();
    common::RuleTable& table = m_window.table(t);
    const common::TableSchema& schema = table.schema();

    CsvImportPreview::Content content;
    // The preview headers start at column 1, as the cells do.
    for (int c = 1; c < schema.columnCount(); ++c)
        content.headers << m_ctx.text(schema.column(c).headerText);
    auto bytes = common::readWholeFile(path, m_ctx.texts);
    // A read failure is carried into the same Result, so one branch handles both a file that
    // cannot be read and one that cannot be parsed.
    common::Result<common::TableCsvImport> rows =
        bytes ? common::importTableCsv(*bytes, source, schema, m_ctx.texts)
              : common::Result<common::TableCsvImport>(bytes.error());
    // When the file cannot be imported, the preview shows only the summary and the problem, and
    // the table stays as it is whatever the user answers.
    if (!rows) {
        content.summary = m_ctx.text(texts::ThisFileCannotBeImported);
        content.problem = qs(rows.error().message);
        CsvImportPreview::ask(&m_window, m_ctx, content);
        return;
    }
    content.importable = true;
    content.summary = qs(text::fillTextArgs(m_ctx.texts.get(texts::RowsInImportReplacesRows),
                                            {std::to_string(rows->rowCount), source}));
    // At most kPreviewRows rows are shown, while the summary counts all of them.
    for (int r = 1; r <= std::min(rows->rowCount, CsvImportPreview::kPreviewRows); ++r) {
        QStringList cells;
        for (const std::string& cell : rows->table.rowCells(r))
            cells << qs(cell);
        content.rows.push_back(cells);
    }
    // The first problem OK would report, named by its line; the rows can still be imported
    // and corrected in the table.
    common::Status problem = common::checkKeysFilled(*rows, source, m_ctx.texts);
    // Controllo_dati checks the window's own tables. So each candidate is written into the table
    // for the check, and the rows saved in kept are put back before the user answers.
    if (!problem) {
        const common::RuleTable kept = table;
        const auto check = [&](const common::RuleTable& candidate) {
            for (int r = 1; r <= table.rowCount(); ++r)
                table.setRowCells(r, candidate.rowCells(r));
            return m_window.Controllo_dati();
        };
        if (auto msg = common::checkImportedRows(check, *rows, source, m_ctx.texts))
            problem = common::Error{std::move(*msg)};
        for (int r = 1; r <= table.rowCount(); ++r)
            table.setRowCells(r, kept.rowCells(r));
    }
    // A problem is shown in the preview but does not block the import.
    if (problem)
        content.problem = qs(problem->message);
    if (!CsvImportPreview::ask(&m_window, m_ctx, content))
        return;
    // The two records around the replacement make the import one undo step.
    m_history->record();
    for (int r = 1; r <= table.rowCount(); ++r)
        table.setRowCells(r, rows->table.rowCells(r));
    m_window.model(t)->refresh();
    m_history->record();
}

}  // namespace quillon::gui
