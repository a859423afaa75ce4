/*
 * The delegate asks the model which editor a cell takes, creates it, and moves text between the
 * cell and that editor. Checkable cells bypass editors entirely: paint draws their box centred,
 * and editorEvent toggles it through the model on a left click. eventFilter runs on the open
 * editors and turns Enter into the view's jump once the value is committed.
 */
#include "gui/widgets/rule_grid_delegate.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"

namespace quillon::gui {

RuleGridDelegate::RuleGridDelegate(RuleGridView* view) : QStyledItemDelegate(view), m_view(view) {}

QWidget* RuleGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    // A model that is not a RuleGridModel, and column 0, get no editor, so those cells are never
    // edited in place.
    const auto* model = qobject_cast<const RuleGridModel*>(index.model());
    if (!model || index.column() == 0)
        return nullptr;
    const int row = RuleGridModel::gridRow(index);
    const int col = index.column();
    switch (model->editorAt(row, col)) {
        // Check-box cells are toggled by editorEvent, never through an editor.
        case common::EditorKind::CheckBox:
            return nullptr;
        case common::EditorKind::Combo:
        case common::EditorKind::DropDown: {
            auto* box = new QComboBox(parent);
            box->setObjectName(QStringLiteral("CellCombo"));
            // Combo lets the user type a value of their own; DropDown only offers the listed
            // items.
            box->setEditable(model->editorAt(row, col) == common::EditorKind::Combo);
            box->setMaxVisibleItems(20);
            box->addItems(model->itemsAt(row, col));
            // An editable combo takes the column's length limit like a text cell.
            if (const int limit = model->schema().column(col).maxLength;
                limit > 0 && box->lineEdit())
                box->lineEdit()->setMaxLength(limit);
            box->setFrame(false);
            return box;
        }
        case common::EditorKind::Text:
        default: {
            auto* edit =
                qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
            if (!edit)
                edit = new QLineEdit(parent);
            edit->setObjectName(QStringLiteral("CellEdit"));
            const int limit = model->schema().column(col).maxLength;
            if (limit > 0)
                edit->setMaxLength(limit);
            edit->setFrame(false);
            return edit;
        }
    }
}

void RuleGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // An editable combo shows the cell's text as it stands, whether or not it is one of the
        // items.
        if (box->isEditable()) {
            box->setEditText(text);
            return;
        }
        int i = box->findText(text);
        // An empty cell whose list has no empty item selects nothing, so the combo does not show
        // its first item in place of the blank.
        if (text.isEmpty() && i < 0) {
            box->setCurrentIndex(-1);
            return;
        }
        if (i < 0) {
            // A value outside the list (e.g. from a hand-edited file) stays selectable, so opening
            // the editor never changes the cell by itself.
            box->insertItem(0, text);
            i = 0;
        }
        box->setCurrentIndex(i);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void RuleGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // The combo's current text is stored: for an editable combo this is the typed text, for a
        // drop-down with nothing selected it is an empty string.
        model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

namespace {

// Whether a cell is user-checkable decides both its own painting and its click handling.
bool isCheckCell(const QModelIndex& index) {
    return index.isValid() && (index.flags() & Qt::ItemIsUserCheckable);
}

}  // namespace

void RuleGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (!isCheckCell(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem box = opt;
    // The box's size is taken while the option still has its check indicator, so it follows the
    // style; only its position changes afterwards.
    box.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
    // The cell without its check box, then the box centred.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // The box is centred on the whole cell rather than placed where the style puts it.
    box.rect.moveCenter(option.rect.center());
    // The box is drawn without a focus mark, and as on only for Qt::Checked, so a partly checked
    // value is drawn off.
    box.state &= ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off);
    box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                       : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

bool RuleGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A release of the left button anywhere inside the cell toggles it; other buttons and releases
    // outside the cell are left unhandled.
    if (isCheckCell(index) && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The result of setData is returned, so a change the model refuses counts as not handled.
        return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    // Press and double-click on a check cell are handled by neither this delegate nor the base
    // one, so one click toggles the cell only once, on its release.
    if (isCheckCell(index) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        return false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool RuleGridDelegate::eventFilter(QObject* object, QEvent* event) {
    // Enter is taken over only while the view's jump option is on; otherwise the key goes to the
    // base handling.
    if (event->type() == QEvent::KeyPress && m_view->jumpEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* editor = qobject_cast<QWidget*>(object);
            auto* box = qobject_cast<QComboBox*>(object);
            // While a combo's popup list is open, Enter is left to that list so it can take the
            // highlighted item.
            if (editor && !(box && box->view()->isVisible())) {
                // The value is committed before the editor closes, so it reaches the model before
                // enterJump moves on; returning true keeps the key from the editor and the view.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_view->enterJump();
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace quillon::gui
