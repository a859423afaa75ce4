#include "gui/eip/UEtherNetIP_Data_Seg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/platform/decimal_separator.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

namespace {

constexpr int kColumns = 9;
constexpr int kValueColumn = 4;
constexpr int kValueIntColumn = 8;
constexpr int kWidths[kColumns] = {45, 100, 60, 60, 200, 60, 60, 60, 60};

// The Value column's editor: a drop-down list of the enum descriptions (nothing else can be
// chosen) for enum parameters, a plain line editor otherwise.
class ValueDelegate final : public QStyledItemDelegate {
  public:
    ValueDelegate(const eip::TTargetConfig& tc, QObject* parent)
        : QStyledItemDelegate(parent), m_tc(tc) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const eip::TTC_ParamObj* p = param(index);
        if (!p || !p->Enum || p->isReal())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("CB_Enum"));
        combo->setEditable(false);
        for (const auto& d : p->EnumString)
            combo->addItem(qs(d));
        // A choice is taken at once, as the list closes.
        connect(combo, &QComboBox::activated, combo, [this, combo] {
            auto* self = const_cast<ValueDelegate*>(this);
            emit self->commitData(combo);
        });
        // The list opens at once: choosing is the only thing this editor does.
        QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() >= 0)
                model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

  private:
    const eip::TTC_ParamObj* param(const QModelIndex& index) const {
        const auto r = static_cast<std::size_t>(index.row());
        return r < m_tc.ListParamObject.size() ? &m_tc.ListParamObject[r] : nullptr;
    }
    const eip::TTargetConfig& m_tc;
};

}  // namespace

eip::UserNumberFormat userNumberFormat() {
    const QLocale locale;
    eip::UserNumberFormat f;
    f.decimal = std::string(1, Get_Decimal_Separator(locale));
    f.group = ss(locale.groupSeparator());
    if (f.group.empty() || f.group == f.decimal)
        f.group = f.decimal == "," ? "." : ",";
    return f;
}

TFEtherNetIP_Data_Seg::TFEtherNetIP_Data_Seg(AppContext& ctx, QWidget* parent)
    : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("TFEtherNetIP_Data_Seg"));
    buildControls();
    Set_Lang();
}

void TFEtherNetIP_Data_Seg::buildControls() {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_grid = new QTableWidget(0, kColumns, body());
    m_grid->setObjectName(QStringLiteral("ASG_DataSeg"));
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    // Not on a mere change of the current cell: an enum list would pop up on opening.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->setItemDelegateForColumn(kValueColumn, new ValueDelegate(TC, m_grid));
    connect(m_grid, &QTableWidget::itemChanged, this, &TFEtherNetIP_Data_Seg::onItemChanged);
    layout->addWidget(m_grid, 1);

    m_ok = FlatButton::dialogButton(body(), "Btn_OK", FlatButton::Glyph::Ok);
    m_cancel = FlatButton::dialogButton(body(), "Btn_Cancel", FlatButton::Glyph::Cancel);
    layout->addWidget(FlatButton::buttonStrip(body(), {m_ok, m_cancel}));
    connect(m_ok, &QAbstractButton::clicked, this, &TFEtherNetIP_Data_Seg::Btn_OKClick);
    connect(m_cancel, &QAbstractButton::clicked, this, &TFEtherNetIP_Data_Seg::Btn_CancelClick);

    Init_Table();
    resize(800, 337);
}

void TFEtherNetIP_Data_Seg::Init_Table() {
    m_grid->setColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnWidth(c, kWidths[c]);
    m_grid->horizontalHeader()->setStretchLastSection(false);
}

void TFEtherNetIP_Data_Seg::Set_Lang() {
    setWindowTitle(m_ctx.text(2400));
    titleBand()->setDescription(m_ctx.text(2401));
    m_ok->setText(m_ctx.text(2402));
    m_ok->setToolTip(m_ctx.text(2404));
    m_cancel->setText(m_ctx.text(2403));
    m_cancel->setToolTip(m_ctx.text(2405));
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << m_ctx.text(2406 + c);
    m_grid->setHorizontalHeaderLabels(headers);
}

