/*
 * Edits the values of an EtherNet/IP target's parameters, held in the public TC, in a ten-column
 * grid where row r shows TC.ListParamObject[r]. FormShow fills the grid from TC and records the
 * value texts so hasUnsavedChanges can compare against them. m_filling is raised whenever the code
 * itself writes cells, so onItemChanged ignores those writes. Enum parameters that are not real
 * are edited through ValueDelegate's drop-down and stored into TC at once by
 * ASG_DataSegComboChange. Other values stay as grid text, are marked by markValue as they change,
 * and are checked with eip::Check_Value when OK is pressed. Texts are read and written with
 * numberFormat, whose separators userNumberFormat derives from the locale.
 */
#include "gui/eip/UEtherNetIP_Data_Seg.h"

#include <algorithm>
#include <functional>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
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

// Columns 0, 2, 6, 7 and 8 (number, bytes, default, min, max) are used by number where they are
// filled.
constexpr int kColumns = 10;
constexpr int kNameColumn = 1;
constexpr int kTypeColumn = 3;
constexpr int kValueColumn = 4;
constexpr int kUnitsColumn = 5;
constexpr int kValueIntColumn = 9;
constexpr int kWidths[kColumns] = {45, 160, 60, 70, 200, 60, 70, 70, 70, 60};
// One text id per column, in column order; Set_Lang reads them by index.
constexpr int kHeaderTexts[kColumns] = {texts::Param,           texts::Name,  texts::NumBytes,
                                        texts::DataSegDataType, texts::Value, texts::Units,
                                        texts::Default,         texts::Min,   texts::Max,
                                        texts::ValueInt};
// The Name column grows with its texts up to this width; the user can drag it wider.
constexpr int kMaxNameWidth = 360;

// The Value column's editor: a drop-down list of the enum descriptions (nothing else can be
// chosen) for enum parameters, a plain line editor otherwise.
class ValueDelegate final : public QStyledItemDelegate {
  public:
    // `check` gives the reason a text of a row's value cannot be stored, or none.
    using Check = std::function<common::Status(int row, const QString& text)>;
    // Keeps a reference to TC, not a copy, so an editor opened later sees the values TC holds
    // then, even though the delegate is made before TC is filled.
    ValueDelegate(const eip::TTargetConfig& tc, Check check, QObject* parent)
        : QStyledItemDelegate(parent), m_tc(tc), m_check(std::move(check)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const eip::TTC_ParamObj* p = param(index);
        // Rows with no parameter, parameters without Enum, and real parameters (enum or not) get
        // the line editor.
        if (!p || !p->Enum || p->isReal()) {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            // Marked at every key, before the cell is left.
            if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                const int row = index.row();
                // textEdited fires only on typing, not on setText, so the check runs on the user's
                // keys. The connection's context is the editor, so it goes away with it, and the
                // row is fixed when the editor is made.
                connect(line, &QLineEdit::textEdited, line, [this, line, row](const QString& t) {
                    const common::Status bad = m_check(row, t);
                    line->setStyleSheet(
                        bad ? QStringLiteral("background: %1")
                                  .arg(TFEtherNetIP_Data_Seg::kBadValueColour.name())
                            : QString());
                    line->setToolTip(bad ? qs(bad->message) : QString());
                });
            }
            return editor;
        }
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("CB_Enum"));
        // Not editable, so only a listed description can be chosen.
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
            // findText gives -1 when the cell's text is not in the list, which leaves no item
            // chosen.
            combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // With nothing chosen the cell keeps its text.
            if (combo->currentIndex() >= 0)
                model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

  private:
    const eip::TTC_ParamObj* param(const QModelIndex& index) const {
        const auto r = static_cast<std::size_t>(index.row());
        // Null for rows past the list, such as the blank row shown when TC has no parameters.
        return r < m_tc.ListParamObject.size() ? &m_tc.ListParamObject[r] : nullptr;
    }
    const eip::TTargetConfig& m_tc;
    Check m_check;
};

}  // namespace

