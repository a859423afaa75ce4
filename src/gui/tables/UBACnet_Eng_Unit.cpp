/*
 * Builds the engineering-unit picker with fixed geometry and fills its category combo from the
 * unit category table. The category index is restored from m_ctx.memory.engUnitCategory and
 * written back on every change, so it carries over between openings. Activating a category refills
 * the unit combo, and the select button copies the chosen unit's number and name into the edit and
 * Label5. pick seeds the edit from a cell text, runs the dialog modally, and returns the edit's
 * text only when the dialog is accepted.
 */
#include "gui/tables/UBACnet_Eng_Unit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "core/common/number_text.h"
#include "core/tables/bacnet_units.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, int x, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    return l;
}

// For unit 5 the label reads "-> " followed by Desc_Unit(5).
QString arrowName(int unit) {
    return QStringLiteral("-> ") + qs(tables::Desc_Unit(unit));
}

// A string_view need not end in a terminator, so its data and size go to fromUtf8 together.
QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(AppContext& ctx, QWidget* parent) : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("TFBACnet_Eng_Unit"));
    buildControls();
    Set_Lang();
}

void TFBACnet_Eng_Unit::buildControls() {
    resize(548, 306);
    QWidget* b = body();
    m_labels[0] = makeLabel(b, "Label1", 16, 12);
    m_selected = new QLineEdit(b);
    m_selected->setObjectName(QStringLiteral("E_Selected_EU"));
    m_selected->setGeometry(16, 34, 100, 22);
    m_label5 = makeLabel(b, "Label5", 128, 38);
    m_label5->setMinimumWidth(400);
    m_labels[1] = makeLabel(b, "Label2", 16, 72);
    m_labels[2] = makeLabel(b, "Label3", 16, 96);
    m_type = new QComboBox(b);
    m_type->setObjectName(QStringLiteral("CB_Select_Type"));
    m_type->setGeometry(16, 116, 240, 24);
    for (const tables::UnitCategory& c : tables::unitCategories())
        m_type->addItem(fromView(c.name));
    m_labels[3] = makeLabel(b, "Label4", 272, 96);
    m_unit = new QComboBox(b);
    m_unit->setObjectName(QStringLiteral("CB_Select_Unit"));
    m_unit->setGeometry(272, 116, 260, 24);
    m_select = FlatButton::dialogButton(b, "Btn_Select_Eng_Unit", FlatButton::Glyph::Ok);
    m_select->move(16, 152);
    m_select->setFixedWidth(240);
    m_ok = FlatButton::dialogButton(b, "Btn_OK", FlatButton::Glyph::Ok);
    m_ok->move(16, 200);
    m_cancel = FlatButton::dialogButton(b, "Btn_Cancel", FlatButton::Glyph::Cancel);
    m_cancel->move(140, 200);
    // The category is kept for the run.
    m_type->setCurrentIndex(m_ctx.memory.engUnitCategory);
    connect(m_type, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_ctx.memory.engUnitCategory = std::max(index, 0); });
    // activated reports only user choices, so programmatic index changes do not refill the list;
    // FormShow does the first fill.
    connect(m_type, &QComboBox::activated, this, &TFBACnet_Eng_Unit::CB_Select_TypeSelect);
    connect(m_select, &QAbstractButton::clicked, this,
            &TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick);
    connect(m_ok, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TFBACnet_Eng_Unit::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::UnitSelectBacnetEngineeringUnit));
    titleBand()->setDescription(m_ctx.text(texts::UnitSelectBacnetEngineeringUnit2));
    m_ok->setText(m_ctx.text(texts::UnitOk));
    m_cancel->setText(m_ctx.text(texts::UnitCancel));
    for (int i = 0; i < 4; ++i) {
        // The four label texts are consecutive text ids starting at SelectedBacnetEngineeringUnit,
        // so label i takes that id plus i.
        m_labels[i]->setText(m_ctx.text(texts::SelectedBacnetEngineeringUnit + i));
        m_labels[i]->adjustSize();
    }
    m_select->setText(m_ctx.text(texts::SelectEngineeringUnit));
}

void TFBACnet_Eng_Unit::FormShow() {
    CB_Select_TypeSelect();
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect() {
    m_unit->clear();
    const auto& categories = tables::unitCategories();
    const int c = m_type->currentIndex();
    // With no category selected, or an index past the table, the unit list stays empty.
    if (c < 0 || c >= static_cast<int>(categories.size()))
        return;
    for (const tables::UnitEntry& u : categories[static_cast<std::size_t>(c)].units)
        m_unit->addItem(fromView(u.name), u.unit);
    m_unit->setCurrentIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick() {
    const QVariant data = m_unit->currentData();
    // With no unit item selected, currentData is invalid and unit 0 is used.
    const int unit = data.isValid() ? data.toInt() : 0;
    m_selected->setText(QString::number(unit));
    m_label5->setText(arrowName(unit));
}

void TFBACnet_Eng_Unit::setUnit(const QString& unit) {
    m_selected->setText(unit);
    // Text that is not a number maps to -1 through numberOr; for example, "abc" shows "-> "
    // followed by Desc_Unit(-1).
    m_label5->setText(arrowName(common::numberOr(unit.toStdString(), -1)));
}

QString TFBACnet_Eng_Unit::unitText() const {
    return m_selected->text();
}

QString TFBACnet_Eng_Unit::label5Text() const {
    return m_label5->text();
}

std::optional<QString> TFBACnet_Eng_Unit::pick(const QString& cellText) {
    setUnit(cellText);
    // On any result other than Accepted, edits are dropped. An accepted text may have been typed
    // by hand rather than picked.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return unitText();
}

}  // namespace quillon::gui
