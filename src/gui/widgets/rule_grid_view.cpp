/*
 * Provides a QTableView for rule grids with a second, borderless FrozenView laid over its left
 * edge. The overlay shows only the first m_frozenCount columns and shares the model, selection
 * model, delegate and vertical scroll position, so those columns stay put while the grid scrolls
 * sideways. setRuleModel installs the model on both views, shares the selection model and applies
 * the schema; applySchema and fittingWidth assume it has run. Editing of frozen data columns is
 * routed to the overlay, and moveCursor and scrollTo correct the horizontal scroll so a cell never
 * ends up beneath the overlay. Enter-jump, header double-click autosizing and Delete clearing read
 * their switches from the application state at each use.
 */
#include "gui/widgets/rule_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "core/project/app_state.h"
#include "gui/widgets/rule_grid_delegate.h"
#include "gui/widgets/rule_grid_model.h"

namespace quillon::gui {

// The view over the frozen columns: edits its cells in place, in the grid's own way.
class RuleGridView::FrozenView final : public QTableView {
  public:
    using QTableView::QTableView;
    // Opens QTableView's protected edit to the grid, so the editor of a frozen cell opens in this
    // view, above the grid.
    bool editCell(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
        return QTableView::edit(index, trigger, event);
    }
    void commitEditing() {
        // Does nothing unless an editor is open here. Otherwise it commits the editor on the
        // current cell and closes it.
        if (state() != QAbstractItemView::EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

  protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        QTableView::closeEditor(editor, hint);
        // The keys go on to the grid, which moves the current cell.
        parentWidget()->setFocus();
    }
};

RuleGridView::RuleGridView(const project::AppState& state, QWidget* parent)
    : QTableView(parent), m_state(state) {
    // The delegate is parented to the grid and later shared with the overlay.
    setItemDelegate(new RuleGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Row height is the font height plus 6 px. The overlay copies it so that both views' rows line
    // up.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The row numbers stay put: a second view showing only the frozen columns lies over the
    // left edge, sharing the model, the selection, the delegate and the vertical scrolling.
    m_frozen = new FrozenView(this);
    m_frozen->setObjectName(QStringLiteral("FrozenColumn"));
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // Overlay widths are fixed; they change only by following the grid's header through
    // sectionResized.
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_frozen->horizontalHeader()->setHighlightSections(false);
    // With no scroll bars, the overlay scrolls only through the synchronised vertical value.
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both views scroll per pixel, so a shared scroll value means the same offset in each.
    m_frozen->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozen->setItemDelegate(itemDelegate());
    m_frozen->setEditTriggers(editTriggers());
    m_frozen->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_frozen->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // The grid's viewport is drawn beneath the overlay, which therefore covers the frozen columns.
    viewport()->stackUnder(m_frozen);
    // The sync runs both ways without looping, because setValue with an unchanged value emits no
    // valueChanged.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                // Only frozen sections are copied. The overlay is then resized, since frozenWidth
                // has changed.
                if (section < m_frozenCount) {
                    m_frozen->setColumnWidth(section, size);
                    updateFrozenGeometry();
                }
            });
    // Clicks in the frozen area land on the overlay, not the grid, so row selection and
    // double-click reporting are connected for both views.
    connect(m_frozen, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (index.column() == 0)
            selectRow(index.row());
    });
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) {
                // Header double-clicks on the overlay get the same treatment as those on the
                // grid's header.
                Grid_DblClick_AutoSize(0, section);
                emit cellDoubleClicked(0, section);
            });
    connect(m_frozen, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellDoubleClicked(RuleGridModel::gridRow(index), index.column());
    });

    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        Grid_DblClick_AutoSize(0, section);
        emit cellDoubleClicked(0, section);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellDoubleClicked(RuleGridModel::gridRow(index), index.column());
    });
    connect(this, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (index.column() == 0)
            selectRow(index.row());
    });
}

void RuleGridView::setRuleModel(RuleGridModel* model) {
    m_model = model;
    setModel(model);
    m_frozen->setModel(model);
    // setModel must come first: the grid creates a new selection model there, and the overlay must
    // share that one. Otherwise the two views would keep separate selections.
    m_frozen->setSelectionModel(selectionModel());
    applySchema();
}

void RuleGridView::applySchema() {
    RuleGridModel* model = m_model;
    const auto& schema = model->schema();
    // Column 0 takes its width from numberWidth rather than from the column list.
    setColumnWidth(0, schema.numberWidth);
    m_frozen->setColumnWidth(0, schema.numberWidth);
    for (int c = 1; c < model->columnCount(); ++c) {
        setColumnWidth(c, schema.column(c).width);
        setColumnHidden(c, schema.column(c).hidden);
        m_frozen->setColumnWidth(c, schema.column(c).width);
        // In the overlay, columns at or past the frozen count are hidden, but they are still sized
        // so that the visible columns sit at the same x as in the grid.
        m_frozen->setColumnHidden(c, c >= m_frozenCount || schema.column(c).hidden);
    }
    updateFrozenGeometry();
}

void RuleGridView::setFrozenColumns(int count) {
    // Clamped to at least 1 so column 0 is always frozen. For example, setFrozenColumns(0) keeps
    // 1.
    m_frozenCount = std::max(1, count);
    // Before a model is set, the count is only stored; setRuleModel applies it later.
    if (m_model)
        applySchema();
}