eip::UserNumberFormat userNumberFormat() {
    const QLocale locale;
    eip::UserNumberFormat f;
    f.decimal = std::string(1, Get_Decimal_Separator(locale));
    f.group = ss(locale.groupSeparator());
    // A locale with no group separator, or one equal to the decimal, gets the other of "," and
    // ".". Example: decimal "," with group "," gives group "."; decimal "." with no group gives
    // ",".
    if (f.group.empty() || f.group == f.decimal)
        f.group = f.decimal == "," ? "." : ",";
    return f;
}

TFEtherNetIP_Data_Seg::TFEtherNetIP_Data_Seg(AppContext& ctx, QWidget* parent)
    : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("TFEtherNetIP_Data_Seg"));
    buildControls();
    // After buildControls, because it sets texts on the controls made there.
    Set_Lang();
}

void TFEtherNetIP_Data_Seg::buildControls() {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* tools = new QWidget(body());
    auto* toolsLayout = new QHBoxLayout(tools);
    toolsLayout->setContentsMargins(8, 6, 8, 6);
    m_filter = new QLineEdit(tools);
    m_filter->setObjectName(QStringLiteral("E_Filter"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setMinimumWidth(220);
    connect(m_filter, &QLineEdit::textChanged, this, &TFEtherNetIP_Data_Seg::applyFilter);
    m_reset = new QPushButton(tools);
    m_reset->setObjectName(QStringLiteral("Btn_Reset"));
    connect(m_reset, &QAbstractButton::clicked, this,
            [this] { resetToDefault(m_grid->currentRow()); });
    m_resetAll = new QPushButton(tools);
    m_resetAll->setObjectName(QStringLiteral("Btn_Reset_All"));
    connect(m_resetAll, &QAbstractButton::clicked, this,
            &TFEtherNetIP_Data_Seg::resetAllToDefaults);
    // Enter in the filter box must not press a reset button.
    m_reset->setAutoDefault(false);
    m_resetAll->setAutoDefault(false);
    toolsLayout->addWidget(m_filter);
    toolsLayout->addStretch(1);
    toolsLayout->addWidget(m_reset);
    toolsLayout->addWidget(m_resetAll);
    layout->addWidget(tools);

    m_grid = new QTableWidget(0, kColumns, body());
    m_grid->setObjectName(QStringLiteral("ASG_DataSeg"));
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    // Not on a mere change of the current cell: an enum list would pop up on opening.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    // Only the Value column gets the delegate; the delegate is parented to the grid.
    m_grid->setItemDelegateForColumn(
        kValueColumn,
        new ValueDelegate(
            TC, [this](int row, const QString& text) { return checkText(row, text); }, m_grid));
    connect(m_grid, &QTableWidget::itemChanged, this, &TFEtherNetIP_Data_Seg::onItemChanged);
    // currentCellChanged passes the new row first; the other arguments are not used.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) { showHelp(row); });
    layout->addWidget(m_grid, 1);

    // The help string of the current parameter.
    m_help = new QLabel(body());
    m_help->setObjectName(QStringLiteral("L_Help"));
    m_help->setWordWrap(true);
    m_help->setContentsMargins(8, 4, 8, 0);
    // Room for two lines of help before the window grows.
    m_help->setMinimumHeight(m_help->fontMetrics().height() * 2 + 4);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_help->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_help);

    m_ok = FlatButton::dialogButton(body(), "Btn_OK", FlatButton::Glyph::Ok);
    m_cancel = FlatButton::dialogButton(body(), "Btn_Cancel", FlatButton::Glyph::Cancel);
    layout->addWidget(FlatButton::buttonStrip(body(), {m_ok, m_cancel}));
    connect(m_ok, &QAbstractButton::clicked, this, &TFEtherNetIP_Data_Seg::Btn_OKClick);
    connect(m_cancel, &QAbstractButton::clicked, this, &TFEtherNetIP_Data_Seg::Btn_CancelClick);

    // Called last, once m_grid exists.
    Init_Table();
    resize(960, 420);
}

void TFEtherNetIP_Data_Seg::Init_Table() {
    m_grid->setColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnWidth(c, kWidths[c]);
    // Every column is resizable by the user, and none stretches, so the widths start at kWidths.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void TFEtherNetIP_Data_Seg::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::DataSegEtherNetIpDataSegmentEditor));
    // The title and the band use two different text ids.
    titleBand()->setDescription(m_ctx.text(texts::DataSegEtherNetIpDataSegmentEditor2));
    m_ok->setText(m_ctx.text(texts::DataSegOk));
    m_ok->setToolTip(m_ctx.text(texts::ConfirmAndSaveDataSegment));
    m_cancel->setText(m_ctx.text(texts::DataSegCancel));
    m_cancel->setToolTip(m_ctx.text(texts::ExitWithoutSaveDataSegment));
    m_filter->setPlaceholderText(m_ctx.text(texts::FilterParameterNames));
    m_reset->setText(m_ctx.text(texts::ResetToDefault));
    m_reset->setToolTip(m_ctx.text(texts::SetSelectedParameterToIts));
    m_resetAll->setText(m_ctx.text(texts::ResetAllToDefaults));
    m_resetAll->setToolTip(m_ctx.text(texts::SetEveryParameterToIts));
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << m_ctx.text(kHeaderTexts[c]);
    m_grid->setHorizontalHeaderLabels(headers);
}

void TFEtherNetIP_Data_Seg::FormShow() {
    // Raised for the whole fill, so the itemChanged signals from setItem run no checks.
    m_filling = true;
    m_grid->clearContents();
    const auto& params = TC.ListParamObject;
    m_texts = eip::parameterTexts(TC);
    // clearContents keeps the row count, so it is set here; with no parameters one blank read-only
    // row is shown, so the grid is never empty.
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
        // m_texts is indexed by row like ListParamObject.
        const eip::EdsParamTexts& t = m_texts[static_cast<std::size_t>(r)];
        const bool real = p.isReal();
        auto num = [&](std::int64_t i, double d) {
            return qs(real ? eip::formatRealForUser(d, f) : std::to_string(i));
        };
        m_grid->setItem(r, 0, readOnly(QString::number(r + 1)));
        m_grid->setItem(r, kNameColumn, readOnly(qs(p.Name)));
        m_grid->setItem(r, 2, readOnly(QString::number(p.DataSizeByte)));
        // The type by its name; the code stays in the tooltip (and shows when it names none).
        const std::string_view typeName = eip::cipTypeName(p.DataType);
        // The type code in decimal and hex, upper-cased as a whole. Example: DataType 199 gives
        // "199 (0XC7)".
        const QString code = QStringLiteral("%1 (0x%2)")
                                 .arg(p.DataType)
                                 .arg(p.DataType, 2, 16, QLatin1Char('0'))
                                 .toUpper();
        m_grid->setItem(
            r, kTypeColumn,
            readOnly(p.Empty            ? QString()
                     : typeName.empty() ? QString::number(p.DataType)
                                        : QString::fromLatin1(typeName.data(),
                                                              static_cast<int>(typeName.size()))));
        m_grid->item(r, kTypeColumn)->setToolTip(code);
        auto* value = new QTableWidgetItem(qs(eip::valueCellText(p, f)));
        // Empty parameters get a read-only value cell; others are editable and get kValueColour as
        // background.
        if (p.Empty) {
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            value->setBackground(kValueColour);
        }
        m_grid->setItem(r, kValueColumn, value);
        m_grid->setItem(r, kUnitsColumn, readOnly(qs(t.units)));
        m_grid->setItem(r, 6, readOnly(num(p.Default, p.DefaultReal)));
        m_grid->setItem(r, 7, readOnly(num(p.Min, p.MinReal)));
        m_grid->setItem(r, 8, readOnly(num(p.Max, p.MaxReal)));
        // The numeric value is shown only for enum parameters.
        m_grid->setItem(r, kValueIntColumn,
                        readOnly(p.Enum ? QString::number(p.Value) : QString()));
        m_grid->item(r, kNameColumn)
            ->setToolTip(t.help.empty() ? qs(p.Name)
                                        : qs(p.Name) + QStringLiteral("\n") + qs(t.help));
    }
    // Lowered before the resizing, filter and current-cell steps, which write no cells.
    m_filling = false;
    // Wide enough for the names, within reason; the user can drag it further.
    m_grid->resizeColumnToContents(kNameColumn);
    // Example: names needing 500 px give 360; names needing 100 px give 160, the column's starting
    // width.
    m_grid->setColumnWidth(kNameColumn, std::clamp(m_grid->columnWidth(kNameColumn),
                                                   kWidths[kNameColumn], kMaxNameWidth));
    // Clears a filter from an earlier opening, which shows every row again.
    m_filter->clear();
    // The snapshot that hasUnsavedChanges compares against, taken once the grid is filled.
    m_shownValues = valueTexts();
    // Making this cell current opens no editor, because the edit triggers leave out current-cell
    // changes.
    m_grid->setCurrentCell(0, kValueColumn);
    showHelp(0);
    m_grid->setFocus();
}

