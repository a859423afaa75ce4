/*
 * Builds and runs a modal window that edits the tables of one step file: a grid and model per
 * table, a tab page each when there are several, and six buttons. FormShow resets the tables and
 * lets the subclass prepare them, then loads the file and snapshots the result. hasUnsavedChanges
 * compares the tables against those snapshots. OK checks for row gaps, then runs the file's
 * checks, then saves and closes. Delete, Copy and Paste Row act on the selected rows when the
 * window has tools, otherwise on the current row. Copied rows are kept in the application state,
 * and m_doCopy marks the table they were copied from.
 */
#include "gui/widgets/rule_table_window.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "gui/widgets/rule_table_history.h"
#include "gui/widgets/rule_table_tools.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

RuleTableWindow::RuleTableWindow(AppContext& ctx, RuleTableWindowSetup setup,
                                 std::vector<std::unique_ptr<common::RuleTable>> tables,
                                 QWidget* parent)
    : ModalWindow(ctx, parent),
      m_setup(std::move(setup)),
      m_tables(std::move(tables)),
      m_plainTables(m_tables.empty()) {
    setObjectName(m_setup.className);
    buildControls();
    // The call is qualified, so the base's texts are applied here; a subclass applies its own
    // texts in its constructor.
    RuleTableWindow::Set_Lang();
}