void TFEtherNetIP_Data_Seg::FormShow() {
    m_filling = true;
    m_grid->clearContents();
    const auto& params = TC.ListParamObject;
    const int rows = params.empty() ? 1 : static_cast<int>(params.size());
    m_grid->setRowCount(rows);
    auto readOnly = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        return item;
    };
    if (params.empty())
        for (int c = 0; c < kColumns; ++c)
            m_grid->setItem(0, c, readOnly(QString()));
    const eip::UserNumberFormat& f = numberFormat;
    for (int r = 0; r < static_cast<int>(params.size()); ++r) {
        const eip::TTC_ParamObj& p = params[static_cast<std::size_t>(r)];
        const bool real = p.isReal();
        auto num = [&](std::int64_t i, double d) {
            return qs(real ? eip::formatRealForUser(d, f) : std::to_string(i));
        };
        m_grid->setItem(r, 0, readOnly(QString::number(r + 1)));
        m_grid->setItem(r, 1, readOnly(qs(p.Name)));
        m_grid->setItem(r, 2, readOnly(QString::number(p.DataSizeByte)));
        m_grid->setItem(r, 3, readOnly(QString::number(p.DataType)));
        auto* value = new QTableWidgetItem(qs(eip::valueCellText(p, f)));
        if (p.Empty) {
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            value->setBackground(kValueColour);
        }
        m_grid->setItem(r, kValueColumn, value);
        m_grid->setItem(r, 5, readOnly(num(p.Default, p.DefaultReal)));
        m_grid->setItem(r, 6, readOnly(num(p.Min, p.MinReal)));
        m_grid->setItem(r, 7, readOnly(num(p.Max, p.MaxReal)));
        m_grid->setItem(r, kValueIntColumn,
                        readOnly(p.Enum ? QString::number(p.Value) : QString()));
        m_grid->item(r, 1)->setToolTip(qs(p.Name));
    }
    m_filling = false;
    m_shownValues = valueTexts();
    m_grid->setCurrentCell(0, kValueColumn);
    m_grid->setFocus();
}

QStringList TFEtherNetIP_Data_Seg::valueTexts() const {
    QStringList texts;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, kValueColumn);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

bool TFEtherNetIP_Data_Seg::hasUnsavedChanges() const {
    return valueTexts() != m_shownValues;
}

void TFEtherNetIP_Data_Seg::onItemChanged(QTableWidgetItem* item) {
    if (m_filling || !item || item->column() != kValueColumn)
        return;
    const auto r = static_cast<std::size_t>(item->row());
    if (r >= TC.ListParamObject.size())
        return;
    const eip::TTC_ParamObj& p = TC.ListParamObject[r];
    if (p.Enum && !p.isReal())
        ASG_DataSegComboChange(item->row() + 1, item->text());
}

void TFEtherNetIP_Data_Seg::ASG_DataSegComboChange(int row, const QString& description) {
    const auto r = static_cast<std::size_t>(row - 1);
    if (r >= TC.ListParamObject.size())
        return;
    eip::TTC_ParamObj& p = TC.ListParamObject[r];
    p.Value = p.SetValueFromEnum(ss(description));
    const bool was = m_filling;
    m_filling = true;
    if (QTableWidgetItem* v = m_grid->item(row - 1, kValueColumn); v && v->text() != description)
        v->setText(description);
    if (QTableWidgetItem* i = m_grid->item(row - 1, kValueIntColumn))
        i->setText(QString::number(p.Value));
    m_filling = was;
}

bool TFEtherNetIP_Data_Seg::Check_Value() {
    std::vector<std::string> texts;
    for (int r = 0; r < static_cast<int>(TC.ListParamObject.size()); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, kValueColumn);
        texts.push_back(item ? ss(item->text()) : std::string());
    }
    if (Status bad = eip::Check_Value(TC, texts, m_ctx.texts, numberFormat)) {
        MessageBox::error(this, qs(bad->message));
        return false;
    }
    return true;
}

void TFEtherNetIP_Data_Seg::Btn_OKClick() {
    // Leaving the current cell writes an open editor's text into the grid first.
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    m_grid->setCurrentItem(nullptr);
    m_grid->setCurrentCell(row, column);
    if (Check_Value())
        accept();
}

void TFEtherNetIP_Data_Seg::Btn_CancelClick() {
    reject();
}

}  // namespace quillon::gui