int RuleGridView::frozenWidth() const {
    int width = 0;
    // Sums the visible frozen columns, bounded by the model's column count. For example, with 3
    // frozen columns of widths 40, 100 (hidden) and 80, the result is 120.
    for (int c = 0; c < m_frozenCount && (!m_model || c < m_model->columnCount()); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

int RuleGridView::currentGridRow() const {
    const QModelIndex i = currentIndex();
    // Data rows start at 1, so 0 cannot be mistaken for a real row.
    return i.isValid() ? RuleGridModel::gridRow(i) : 0;
}

int RuleGridView::currentGridColumn() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void RuleGridView::setCurrentCell(int gridRow, int gridColumn) {
    if (!m_model)
        return;
    setCurrentIndex(m_model->cellIndex(gridRow, gridColumn));
}

bool RuleGridView::jumpEnabled() const {
    return m_state.Enable_Jump_Field;
}

void RuleGridView::enterJump() {
    if (!m_model)
        return;
    // Grid_Enter_Jump works out the next cell from the current grid cell and the model's row and
    // column counts.
    common::GridCell next = common::Grid_Enter_Jump({currentGridRow(), currentGridColumn()},
                                                    m_model->rowCount(), m_model->columnCount());
    // Hidden columns cannot hold the cursor: pass over them as the grid shows them.
    for (int guard = 0;
         next.column > 0 && isColumnHidden(next.column) && guard < m_model->columnCount(); ++guard)
        next = common::Grid_Enter_Jump(next, m_model->rowCount(), m_model->columnCount());
    // The guard stops after columnCount extra steps, so if every candidate is hidden the cursor
    // still lands on the last one instead of looping forever.
    setCurrentCell(next.row, next.column);
}

bool RuleGridView::Grid_DblClick_AutoSize(int gridRow, int gridColumn) {
    // Only the header row qualifies: header double-clicks pass gridRow 0.
    if (gridRow != 0 || !m_model || !m_state.Double_Click_Auto_Size)
        return false;
    if (gridColumn < 0 || gridColumn >= m_model->columnCount())
        return false;
    setColumnWidth(gridColumn, fittingWidth(gridColumn));
    return true;
}

int RuleGridView::fittingWidth(int gridColumn) const {
    // Starts from the header's size hint, then takes the widest delegate size hint over every row.
    // The cost therefore grows with the row count.
    int width = horizontalHeader()->sectionSizeHint(gridColumn);
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex i = m_model->index(r, gridColumn);
        width = std::max(width, itemDelegateForIndex(i)->sizeHint(option, i).width());
    }
    return width;
}

void RuleGridView::updateFrozenGeometry() {
    // The x offset skips the vertical header and the frame. The height covers both the header and
    // the viewport, so the overlay's header lines up with the grid's header.
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
}

void RuleGridView::resizeEvent(QResizeEvent* event) {
    // The base class resizes the viewport first, so the overlay takes the new height.
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

QModelIndex RuleGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Moving left must not leave the cell hidden under the frozen columns.
    if (cursorAction == MoveLeft && current.column() >= m_frozenCount &&
        visualRect(current).topLeft().x() < frozenWidth()) {
        // Example: with frozenWidth 120, a cell landing at x 50 and a scroll value of 300, the new
        // value is 230. The content moves 70 px right, so the cell starts at x 120.
        const int newValue =
            horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenWidth();
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void RuleGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Column 0 is always visible in the overlay, so no scrolling is done for it at all, vertical
    // included.
    if (index.column() == 0)
        return;
    // Remembered so that, for frozen columns, the base class's sideways scroll can be undone.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < m_frozenCount) {
        // Always in view sideways: only the rows scroll.
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    // A cell scrolled to the left edge would sit under the frozen columns.
    if (const int left = visualRect(index).left(); left < frozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozenWidth());
}

bool RuleGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A frozen cell is edited in the view that shows it (the grid's own editor would lie under
    // it).
    if (index.isValid() && index.column() > 0 && index.column() < m_frozenCount)
        return m_frozen->editCell(index, trigger, event);
    return QTableView::edit(index, trigger, event);
}

void RuleGridView::commitEditing() {
    // An editor open in the overlay is committed first, then the grid's own editor.
    m_frozen->commitEditing();
    if (state() != QAbstractItemView::EditingState)
        return;
    // Closed directly rather than through the focus: while the window is not active (a dialog
    // of its own just closed), moving the focus sends the editor no focus-out, and it would
    // stay open over the cell.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    } else {
        // With no editor widget at the current index, it falls back to giving the grid the focus.
        setFocus();
    }
}

void RuleGridView::keyPressEvent(QKeyEvent* event) {
    // Enter jumps only outside editing; while an editor is open, Enter goes to the editor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && jumpEnabled() &&
        state() != QAbstractItemView::EditingState) {
        enterJump();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState && m_model) {
        // Clears the selected cells that can be typed into (check boxes keep their state).
        QModelIndexList cells = selectionModel()->selectedIndexes();
        // With nothing selected, the current cell alone is cleared.
        if (cells.isEmpty() && currentIndex().isValid())
            cells << currentIndex();
        // Writing through the model's setData keeps read-only rules. The many dataChanged signals
        // arrive before control returns to the event loop, so RuleTableHistory records the whole
        // clear as one step.
        for (const QModelIndex& i : cells)
            if (m_model->flags(i) & Qt::ItemIsEditable)
                m_model->setData(i, QString(), Qt::EditRole);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace quillon::gui