void TFEtherNetIP_Data_Seg::showHelp(int row) {
    const auto r = static_cast<std::size_t>(row);
    // Row -1 (no current cell) or a row past m_texts shows no help.
    m_help->setText(row >= 0 && r < m_texts.size() ? qs(m_texts[r].help) : QString());
}

void TFEtherNetIP_Data_Seg::applyFilter(const QString& text) {
    const QString wanted = text.trimmed();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* name = m_grid->item(r, kNameColumn);
        // A case-insensitive substring match on the name; an empty filter or a row without a name
        // item leaves the row shown. Example: "temp" keeps "Max Temperature".
        m_grid->setRowHidden(
            r, !wanted.isEmpty() && name && !name->text().contains(wanted, Qt::CaseInsensitive));
    }
}

void TFEtherNetIP_Data_Seg::resetToDefault(int row) {
    const auto r = static_cast<std::size_t>(row);
    // Out-of-range rows and Empty parameters are left as they are.
    if (row < 0 || r >= TC.ListParamObject.size() || TC.ListParamObject[r].Empty)
        return;
    // A copy set to its default, used only to build the cell text.
    eip::TTC_ParamObj p = TC.ListParamObject[r];
    p.Value = p.Default;
    p.ValueReal = p.DefaultReal;
    const QString text = qs(eip::valueCellText(p, numberFormat));
    // Enum rows go through the same path as a list choice, with the 1-based row.
    if (p.Enum && !p.isReal()) {
        // The default may have no description in the list: the value is set all the same.
        ASG_DataSegComboChange(row + 1, text);
        // Stored directly because the default may not match any description, as the comment above
        // says.
        TC.ListParamObject[r].Value = p.Default;
        if (QTableWidgetItem* i = m_grid->item(row, kValueIntColumn))
            i->setText(QString::number(p.Default));
        return;
    }
    // For other rows only the text changes; with m_filling low, the itemChanged this causes has
    // markValue check and mark the cell.
    if (QTableWidgetItem* v = m_grid->item(row, kValueColumn))
        v->setText(text);
}