void RuleTableWindow::buildControls() {
    // Tables are made from the file schema only when the caller passed none.
    if (m_tables.empty() && m_setup.file && m_setup.file->schema)
        for (const common::TableSchema* s : m_setup.file->schema().tables)
            m_tables.push_back(std::make_unique<common::RuleTable>(*s));
    // Resized to the table count, so setup.tables can be indexed by table index even when the
    // setup listed fewer entries. Any added entries hold -1 texts and empty names.
    m_setup.tables.resize(m_tables.size());
    m_doCopy.assign(m_tables.size(), false);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A tab widget is made only for several tables; with one table, currentTable is always 0.
    if (m_tables.size() > 1) {
        m_tabs = new QTabWidget(body());
        m_tabs->setObjectName(QStringLiteral("PC_Tables"));
        layout->addWidget(m_tabs, 1);
    }
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
        auto* model = new RuleGridModel(*m_tables[i], m_ctx.texts, this);
        auto* grid = new RuleGridView(m_ctx.state, m_tabs ? static_cast<QWidget*>(m_tabs) : body());
        grid->setObjectName(QString::fromStdString(m_tables[i]->schema().gridName));
        grid->setRuleModel(model);
        // The minimum height is gridHeight capped at 120, or 120 when gridHeight is not positive:
        // the default 228 gives 120, and 80 gives 80.
        grid->setMinimumHeight(m_setup.gridHeight > 0 ? std::min(m_setup.gridHeight, 120) : 120);
        const int tableIndex = static_cast<int>(i);
        // The table index is captured by value, so each grid reports its own table.
        connect(grid, &RuleGridView::cellDoubleClicked, this,
                [this, tableIndex](int row, int col) { DblClickCell(tableIndex, row, col); });
        if (m_tabs) {
            auto* page = new QWidget(m_tabs);
            page->setObjectName(m_setup.tables[i].tabName);
            auto* pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(0, 0, 0, 0);
            pageLayout->addWidget(grid);
            // Tab captions are filled in by Set_Lang.
            m_tabs->addTab(page, QString());
        } else {
            layout->addWidget(grid, 1);
        }
        m_models.push_back(model);
        m_grids.push_back(grid);
    }

    auto* bottom = new QWidget(body());
    bottom->setObjectName(QStringLiteral("P_Buttons"));
    bottom->setFixedHeight(40);
    m_buttonRow = new QHBoxLayout(bottom);
    m_buttonRow->setContentsMargins(16, 6, 16, 6);
    m_buttonRow->setSpacing(8);
    using G = FlatButton::Glyph;
    // Keep this order: Set_Lang pairs m_buttons by index with its caption and hint arrays.
    connect(addButton("Btn_OK", int(G::Ok)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_OKClick);
    connect(addButton("Btn_Cancel", int(G::Cancel)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_CancelClick);
    connect(addButton("Btn_DelRow", int(G::DeleteRow)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_DelRowClick);
    connect(addButton("Btn_InsRow", int(G::InsertRow)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_InsRowClick);
    connect(addButton("Btn_CopyRow", int(G::CopyRow)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_CopyRowClick);
    connect(addButton("Btn_PasteRow", int(G::PasteRow)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_PasteRowClick);
    m_buttonRow->addStretch(1);
    layout->addWidget(bottom);

    if (m_setup.clientSize.isValid())
        resize(m_setup.clientSize);
    // The tools are made last, because their constructor reads every grid and model.
    if (m_plainTables)
        m_tools = new RuleTableTools(*this, m_ctx);
}

RuleTableWindow::~RuleTableWindow() {
    // The tools, grids and models read m_tables, which is gone before the QWidget destructor
    // deletes the children (hiding the window first when it is still shown): they go now, the
    // tools and grids before the models they use.
    delete m_tools;
    m_tools = nullptr;
    for (RuleGridView* grid : m_grids)
        delete grid;
    m_grids.clear();
    for (RuleGridModel* model : m_models)
        delete model;
    m_models.clear();
}

int RuleTableWindow::tableCount() const {
    return static_cast<int>(m_tables.size());
}

// There is no bounds check: i must be in [0, tableCount()). The same holds for model, grid and
// Do_Copy.
common::RuleTable& RuleTableWindow::table(int i) const {
    return *m_tables[static_cast<std::size_t>(i)];
}

RuleGridModel* RuleTableWindow::model(int i) const {
    return m_models[static_cast<std::size_t>(i)];
}

RuleGridView* RuleTableWindow::grid(int i) const {
    return m_grids[static_cast<std::size_t>(i)];
}

// True only for the table from which Copy Row last copied in this showing.
bool RuleTableWindow::Do_Copy(int i) const {
    return m_doCopy[static_cast<std::size_t>(i)];
}

// Without tools there is no history, so this does nothing.
void RuleTableWindow::recordEdit() {
    if (m_tools)
        m_tools->history().record();
}

RuleTableTools* RuleTableWindow::tools() const {
    return m_tools;
}

QHBoxLayout* RuleTableWindow::buttonRow() const {
    return m_buttonRow;
}

// The button goes into the bottom row, owned by that row's widget, and into m_buttons in call
// order.
QAbstractButton* RuleTableWindow::addButton(const char* name, int glyph) {
    FlatButton* b = FlatButton::dialogButton(m_buttonRow->parentWidget(), name,
                                             static_cast<FlatButton::Glyph>(glyph));
    m_buttonRow->addWidget(b);
    m_buttons.push_back(b);
    return b;
}

// findChild searches all descendants, so buttons a subclass added to buttonRow are found by name
// too.
QAbstractButton* RuleTableWindow::button(const QString& objectName) const {
    return findChild<QAbstractButton*>(objectName);
}

void RuleTableWindow::Set_Lang() {
    setWindowTitle(m_ctx.text(m_setup.captionText));
    titleBand()->setDescription(m_ctx.text(m_setup.descText));
    const RuleTableButtonTexts& t = m_setup.buttons;
    const int captions[] = {t.ok, t.cancel, t.delRow, t.insRow, t.copyRow, t.pasteRow};
    const int hints[] = {t.okHint,     t.cancelHint,  t.delRowHint,
                         t.insRowHint, t.copyRowHint, t.pasteRowHint};
    // Bounded by 6, the length of the caption and hint arrays.
    for (std::size_t i = 0; i < m_buttons.size() && i < 6; ++i) {
        m_buttons[i]->setText(m_ctx.text(captions[i]));
        m_buttons[i]->setToolTip(m_ctx.text(hints[i]));
    }
    for (auto* m : m_models)
        m->refreshHeaders();
    if (m_tools)
        m_tools->Set_Lang();
    if (m_tabs)
        for (int i = 0; i < m_tabs->count(); ++i)
            m_tabs->setTabText(i, m_ctx.text(m_setup.tables[static_cast<std::size_t>(i)].tabText));
}

// Empty when there is no file or no project directory; FormShow then loads nothing.
std::filesystem::path RuleTableWindow::filePath() const {
    if (!m_setup.file || m_ctx.state.Dir_Project.empty())
        return {};
    return m_ctx.state.Dir_Project / m_setup.file->fileName;
}

int RuleTableWindow::currentTable() const {
    return m_tabs ? m_tabs->currentIndex() : 0;
}

void RuleTableWindow::setCurrentTable(int i) {
    if (m_tabs)
        m_tabs->setCurrentIndex(i);
}

// Each showing starts from reset tables, so no rows from a previous showing survive.
void RuleTableWindow::FormShow() {
    for (auto& t : m_tables)
        t->reset();
    // prepareTables runs after the reset and before loading, and may call refuseToOpen.
    prepareTables();
    std::vector<common::RuleTable*> tables;
    for (auto& t : m_tables)
        tables.push_back(t.get());
    const std::filesystem::path path = filePath();
    bool failed = false;
    // The refusal is cleared here, so the next showing tries again. The message and reject are
    // queued with a zero timer and run once control is back in the event loop, after FormShow
    // returns.
    if (m_openRefusal) {
        failed = true;
        const QString message = qs(*m_openRefusal);
        m_openRefusal.reset();
        QTimer::singleShot(0, this, [this, message] {
            MessageBox::error(this, message);
            reject();
        });
    } else if (!path.empty() && m_setup.file->schema) {
        // Loading needs both a path and a schema; otherwise the tables stay reset.
        auto loaded = common::loadRuleFile(path, m_setup.file->schema(), tables, m_ctx.texts);
        if (!loaded) {
            // The file stays untouched: the window closes instead of offering an empty table
            // whose OK would overwrite it.
            failed = true;
            const QString message = qs(loaded.error().message);
            QTimer::singleShot(0, this, [this, message] {
                MessageBox::error(this, message);
                reject();
            });
        } else if (const int surplus = loaded->totalSurplus(); surplus > 0) {
            // A positive surplus is reported with an information message. Unlike a failed load,
            // the window stays open.
            const QString message = qs(common::surplusRowsMessage(path, surplus, m_ctx.texts));
            QTimer::singleShot(0, this,
                               [this, message] { MessageBox::information(this, message); });
        }
    }
    // Copies from an earlier showing are not marked, so Paste Row takes its refusal path until
    // Copy Row is used again.
    std::fill(m_doCopy.begin(), m_doCopy.end(), false);
    for (auto* m : m_models)
        m->refresh();
    // afterLoad is skipped when the window is about to close.
    if (!failed)
        afterLoad();
    for (auto* g : m_grids) {
        g->clearSelection();
        // Every grid starts at cell (1, 1) with no selection.
        g->setCurrentCell(1, 1);
        g->scrollToTop();
    }
    if (!m_grids.empty())
        m_grids[static_cast<std::size_t>(currentTable())]->setFocus();
    // Undo stops at the tables as loaded.
    if (m_tools)
        m_tools->history().restart();
    // The snapshots are taken after afterLoad, so what that hook sets counts as loaded, not as a
    // change.
    m_loaded.clear();
    for (auto& t : m_tables)
        m_loaded.push_back(t->snapshot());
}

// Open editors are committed first, so a value still being typed counts. A table with no snapshot,
// as before the first showing, counts as changed.
bool RuleTableWindow::hasUnsavedChanges() const {
    for (auto* g : m_grids)
        g->commitEditing();
    for (std::size_t i = 0; i < m_tables.size(); ++i)
        if (i >= m_loaded.size() || m_tables[i]->snapshot() != m_loaded[i])
            return true;
    return false;
}

// Without a file or checks there is nothing to fail, so an empty Status is returned.
common::Status RuleTableWindow::Controllo_dati() {
    if (!m_setup.file || !m_setup.file->checkTables)
        return std::nullopt;
    std::vector<const common::RuleTable*> tables;
    for (auto& t : m_tables)
        tables.push_back(t.get());
    return m_setup.file->checkTables(tables, m_ctx.texts);
}

// Commits open editors, then runs the gap check, the file's checks and the save, in that order.
// Any failure keeps the window open.
void RuleTableWindow::Btn_OKClick() {
    for (auto* g : m_grids)
        g->commitEditing();
    std::vector<const common::RuleTable*> tables;
    for (auto& t : m_tables)
        tables.push_back(t.get());
    // Rows that saving would lose are named first: the checks look only above them.
    if (auto msg = common::checkRowGaps(tables, m_ctx.texts)) {
        MessageBox::error(this, qs(*msg));
        return;
    }
    if (common::Status failed = Controllo_dati()) {
        MessageBox::error(this, qs(failed->message));
        showFailingCell(*failed);
        return;
    }
    // Without a file schema there is nothing to save, and the window stays open.
    if (!m_setup.file || !m_setup.file->schema)
        return;
    if (common::Status st =
            common::saveRuleFile(filePath(), m_setup.file->schema(), tables, m_ctx.texts)) {
        MessageBox::error(this, qs(st->message));
        return;
    }
    // afterSave runs only after a successful write; then the window closes as accepted.
    afterSave();
    accept();
}

// Finds the column whose attribute matches the failure's, from column 1 onward; if none matches or
// it is hidden, column 1 is selected. Example: a failure on row 4 naming visible column 3 selects
// (4, 3); if column 3 is hidden, (4, 1).
void RuleTableWindow::showFailingCell(const common::Error& failure) {
    // A failure with no row, or with a table outside this window, selects nothing.
    if (failure.row < 1 || failure.table < 0 || failure.table >= tableCount())
        return;
    const common::TableSchema& schema = table(failure.table).schema();
    int column = 0;
    for (int c = 1; c < schema.columnCount() && column == 0; ++c)
        if (!failure.column.empty() && schema.column(c).attribute == failure.column)
            column = c;
    RuleGridView* g = grid(failure.table);
    // The tab is shown before the cell is selected and focused.
    setCurrentTable(failure.table);
    const QModelIndex cell =
        model(failure.table)
            ->cellIndex(failure.row, column > 0 && !g->isColumnHidden(column) ? column : 1);
    g->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    static_cast<QAbstractItemView*>(g)->scrollTo(cell);
    g->setFocus();
}

void RuleTableWindow::Btn_CancelClick() {
    reject();
}

// Without tools the selection is ignored and the current row is returned twice. A top below 1
// makes the callers do nothing.
std::pair<int, int> RuleTableWindow::rowsToOperate(int t) const {
    if (m_tools)
        return m_tools->selectedRows(t);
    const int row = grid(t)->currentGridRow();
    return {row, row};
}

void RuleTableWindow::Btn_DelRowClick() {
    const int t = currentTable();
    const auto [top, bottom] = rowsToOperate(t);
    if (top < 1)
        return;
    const int question = m_setup.tables[static_cast<std::size_t>(t)].deleteQuestionText;
    // The question ends with the row or the range, for example 3 or 3 - 5.
    const QString rows =
        top == bottom ? QString::number(top)
                      : QString::number(top) + QStringLiteral(" - ") + QString::number(bottom);
    if (!MessageBox::question(this, m_ctx.text(question) + rows))
        return;
    // The recordEdit calls before and after make the whole deletion one undo step.
    recordEdit();
    // Always deletes at top, because each deletion moves the rows below up by one: rows 3 to 5 are
    // removed by deleting row 3 three times.
    for (int row = top; row <= bottom; ++row)
        common::Grid_Delete_Row(table(t), top);
    model(t)->refresh();
    recordEdit();
}

// Insert Row uses only the current row, never the selection.
void RuleTableWindow::Btn_InsRowClick() {
    const int t = currentTable();
    const int row = grid(t)->currentGridRow();
    if (row < 1)
        return;
    // A table that takes no more rows shows its own message and is left unchanged.
    if (!table(t).canInsertRow()) {
        MessageBox::error(this, qs(common::insertRefusedMessage(table(t), m_ctx.texts)));
        return;
    }
    recordEdit();
    common::Grid_Insert_Row(table(t), row, table(t).schema().insertWritesEnable);
    model(t)->refresh();
    recordEdit();
}

// Copies the top row into Copy_Row_List. When several rows are selected, every one of them also
// goes into Copy_Row_Block; a single row leaves the block empty.
void RuleTableWindow::Btn_CopyRowClick() {
    const int t = currentTable();
    const auto [top, bottom] = rowsToOperate(t);
    if (top < 1)
        return;
    common::Grid_Copy_Row(table(t), top, m_ctx.state.Copy_Row_List);
    m_ctx.state.Copy_Row_Block.clear();
    if (bottom > top)
        for (int row = top; row <= bottom; ++row)
            m_ctx.state.Copy_Row_Block.push_back(table(t).rowCells(row));
    // Only this table is marked as the source of the copy; the marks of the others are cleared.
    std::fill(m_doCopy.begin(), m_doCopy.end(), false);
    m_doCopy[static_cast<std::size_t>(t)] = true;
}

void RuleTableWindow::Btn_PasteRowClick() {
    const int t = currentTable();
    const auto [top, bottom] = rowsToOperate(t);
    if (top < 1)
        return;
    // Several copied rows go to the rows from the first selected one down; one copied row goes
    // to every selected row. The question about rows in use is asked once.
    const std::vector<std::vector<std::string>>& block = m_ctx.state.Copy_Row_Block;
    // The block counts only when it has several rows and its first row still equals Copy_Row_List,
    // the row copied last. Otherwise count is the height of the selection, and the single row goes
    // into each selected row.
    const bool several = block.size() > 1 && block.front() == m_ctx.state.Copy_Row_List;
    const int count = several ? static_cast<int>(block.size()) : bottom - top + 1;
    common::RuleTable& target = table(t);
    // A block that would run past the last row is refused with the clipboard size message: count
    // rows by all data columns at column 1. Example: 3 rows at top 8 in a 10-row table end at row
    // 10 and pass; at top 9 they would need row 11.
    if (several && m_doCopy[static_cast<std::size_t>(t)] && top + count - 1 > target.rowCount()) {
        MessageBox::error(
            this, qs(text::fillTextArgs(
                      m_ctx.texts.get(texts::TheClipboardHoldsRowsAnd),
                      {std::to_string(count), std::to_string(target.columnCount() - 1),
                       std::to_string(top), "1", std::to_string(target.rowCount() - top + 1),
                       std::to_string(target.columnCount() - 1)})));
        return;
    }
    // Refusals come before anything is written; the question about rows in use once.
    if (!m_doCopy[static_cast<std::size_t>(t)] ||
        static_cast<int>(m_ctx.state.Copy_Row_List.size()) + 1 != target.columnCount()) {
        // Nothing was copied in this table, or the copied row plus column 0 does not match the
        // table's column count. Grid_Paste_Row is then called only for the outcome it reports,
        // with a callback that answers no; a negative text means no message is shown.
        const common::PasteOutcome refused =
            common::Grid_Paste_Row(target, top, m_doCopy[static_cast<std::size_t>(t)],
                                   m_ctx.state.Copy_Row_List, [] { return false; });
        if (const int text = common::pasteErrorText(refused); text >= 0)
            MessageBox::error(this, m_ctx.text(text));
        return;
    }
    bool inUse = false;
    // Every target row is checked first, so the question is asked at most once.
    for (int i = 0; i < count; ++i)
        inUse = inUse || target.rowInUse(top + i);
    if (inUse && !MessageBox::question(this, m_ctx.text(texts::RowAlreadyUsedDoYou)))
        return;
    recordEdit();
    // The callback answers yes, because the question has already been asked.
    for (int i = 0; i < count; ++i)
        common::Grid_Paste_Row(
            target, top + i, true,
            several ? block[static_cast<std::size_t>(i)] : m_ctx.state.Copy_Row_List,
            [] { return true; });
    model(t)->refresh();
    recordEdit();
}

}  // namespace quillon::gui
