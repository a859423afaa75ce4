#pragma once
#include <QObject>
#include <QString>
#include <string>
#include <utility>
#include <vector>

class QAction;

namespace quillon::gui {

struct AppContext;
class RuleTableHistory;
class RuleTableWindow;

// What a table window offers beyond the six buttons: undo and redo of every edit until OK or
// Cancel, blocks of cells through the clipboard as tab-separated text (what spreadsheets put
// there), and the table in and out as a CSV file. The actions sit in each grid's context menu,
// with their shortcuts while the grid has the focus; they act on the table of the visible tab.
class RuleTableTools final : public QObject {
    Q_OBJECT
  public:
    RuleTableTools(RuleTableWindow& window, AppContext& ctx);
    ~RuleTableTools() override;

    RuleTableHistory& history() const { return *m_history; }
    void Set_Lang();

    // Ctrl+C: the selected cells (the current one without a selection), hidden columns inside
    // the range included, as tab-separated text on the clipboard.
    void copyCells();
    // Ctrl+V: the clipboard's text at the current cell. False, with a message, when it does not
    // fit the table or a cell would take a value its column does not allow: nothing is pasted.
    bool pasteCells();
    bool pasteText(const std::string& text);
    // Export CSV... / Import CSV...: through the file dialogs; import shows its preview first.
    void exportCsv();
    void importCsv();

    // The rows of the selection in table `t` (top, bottom), or the current row twice; (0, 0)
    // when there is none.
    std::pair<int, int> selectedRows(int t) const;

    QAction* action(const QString& objectName) const;

  private:
    QAction* addAction(const char* name, int text, const QKeySequence& key);

    RuleTableWindow& m_window;
    AppContext& m_ctx;
    RuleTableHistory* m_history;
    std::vector<std::pair<QAction*, int>> m_actions;  // with their text index
};

}  // namespace quillon::gui