void TFEtherNetIP_Data_Seg::resetAllToDefaults() {
    // Empty parameters are skipped inside resetToDefault.
    for (int r = 0; r < static_cast<int>(TC.ListParamObject.size()); ++r)
        resetToDefault(r);
}

common::Status TFEtherNetIP_Data_Seg::checkText(int row, const QString& text) const {
    const auto r = static_cast<std::size_t>(row);
    // A row without a parameter has nothing to check and reports no problem.
    if (row < 0 || r >= TC.ListParamObject.size())
        return std::nullopt;
    // The parameter number passed in is 1-based, matching the grid's first column.
    return eip::checkParamValue(TC.ListParamObject[r], row + 1, ss(text), m_ctx.texts,
                                numberFormat);
}

common::Status TFEtherNetIP_Data_Seg::markValue(int row) {
    const auto r = static_cast<std::size_t>(row);
    QTableWidgetItem* item = m_grid->item(row, kValueColumn);
    // No cell, no parameter or an Empty parameter: nothing is marked and no problem is reported.
    if (!item || r >= TC.ListParamObject.size() || TC.ListParamObject[r].Empty)
        return std::nullopt;
    common::Status bad = checkText(row, item->text());
    // setBackground and setToolTip raise itemChanged, so m_filling is raised; the old value is put
    // back, not cleared, so a fill already in progress stays guarded.
    const bool was = m_filling;
    m_filling = true;
    item->setBackground(bad ? kBadValueColour : kValueColour);
    item->setToolTip(bad ? qs(bad->message) : QString());
    m_filling = was;
    return bad;
}

