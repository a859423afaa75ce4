#pragma once
#include <QObject>
#include <string>
#include <vector>

#include "core/common/rule_table.h"

class QUndoStack;

namespace quillon::gui {

class RuleGridModel;

// The edits of a table window's tables, undone and redone one step at a time until the window
// closes. Every change of a cell, however it came (typing, a check box, paste, row operations,
// an import), is taken from the models' change signals: the changes made before control returns
// to the event loop (or before the next record) form one step.
class RuleTableHistory final : public QObject {
    Q_OBJECT
  public:
    RuleTableHistory(std::vector<common::RuleTable*> tables, std::vector<RuleGridModel*> models,
                     QObject* parent);
    ~RuleTableHistory() override;

    // Forgets every step: the tables as they are now (just loaded) are where undo stops.
    void restart();
    // Takes the changes since the last step as a new step (nothing when there are none).
    void record();
    void undo();
    void redo();
    bool canUndo();
    bool canRedo();
    QUndoStack* stack() const { return m_stack; }

    struct Change {
        int table, row, column;
        std::string before, after;
    };
    // Writes the cells of a step (its `before` texts when undoing) and shows them.
    void apply(const std::vector<Change>& changes, bool undoing);

  private:
    void scheduleRecord();
    std::vector<std::string> cellsOf(std::size_t table) const;

    std::vector<common::RuleTable*> m_tables;
    std::vector<RuleGridModel*> m_models;
    std::vector<std::vector<std::string>> m_snapshots;  // per table, rows x data columns
    QUndoStack* m_stack;
    bool m_pending = false;
    bool m_applying = false;
};

}  // namespace quillon::gui
