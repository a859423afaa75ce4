/*
 * Adapts a RuleTable to a Qt table model: model column c is table column c, model row r is table
 * row r + 1, and column 0 shows a row number that cannot be edited. For each cell, the editor
 * kind, list items, read-only state and background colour are settled by asking an optional hook
 * first. When the hook gives no answer, they come from the stored per-position maps or the column
 * schema. Edits arrive through setData, which writes straight into the referenced table and emits
 * dataChanged. Changes made to the table from outside must be announced with refresh,
 * refreshColumn, reshape or refreshHeaders, because data reads the table on every call.
 */
#include "gui/widgets/rule_grid_model.h"

#include <QApplication>
#include <QPalette>

#include "core/text/text_table.h"
#include "gui/widgets/app_context.h"

namespace quillon::gui {

RuleGridModel::RuleGridModel(common::RuleTable& table, const text::TextTable& texts,
                             QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_texts(texts) {}

common::EditorKind RuleGridModel::editorAt(int gridRow, int gridColumn) const {
    // Column 0 and out-of-range columns fall back to plain text, so schema().column is only asked
    // about data columns the table has.
    if (gridColumn < 1 || gridColumn >= m_table.columnCount())
        return common::EditorKind::Text;
    const common::EditorKind byColumn = schema().column(gridColumn).editor;
    // The hook receives the schema's choice as byColumn, so it can return it unchanged for the
    // cells it leaves alone.
    return m_editorHook ? m_editorHook(gridRow, gridColumn, byColumn) : byColumn;
}

QStringList RuleGridModel::itemsAt(int gridRow, int gridColumn) const {
    if (m_itemsHook) {
        QStringList own = m_itemsHook(gridRow, gridColumn);
        // An empty list from the hook means "use the column's items", so a hook cannot force an
        // empty list.
        if (!own.isEmpty())
            return own;
    }
    QStringList out;
    const auto& items = m_table.items(gridColumn);
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& s : items)
        out << qs(s);
    return out;
}

// Read-only is the OR of three sources: column 0, the hook, and the stored flag. A stored false
// never overrides a hook that answers true.
bool RuleGridModel::isReadOnly(int gridRow, int gridColumn) const {
    if (gridColumn == 0)
        return true;
    if (m_readOnlyHook && m_readOnlyHook(gridRow, gridColumn))
        return true;
    // A position with no stored entry counts as editable.
    const auto it = m_readOnly.find({gridRow, gridColumn});
    return it != m_readOnly.end() && it->second;
}

QColor RuleGridModel::cellColor(int gridRow, int gridColumn) const {
    if (m_colorHook) {
        const QColor c = m_colorHook(gridRow, gridColumn);
        // An invalid colour from the hook defers to the stored colours, so the hook wins wherever
        // it answers.
        if (c.isValid())
            return c;
    }
    const auto it = m_colors.find({gridRow, gridColumn});
    return it != m_colors.end() ? it->second : QColor();
}

void RuleGridModel::setReadOnly(int gridRow, int gridColumn, bool readOnly) {
    // Flags are keyed by grid position, not by row content. No roles are given to dataChanged, so
    // views re-read the whole cell, including its flags.
    m_readOnly[{gridRow, gridColumn}] = readOnly;
    const QModelIndex i = cellIndex(gridRow, gridColumn);
    emit dataChanged(i, i);
}

void RuleGridModel::setCellColor(int gridRow, int gridColumn, const QColor& color) {
    m_colors[{gridRow, gridColumn}] = color;
    const QModelIndex i = cellIndex(gridRow, gridColumn);
    emit dataChanged(i, i, {Qt::BackgroundRole});
}

void RuleGridModel::clearCellFlags() {
    m_readOnly.clear();
    m_colors.clear();
    refresh();
}

void RuleGridModel::refresh() {
    // The guard avoids building index(-1, ...) on an empty table.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RuleGridModel::reshape() {
    // The pair carries no change of its own, because the table was already replaced. It makes
    // views drop every cached index and re-read the row and column counts.
    beginResetModel();
    endResetModel();
}

void RuleGridModel::refreshColumn(int gridColumn) {
    if (rowCount() > 0 && gridColumn >= 0 && gridColumn < columnCount())
        emit dataChanged(index(0, gridColumn), index(rowCount() - 1, gridColumn));
}

void RuleGridModel::refreshHeaders() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int RuleGridModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: a valid parent has no children.
    return parent.isValid() ? 0 : m_table.rowCount();
}

int RuleGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_table.columnCount();
}

QVariant RuleGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Converts to grid rows. For example, model row 0 is grid row 1.
    const int row = gridRow(index);
    const int col = index.column();
    if (col == 0) {
        switch (role) {
            case Qt::DisplayRole:
                // Without a hook the first data row shows 1, its grid row.
                return m_numberHook ? QVariant(m_numberHook(row)) : QVariant(row);
            case Qt::TextAlignmentRole:
                return int(Qt::AlignCenter);
            case Qt::BackgroundRole:
                // Column 0 takes the palette's button colour so it looks like a header.
                return QApplication::palette().color(QPalette::Button);
            default:
                return {};
        }
    }
    // Check-box cells show no text under DisplayRole, only their check state. EditRole still
    // returns the raw cell text.
    const bool check = editorAt(row, col) == common::EditorKind::CheckBox;
    switch (role) {
        case Qt::DisplayRole:
            return check ? QVariant() : QVariant(qs(m_table.cell(row, col)));
        case Qt::EditRole:
            return qs(m_table.cell(row, col));
        case Qt::CheckStateRole:
            if (!check)
                return {};
            return m_table.isChecked(row, col) ? Qt::Checked : Qt::Unchecked;
        case Qt::BackgroundRole: {
            const QColor c = cellColor(row, col);
            // An invalid colour becomes an empty QVariant, which leaves the view's default
            // background.
            return c.isValid() ? QVariant(c) : QVariant();
        }
        default:
            return {};
    }
}

bool RuleGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The same read-only rule as flags() applies here, so programmatic writes such as the view's
    // Delete key are refused on locked cells too.
    if (!index.isValid() || index.column() == 0)
        return false;
    const int row = gridRow(index);
    const int col = index.column();
    if (isReadOnly(row, col))
        return false;
    if (role == Qt::CheckStateRole) {
        const bool on = value.toInt() == Qt::Checked;
        // Check boxes are stored as "Y" or "N" in the table.
        m_table.setCell(row, col, on ? "Y" : "N");
    } else if (role == Qt::EditRole) {
        m_table.setCell(row, col, ss(value.toString()));
    } else {
        return false;
    }
    // RuleTableHistory listens to this signal, so every accepted edit schedules a history record.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags RuleGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int col = index.column();
    // Column 0 and read-only cells stay selectable but are neither editable nor checkable.
    if (col == 0 || isReadOnly(gridRow(index), col))
        return f;
    // Check-box cells are checkable rather than editable, which is why the view's Delete skips
    // them.
    if (editorAt(gridRow(index), col) == common::EditorKind::CheckBox)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

QVariant RuleGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers have text; out-of-range sections get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole) {
        const int t =
            section == 0 ? schema().numberHeaderText : schema().column(section).headerText;
        // A negative text id means the header stays blank.
        return t >= 0 ? qs(m_texts.get(t)) : QString();
    }
    // Tool tips exist only for data columns, and an empty hint text gives no tool tip.
    if (role == Qt::ToolTipRole && section > 0) {
        const int t = schema().column(section).hintText;
        if (t >= 0 && !m_texts.get(t).empty())
            return qs(m_texts.get(t));
    }
    return {};
}

}  // namespace quillon::gui
