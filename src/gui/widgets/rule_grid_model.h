#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>

#include "core/common/rule_table.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::gui {

// The item model of a rule grid over a RuleTable. Model column c is grid column c (0 is the
// row number, not editable); model row r is grid row r + 1 (the grid's header row 0 is the
// horizontal header). Check-box columns work through Qt::CheckStateRole and keep "Y"/"N" in
// the table; the header's tool tip is the column hint (GridHint).
//
// Per cell, a window may choose the editor and its items at edit time, mark cells read-only
// and colour them: either through the stored flags (setReadOnly/setCellColor, which stay at
// their position when rows move) or through hooks computed from the window's own row data.
class RuleGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    RuleGridModel(common::RuleTable& table, const text::TextTable& texts,
                  QObject* parent = nullptr);

    common::RuleTable& table() const { return m_table; }
    const common::TableSchema& schema() const { return m_table.schema(); }

    // Grid coordinates of an index and back (row 1..N).
    static int gridRow(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex cellIndex(int gridRow, int gridColumn) const {
        return index(gridRow - 1, gridColumn);
    }

    // The editor of a cell at edit time, and the items of its list.
    common::EditorKind editorAt(int gridRow, int gridColumn) const;
    QStringList itemsAt(int gridRow, int gridColumn) const;
    bool isReadOnly(int gridRow, int gridColumn) const;
    QColor cellColor(int gridRow, int gridColumn) const;  // invalid: the default background

    void setReadOnly(int gridRow, int gridColumn, bool readOnly);
    void setCellColor(int gridRow, int gridColumn, const QColor& color);
    void clearCellFlags();

    using EditorHook =
        std::function<common::EditorKind(int gridRow, int gridColumn, common::EditorKind byColumn)>;
    using ItemsHook = std::function<QStringList(int gridRow, int gridColumn)>;  // empty: column's
    using ReadOnlyHook = std::function<bool(int gridRow, int gridColumn)>;
    using ColorHook = std::function<QColor(int gridRow, int gridColumn)>;
    void setEditorHook(EditorHook hook) { m_editorHook = std::move(hook); }
    void setItemsHook(ItemsHook hook) { m_itemsHook = std::move(hook); }
    void setReadOnlyHook(ReadOnlyHook hook) { m_readOnlyHook = std::move(hook); }
    void setColorHook(ColorHook hook) { m_colorHook = std::move(hook); }
    // The text of column 0 (default: the grid row number).
    using NumberHook = std::function<QString(int gridRow)>;
    void setNumberHook(NumberHook hook) { m_numberHook = std::move(hook); }

    // Tells the views that the table changed behind the model (load, row operations).
    void refresh();
    // Tells the views that the table was replaced (its row count may differ): a model reset.
    void reshape();
    // Tells the views that one column changed (e.g. column 0 after renumbering).
    void refreshColumn(int gridColumn);
    // Tells the views that the header texts changed (language switch).
    void refreshHeaders();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    common::RuleTable& m_table;
    const text::TextTable& m_texts;
    std::map<std::pair<int, int>, bool> m_readOnly;
    std::map<std::pair<int, int>, QColor> m_colors;
    EditorHook m_editorHook;
    ItemsHook m_itemsHook;
    ReadOnlyHook m_readOnlyHook;
    ColorHook m_colorHook;
    NumberHook m_numberHook;
};

}  // namespace quillon::gui