QStringList TFEtherNetIP_Data_Seg::valueTexts() const {
    QStringList texts;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, kValueColumn);
        // A missing cell counts as empty text, so the list stays aligned row by row.
        texts << (item ? item->text() : QString());
    }
    return texts;
}

bool TFEtherNetIP_Data_Seg::hasUnsavedChanges() const {
    // Compares texts only, so a value changed and then changed back counts as unchanged.
    return valueTexts() != m_shownValues;
}

void TFEtherNetIP_Data_Seg::onItemChanged(QTableWidgetItem* item) {
    // Ignores the code's own writes and every column but Value.
    if (m_filling || !item || item->column() != kValueColumn)
        return;
    const auto r = static_cast<std::size_t>(item->row());
    if (r >= TC.ListParamObject.size())
        return;
    const eip::TTC_ParamObj& p = TC.ListParamObject[r];
    // Enum rows are stored into TC at once; other rows are only marked until OK.
    if (p.Enum && !p.isReal())
        ASG_DataSegComboChange(item->row() + 1, item->text());
    else
        markValue(item->row());
}

void TFEtherNetIP_Data_Seg::ASG_DataSegComboChange(int row, const QString& description) {
    // row is 1-based; row 0 wraps to the largest size_t and returns below.
    const auto r = static_cast<std::size_t>(row - 1);
    if (r >= TC.ListParamObject.size())
        return;
    eip::TTC_ParamObj& p = TC.ListParamObject[r];
    p.Value = p.SetValueFromEnum(ss(description));
    const bool was = m_filling;
    m_filling = true;
    // Written only when it differs, and under m_filling, so this write does not run onItemChanged
    // again.
    if (QTableWidgetItem* v = m_grid->item(row - 1, kValueColumn); v && v->text() != description)
        v->setText(description);
    if (QTableWidgetItem* i = m_grid->item(row - 1, kValueIntColumn))
        i->setText(QString::number(p.Value));
    m_filling = was;
}

bool TFEtherNetIP_Data_Seg::Check_Value() {
    // Every value that cannot be stored is marked and named at once.
    QStringList bad;
    // markValue runs on every row, so every bad cell gets marked even after the first problem.
    for (int r = 0; r < static_cast<int>(TC.ListParamObject.size()); ++r)
        if (common::Status s = markValue(r))
            bad << qs(s->message);
    if (!bad.isEmpty())
        m_filter->clear();  // no marked row stays hidden
    if (bad.size() == 1) {
        MessageBox::error(this, bad.front());
        return false;
    }
    if (bad.size() > 1) {
        MessageBox::error(this,
                          m_ctx.text(texts::ValuesCannotBeStoredThey)
                                  .replace(QStringLiteral("%1"), QString::number(bad.size())) +
                              QStringLiteral("\n") + bad.join(QStringLiteral("\n")));
        return false;
    }
    std::vector<std::string> texts;
    // One text per parameter row, empty where a cell is missing, for the check on the whole
    // segment.
    for (int r = 0; r < static_cast<int>(TC.ListParamObject.size()); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, kValueColumn);
        texts.push_back(item ? ss(item->text()) : std::string());
    }
    if (common::Status s = eip::Check_Value(TC, texts, m_ctx.texts, numberFormat)) {
        MessageBox::error(this, qs(s->message));
        return false;
    }
    return true;
}

void TFEtherNetIP_Data_Seg::Btn_OKClick() {
    // Leaving the current cell writes an open editor's text into the grid first.
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    // Clearing the current item and setting it back to the same cell leaves the focus where it
    // was.
    m_grid->setCurrentItem(nullptr);
    m_grid->setCurrentCell(row, column);
    // On any problem the window stays open with the problem shown.
    if (Check_Value())
        accept();
}

void TFEtherNetIP_Data_Seg::Btn_CancelClick() {
    // Closes without any check.
    reject();
}

}  // namespace quillon::gui
