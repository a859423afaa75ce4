#include "gui/widgets/rule_grid_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"

namespace quillon::gui {

RuleGridDelegate::RuleGridDelegate(RuleGridView* view) : QStyledItemDelegate(view), m_view(view) {}

QWidget* RuleGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const auto* model = qobject_cast<const RuleGridModel*>(index.model());
    if (!model || index.column() == 0)
        return nullptr;
    const int row = RuleGridModel::gridRow(index);
    const int col = index.column();
    switch (model->editorAt(row, col)) {
        case EditorKind::CheckBox:
            return nullptr;
        case EditorKind::Combo:
        case EditorKind::DropDown: {
            auto* box = new QComboBox(parent);
            box->setObjectName(QStringLiteral("CellCombo"));
            box->setEditable(model->editorAt(row, col) == EditorKind::Combo);
            box->setMaxVisibleItems(20);
            box->addItems(model->itemsAt(row, col));
            box->setFrame(false);
            return box;
        }
        case EditorKind::Text:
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
        if (box->isEditable()) {
            box->setEditText(text);
            return;
        }
        int i = box->findText(text);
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
        model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool RuleGridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_view->jumpEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* editor = qobject_cast<QWidget*>(object);
            auto* box = qobject_cast<QComboBox*>(object);
            if (editor && !(box && box->view()->isVisible())) {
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
