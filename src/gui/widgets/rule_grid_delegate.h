#pragma once
#include <QStyledItemDelegate>

namespace quillon::gui {

class RuleGridView;

// The in-place editors of a rule grid, chosen per cell at edit time from the model: a line
// edit (with the column's length limit), an editable combo, or a drop-down list. Check-box
// cells have no editor (the model toggles them). Enter in an editor moves on as the view's
// Enter jump says, when that option is on.
class RuleGridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit RuleGridDelegate(RuleGridView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // Check-box cells: the box drawn in the middle of the cell, a click anywhere in the cell
    // toggles it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    RuleGridView* m_view;
};

}  // namespace quillon::gui
