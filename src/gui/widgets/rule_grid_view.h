#pragma once
#include <QTableView>

namespace quillon::project {
struct AppState;
}  // namespace quillon::project

namespace quillon::gui {

class RuleGridModel;

// The rule grid: a table view on a RuleGridModel with the shared table behaviour. The table
// options are read from the application state each time they are used.
// - Enter moves to the next cell (Grid_Enter_Jump) when Enable_Jump_Field is on;
// - a double click on a header cell fits the column (Grid_DblClick_AutoSize) when
//   Double_Click_Auto_Size is on; every double click is then reported by cellDoubleClicked;
// - a click in column 0 selects the row; ranges can be selected; columns can be resized;
// - Delete clears the selected cells that can be typed into;
// - column 0 (the row number), or the first columns a window freezes, stays in place when the
//   table scrolls sideways (the frozen cells are edited where they are shown).
class RuleGridView final : public QTableView {
    Q_OBJECT
  public:
    RuleGridView(const project::AppState& state, QWidget* parent = nullptr);

    // Sets the model and applies its schema: column widths and hidden columns.
    void setRuleModel(RuleGridModel* model);
    RuleGridModel* ruleModel() const { return m_model; }
    // Applies the schema's column widths and hidden columns (again after a model reset).
    void applySchema();

    // The current cell in grid coordinates (row 1..N; 0 when there is none).
    int currentGridRow() const;
    int currentGridColumn() const;
    void setCurrentCell(int gridRow, int gridColumn);

    // Columns 0..count-1 stay in place when the table scrolls sideways (at least column 0).
    void setFrozenColumns(int count);
    int frozenColumns() const { return m_frozenCount; }
    // Width of the frozen columns (what the sideways scrolling never covers).
    int frozenWidth() const;

    using QTableView::edit;
    // Writes an open in-place editor into the model and closes it.
    void commitEditing();

    bool jumpEnabled() const;
    // Grid_Enter_Jump: moves the current cell as Enter does with the option on.
    void enterJump();
    // Grid_DblClick_AutoSize: on the header row with the option on, fits the column to its
    // widest content. Returns whether it did.
    bool Grid_DblClick_AutoSize(int gridRow, int gridColumn);
    // Width that fits every cell of the column and its header.
    int fittingWidth(int gridColumn) const;

  signals:
    // A double click on a cell; gridRow 0 is the header row.
    void cellDoubleClicked(int gridRow, int gridColumn);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  private:
    const project::AppState& m_state;
    void updateFrozenGeometry();

    RuleGridModel* m_model = nullptr;
    class FrozenView;
    FrozenView* m_frozen;  // the frozen columns drawn over the left edge
    int m_frozenCount = 1;
};

}  // namespace quillon::gui
