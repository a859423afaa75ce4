/*
 * Keeps an undo stack of cell edits over several RuleTables by comparing snapshots rather than
 * intercepting edits. Each model's dataChanged or modelReset schedules a zero-delay record. That
 * record diffs every table's data cells against its snapshot and pushes the differences as one
 * CellsCommand. Undo and redo write the before or after texts back through apply, which updates
 * the snapshots as it goes and sets m_applying so the resulting refresh signals start no new step.
 * apply refreshes model t for table t, so the two lists are matched by position.
 */
#include "gui/widgets/rule_table_history.h"

#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include "gui/widgets/rule_grid_model.h"

namespace quillon::gui {

namespace {

// One step: the cells it changed, before and after.
class CellsCommand final : public QUndoCommand {
  public:
    CellsCommand(RuleTableHistory& history, std::vector<RuleTableHistory::Change> changes)
        : m_history(history), m_changes(std::move(changes)) {}
    // Undo writes each change's before text.
    void undo() override { m_history.apply(m_changes, true); }
    void redo() override {
        // Pushing a step runs redo once: the cells already hold its texts.
        if (m_done) {
            m_done = false;
            return;
        }
        m_history.apply(m_changes, false);
    }

  private:
    RuleTableHistory& m_history;
    std::vector<RuleTableHistory::Change> m_changes;
    // Starts true so that the redo run by QUndoStack::push is skipped; every later redo writes the
    // after texts.
    bool m_done = true;
};

}  // namespace

RuleTableHistory::RuleTableHistory(std::vector<common::RuleTable*> tables,
                                   std::vector<RuleGridModel*> models, QObject* parent)
    : QObject(parent),
      m_tables(std::move(tables)),
      m_models(std::move(models)),
      m_stack(new QUndoStack(this)) {
    for (RuleGridModel* m : m_models) {
        // A model reset, such as a loaded or replaced table, is recorded like an edit; record
        // restarts the history if the size changed.
        connect(m, &QAbstractItemModel::dataChanged, this, &RuleTableHistory::scheduleRecord);
        connect(m, &QAbstractItemModel::modelReset, this, &RuleTableHistory::scheduleRecord);
    }
    // Takes the first snapshots, with an empty stack.
    restart();
}

RuleTableHistory::~RuleTableHistory() = default;

std::vector<std::string> RuleTableHistory::cellsOf(std::size_t table) const {
    const common::RuleTable& t = *m_tables[table];
    std::vector<std::string> cells;
    // Snapshots hold data columns only, row-major: cell (r, c) sits at (r - 1) * (columns - 1) +
    // (c - 1).
    cells.reserve(static_cast<std::size_t>(t.rowCount()) *
                  static_cast<std::size_t>(t.columnCount() - 1));
    for (int r = 1; r <= t.rowCount(); ++r)
        for (int c = 1; c < t.columnCount(); ++c)
            cells.push_back(t.cell(r, c));
    return cells;
}

void RuleTableHistory::restart() {
    m_stack->clear();
    m_snapshots.clear();
    for (std::size_t i = 0; i < m_tables.size(); ++i)
        m_snapshots.push_back(cellsOf(i));
    m_pending = false;
}

void RuleTableHistory::scheduleRecord() {
    // Many signals in one event-loop turn share a single timer, and signals raised by apply are
    // ignored.
    if (m_applying || m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        // A direct record(), for example from undo, may already have run and cleared m_pending; in
        // that case the timer does nothing.
        if (m_pending)
            record();
    });
}

void RuleTableHistory::record() {
    m_pending = false;
    std::vector<Change> changes;
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
        std::vector<std::string> now = cellsOf(i);
        std::vector<std::string>& was = m_snapshots[i];
        // A size change means the old positions no longer map to the same cells.
        if (now.size() != was.size()) {
            // The table was replaced by one of another size: its steps no longer apply.
            restart();
            return;
        }
        const int columns = m_tables[i]->columnCount() - 1;
        for (std::size_t k = 0; k < now.size(); ++k)
            if (now[k] != was[k])
                changes.push_back({static_cast<int>(i), static_cast<int>(k) / columns + 1,
                                   static_cast<int>(k) % columns + 1, was[k], now[k]});
        was = std::move(now);
    }
    if (!changes.empty())
        m_stack->push(new CellsCommand(*this, std::move(changes)));
}

void RuleTableHistory::apply(const std::vector<Change>& changes, bool undoing) {
    // Set while writing, so the refresh signals below do not schedule a record of the undo itself.
    m_applying = true;
    std::vector<bool> touched(m_tables.size(), false);
    for (const Change& c : changes) {
        const auto t = static_cast<std::size_t>(c.table);
        const std::string& text = undoing ? c.before : c.after;
        m_tables[t]->setCell(c.row, c.column, text);
        const auto columns = static_cast<std::size_t>(m_tables[t]->columnCount() - 1);
        // The snapshot is updated in step, so the next record sees no difference for these cells.
        m_snapshots[t][static_cast<std::size_t>(c.row - 1) * columns +
                       static_cast<std::size_t>(c.column - 1)] = text;
        touched[t] = true;
    }
    // Each touched table's model is refreshed once, not once per cell.
    for (std::size_t t = 0; t < m_models.size(); ++t)
        if (touched[t])
            m_models[t]->refresh();
    m_applying = false;
}

void RuleTableHistory::undo() {
    // Pending edits become their own step first, so undo takes back the latest edits rather than
    // the step before them.
    record();
    m_stack->undo();
}

void RuleTableHistory::redo() {
    record();
    m_stack->redo();
}

bool RuleTableHistory::canUndo() {
    // Records first as well, which is why these queries are not const.
    record();
    return m_stack->canUndo();
}

bool RuleTableHistory::canRedo() {
    record();
    return m_stack->canRedo();
}

}  // namespace quillon::gui
