#pragma once
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/rule_table.h"
#include "core/registry/project_file_registry.h"
#include "gui/widgets/modal_window.h"

class QAbstractButton;
class QHBoxLayout;
class QTabWidget;

namespace quillon::gui {

class RuleGridModel;
class RuleGridView;
class RuleTableTools;

// Text indices of a table window's six buttons: captions, then hints.
struct RuleTableButtonTexts {
    int ok = -1, cancel = -1, delRow = -1, insRow = -1, copyRow = -1, pasteRow = -1;
    int okHint = -1, cancelHint = -1, delRowHint = -1, insRowHint = -1, copyRowHint = -1,
        pasteRowHint = -1;
};

// What makes one table window: its texts and its step file. The file's name, tables and checks
// are its descriptor's (core/registry/project_file_registry.h).
struct RuleTableWindowSetup {
    QString className;  // object name, e.g. "TFReceiveCAN"
    QSize clientSize;
    int gridHeight = 228;
    int captionText = -1;  // window caption
    int descText = -1;     // L_SW_Desc
    RuleTableButtonTexts buttons;
    const registry::ProjectFileEntry* file = nullptr;  // &projectFileEntry(StepFile::...)

    struct Table {
        int deleteQuestionText = -1;  // "Are you sure to delete the Row number "
        int tabText = -1;             // caption of its tab page (several tables only)
        QString tabName;              // object name of its tab page (TS_...)
    };
    std::vector<Table> tables;  // one per table of the file schema, in its order
};

// The generic rule-table window: title band, one grid (or one per tab page when the file has
// several tables), the buttons OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row.
// Showing loads the file, OK checks and saves, Cancel discards; the row operations apply to
// the table of the visible tab page. A concrete window passes its setup and adds only what is
// its own through the virtual hooks (and, for per-row side data, a RuleTable subclass whose
// hooks follow the rows).
//
// A new table window, in short (see TFReceiveCAN and "Adding a table window" in
// docs/architecture.md): in the core, its TableSchema(s), FileSchema and checks (using
// RuleTable::usedRowCount, isRowEnabled and rowErrorMessage) and its step file's descriptor; in
// the GUI, a class deriving from RuleTableWindow whose constructor passes a RuleTableWindowSetup
// (texts, client size, the descriptor, delete question), overriding prepareTables() when list
// items depend on the configuration. The base's constructor makes
// the tables, grids and buttons and applies its texts; per-cell editors, read-only cells,
// colours and extra controls go through the hooks of model(i) in the subclass's constructor,
// which then applies its own texts (Set_Lang) when it has any.
class RuleTableWindow : public ModalWindow {
    Q_OBJECT
  public:
    // `tables`: the window's tables (e.g. a RuleTable subclass); empty: plain RuleTables are
    // made from the file schema (with the controls).
    RuleTableWindow(AppContext& ctx, RuleTableWindowSetup setup,
                    std::vector<std::unique_ptr<common::RuleTable>> tables = {},
                    QWidget* parent = nullptr);
    ~RuleTableWindow() override;

    void Set_Lang() override;
    void FormShow() override;

    void Btn_OKClick();
    void Btn_CancelClick();
    // The tables differ from the ones loaded (or saved) last.
    bool hasUnsavedChanges() const override;
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    // The checks of every table in order: the first failure, with its cell (its table
    // counted among this window's).
    virtual common::Status Controllo_dati();
    // After a failed check: the failing cell's tab shown, the cell selected and scrolled to.
    void showFailingCell(const common::Error& failure);

    int tableCount() const;
    common::RuleTable& table(int i = 0) const;
    RuleGridModel* model(int i = 0) const;
    RuleGridView* grid(int i = 0) const;
    // The table of the visible tab page (0 with a single table).
    int currentTable() const;
    void setCurrentTable(int i);
    bool Do_Copy(int i = 0) const;
    std::filesystem::path filePath() const;
    const RuleTableWindowSetup& setup() const { return m_setup; }

    // Undo and redo, the clipboard's blocks of cells and CSV files (see RuleTableTools); null
    // for a window whose tables carry per-row side data of their own (the scan list).
    RuleTableTools* tools() const;

    QAbstractButton* button(const QString& objectName) const;
    // The bottom row, for a window's own buttons (added after the six).
    QHBoxLayout* buttonRow() const;

  protected:
    // Step 2 of loading: items of lists that depend on the configuration. A file the tables
    // depend on that cannot be read calls refuseToOpen: the window then closes with the message.
    virtual void prepareTables() {}
    void refuseToOpen(const std::string& message) { m_openRefusal = message; }
    // After the file was loaded (or not found) and before the window shows.
    virtual void afterLoad() {}
    // After the file was written, before the window closes.
    virtual void afterSave() {}
    // A double click on a cell of table `tableIndex` (gridRow 0: header), after the column
    // fitting of the header row.
    virtual void DblClickCell(int /*tableIndex*/, int /*gridRow*/, int /*gridColumn*/) {}

  private:
    void buildControls();
    // The rows Delete Row, Copy Row and Paste Row act on: the selected ones, or the current.
    std::pair<int, int> rowsToOperate(int t) const;
    // Ends the step of undo being gathered (a row operation is a step of its own).
    void recordEdit();
    std::optional<std::string> m_openRefusal;
    QAbstractButton* addButton(const char* name, int glyph);

    RuleTableWindowSetup m_setup;
    std::vector<std::unique_ptr<common::RuleTable>> m_tables;
    std::vector<RuleGridModel*> m_models;
    std::vector<RuleGridView*> m_grids;
    std::vector<bool> m_doCopy;
    std::vector<std::string> m_loaded;  // the tables' snapshots as loaded
    QTabWidget* m_tabs = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    std::vector<QAbstractButton*> m_buttons;  // the six, in order
    // Tables made from the file schema (no side data): the window offers its tools.
    bool m_plainTables = false;
    RuleTableTools* m_tools = nullptr;
};

}  // namespace quillon::gui
