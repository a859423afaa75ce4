#include "gui/widgets/rule_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "core/project/app_state.h"
#include "gui/widgets/rule_grid_delegate.h"
#include "gui/widgets/rule_grid_model.h"

namespace quillon::gui {

RuleGridView::RuleGridView(const AppState& state, QWidget* parent)
    : QTableView(parent), m_state(state) {
    setItemDelegate(new RuleGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The row numbers stay put: a second view showing only column 0 lies over the left edge,
    // sharing the model, the selection and the vertical scrolling.
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("FrozenColumn"));
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_frozen->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    viewport()->stackUnder(m_frozen);
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (section == 0) {
                    m_frozen->setColumnWidth(0, size);
                    updateFrozenGeometry();
                }
            });
    connect(m_frozen, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& index) { selectRow(index.row()); });
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int) {
        Grid_DblClick_AutoSize(0, 0);
        emit cellDoubleClicked(0, 0);
    });
    connect(m_frozen, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellDoubleClicked(RuleGridModel::gridRow(index), 0);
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
    m_frozen->setSelectionModel(selectionModel());
    applySchema();
}

void RuleGridView::applySchema() {
    RuleGridModel* model = m_model;
    for (int c = 1; c < model->columnCount(); ++c)
        m_frozen->setColumnHidden(c, true);
    const auto& schema = model->schema();
    setColumnWidth(0, schema.numberWidth);
    m_frozen->setColumnWidth(0, schema.numberWidth);
    updateFrozenGeometry();
    for (int c = 1; c < model->columnCount(); ++c) {
        setColumnWidth(c, schema.column(c).width);
        setColumnHidden(c, schema.column(c).hidden);
    }
}

int RuleGridView::currentGridRow() const {
    const QModelIndex i = currentIndex();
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
    GridCell next = Grid_Enter_Jump({currentGridRow(), currentGridColumn()}, m_model->rowCount(),
                                    m_model->columnCount());
    // Hidden columns cannot hold the cursor: pass over them as the grid shows them.
    for (int guard = 0;
         next.column > 0 && isColumnHidden(next.column) && guard < m_model->columnCount(); ++guard)
        next = Grid_Enter_Jump(next, m_model->rowCount(), m_model->columnCount());
    setCurrentCell(next.row, next.column);
}

bool RuleGridView::Grid_DblClick_AutoSize(int gridRow, int gridColumn) {
    if (gridRow != 0 || !m_model || !m_state.Double_Click_Auto_Size)
        return false;
    if (gridColumn < 0 || gridColumn >= m_model->columnCount())
        return false;
    setColumnWidth(gridColumn, fittingWidth(gridColumn));
    return true;
}

int RuleGridView::fittingWidth(int gridColumn) const {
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
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                          viewport()->height() + horizontalHeader()->height());
}

void RuleGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

QModelIndex RuleGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Moving left must not leave the cell hidden under the frozen column.
    if (cursorAction == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < m_frozen->columnWidth(0)) {
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x() -
                             m_frozen->columnWidth(0);
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void RuleGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}

void RuleGridView::commitEditing() {
    if (state() != QAbstractItemView::EditingState)
        return;
    // Closed directly rather than through the focus: while the window is not active (a dialog
    // of its own just closed), moving the focus sends the editor no focus-out, and it would
    // stay open over the cell.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    } else {
        setFocus();
    }
}

void RuleGridView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && jumpEnabled() &&
        state() != QAbstractItemView::EditingState) {
        enterJump();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState && m_model) {
        // Clears the selected cells that can be typed into (check boxes keep their state).
        QModelIndexList cells = selectionModel()->selectedIndexes();
        if (cells.isEmpty() && currentIndex().isValid())
            cells << currentIndex();
        for (const QModelIndex& i : cells)
            if (m_model->flags(i) & Qt::ItemIsEditable)
                m_model->setData(i, QString(), Qt::EditRole);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace quillon::gui
