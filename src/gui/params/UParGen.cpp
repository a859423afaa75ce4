#include "gui/params/UParGen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "core/params/pargen_checks.h"
#include "core/params/station_name.h"
#include "gui/params/typed_text_edit.h"
#include "gui/widgets/collapsible_panel.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/octet_row.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

using params::PanelId;
using params::RowKind;
namespace row_ids = params::row_ids;

namespace {

constexpr int kLabelWidth = params::kEditorX - params::kLabelX - 4;
constexpr int kLabelHeight = 15;
constexpr int kRowWidth = params::kEditorX + params::kEditorWidth - params::kLabelX;
constexpr int kButtonBandHeight = 48;
const QColor kHintColour{176, 64, 0};

QString controlName(const char* kind, const params::PanelInfo& p, std::string_view row) {
    return QString::fromLatin1(kind) + QLatin1Char('_') +
           QString::fromUtf8(p.controlPrefix.data(),
                             static_cast<qsizetype>(p.controlPrefix.size())) +
           QLatin1Char('_') + QString::fromUtf8(row.data(), static_cast<qsizetype>(row.size()));
}

}  // namespace

TFParGen::TFParGen(AppContext& ctx, QWidget* parent) : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("FParGen"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_stack = new CollapsiblePanelStack(body());
    m_stack->setObjectName(QStringLiteral("CPG_Panels"));
    layout->addWidget(m_stack, 1);

    auto* buttons = new QWidget(body());
    buttons->setObjectName(QStringLiteral("P_Buttons"));
    buttons->setFixedHeight(kButtonBandHeight);
    m_ok = new FlatButton(buttons);
    m_ok->setObjectName(QStringLiteral("Btn_OK"));
    m_ok->setGeometry(16, 10, 110, 28);
    m_ok->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Ok, 18));
    m_cancel = new FlatButton(buttons);
    m_cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    m_cancel->setGeometry(134, 10, 110, 28);
    m_cancel->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Cancel, 18));
    for (FlatButton* b : {m_ok, m_cancel}) {
        b->setFramed(true);
        b->setIconSize(QSize(18, 18));
    }
    layout->addWidget(buttons);
    connect(m_ok, &QAbstractButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    // Every protocol panel exists; the ordering shows the variant's two.
    for (const params::PanelInfo& info : params::panelInfos()) {
        Panel p;
        p.id = info.id;
        p.widget = new CollapsiblePanel;
        p.widget->setObjectName(QString::fromLatin1(
            info.objectName.data(), static_cast<qsizetype>(info.objectName.size())));
        p.widget->setCaption(QString::fromUtf8(info.designCaption.data(),
                                               static_cast<qsizetype>(info.designCaption.size())));
        m_stack->addPanel(p.widget);
        m_panels.push_back(std::move(p));
    }
    for (Panel& p : m_panels)
        buildPanel(p);

    // Only the width is fixed: the window grows and shrinks in height.
    setFixedWidth(kClientWidth);
    setMinimumHeight(320);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(kClientWidth, kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }

    Order_TAB_Panels();
    Move_GroupBoxs();
    Set_Lang();
}

TFParGen::~TFParGen() = default;

void TFParGen::buildPanel(Panel& panel) {
    const params::PanelInfo& info = params::panelInfo(panel.id);
    QWidget* content = panel.widget->content();
    std::vector<OctetRow*> chain;
    for (const params::PanelRow& def : params::panelRows(panel.id)) {
        Row r;
        r.def = &def;
        switch (def.kind) {
            case RowKind::Octets:
            case RowKind::Text:
            case RowKind::Combo:
                r.label = new QLabel(content);
                r.label->setObjectName(controlName("L", info, def.name));
                r.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                break;
            case RowKind::GatewayOctets:
            case RowKind::Check:
                r.box = new QCheckBox(content);
                r.box->setObjectName(controlName("CB", info, def.name));
                break;
            case RowKind::Hint:
                r.label = new QLabel(content);
                r.label->setObjectName(controlName("L", info, def.name));
                r.label->setWordWrap(true);
                r.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                {
                    QPalette pal = r.label->palette();
                    pal.setColor(QPalette::WindowText, kHintColour);
                    r.label->setPalette(pal);
                }
                break;
            case RowKind::Carried:
                break;
        }
        if (def.kind == RowKind::Octets || def.kind == RowKind::GatewayOctets) {
            r.octets = new OctetRow(controlName("E", info, def.name), content);
            chain.push_back(r.octets);
        }
        if (def.kind == RowKind::Text || def.kind == RowKind::Carried) {
            auto* e = new TypedTextEdit(content);
            e->setObjectName(controlName("E", info, def.name));
            e->setMaxTyped(def.maxTyped);
            e->setLowerCase(def.lowerCase);
            e->setEnabled(!def.disabled);
            e->setText(QString::fromUtf8(def.designText.data(),
                                         static_cast<qsizetype>(def.designText.size())));
            r.edit = e;
        }
        if (def.kind == RowKind::Combo) {
            r.combo = new QComboBox(content);
            r.combo->setObjectName(controlName("CB", info, def.name));
            for (std::string_view item : def.items)
                r.combo->addItem(
                    QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
            r.combo->setCurrentIndex(def.designItem);
            r.combo->setEnabled(!def.disabled);
            if (def.rearranges)
                connect(r.combo, &QComboBox::currentIndexChanged, this, &TFParGen::Move_GroupBoxs);
        }
        if (r.box && def.rearranges)
            connect(r.box, &QAbstractButton::clicked, this, &TFParGen::Move_GroupBoxs);
        panel.rows.push_back(r);
    }
    // "." walks through the panel's octet fields from the first address row to the last.
    for (std::size_t i = 1; i < chain.size(); ++i)
        OctetRow::chain({chain[i - 1], chain[i]});

    if (const Row* name = findRow(row_ids::PROFINET_NameStation);
        name && panel.id == PanelId::PROFINET)
        connect(name->edit, &QLineEdit::textChanged, this, &TFParGen::nameOfStationEdited);
}

const TFParGen::Row* TFParGen::findRow(params::RowId id) const {
    for (const Panel& p : m_panels) {
        if (p.id != id.panel)
            continue;
        for (const Row& r : p.rows)
            if (r.def->name == id.name)
                return &r;
    }
    return nullptr;
}

const TFParGen::Row& TFParGen::row(params::RowId id) const {
    const Row* r = findRow(id);
    if (!r)
        qFatal("TFParGen: no row %s in its panel", std::string(id.name).c_str());
    return *r;
}

CollapsiblePanel* TFParGen::panel(PanelId id) const {
    for (const Panel& p : m_panels)
        if (p.id == id)
            return p.widget;
    return nullptr;
}

void TFParGen::Order_TAB_Panels() {
    std::vector<CollapsiblePanel*> shown;
    for (const params::PanelPlacement& placement :
         params::Order_TAB_Panels(m_ctx.state.variant, m_ctx.texts)) {
        CollapsiblePanel* p = panel(placement.panel);
        p->setCaption(qs(placement.caption));
        shown.push_back(p);
    }
    m_stack->setShownPanels(shown);
}

params::LayoutChoices TFParGen::layoutChoices() const {
    params::LayoutChoices c;
    if (const Row* name = findRow(row_ids::PROFINET_NameStation))
        c.profinetNameHint = !params::nameOfStationHint(ss(name->edit->text())).empty();
    if (const Row* r = findRow(row_ids::SNMP_Version3); r && r->box)
        c.snmpVersion3 = r->box->isChecked();
    if (const Row* r = findRow(row_ids::SNMP_SecurityLevel); r && r->combo)
        c.snmpSecurityLevel = r->combo->currentIndex();
    if (const Row* r = findRow(row_ids::MQTT_WillFlag); r && r->box)
        c.mqttWillFlag = r->box->isChecked();
    if (const Row* r = findRow(row_ids::BACnet_Type); r && r->combo)
        c.bacnetType = r->combo->currentIndex();
    return c;
}

void TFParGen::Move_GroupBoxs() {
    const params::LayoutChoices choices = layoutChoices();
    QString nameHint;
    if (const Row* name = findRow(row_ids::PROFINET_NameStation))
        nameHint = qs(params::nameOfStationHint(ss(name->edit->text())));
    for (Panel& panel : m_panels) {
        const params::PanelArrangement a = params::arrangePanel(panel.id, choices);
        for (std::size_t i = 0; i < panel.rows.size(); ++i) {
            const Row& r = panel.rows[i];
            const params::RowPlace& place = a.rows[i];
            const bool shown = place.visible;
            if (r.def->kind == RowKind::Hint) {
                r.label->setText(nameHint);
                r.label->setGeometry(params::kEditorX, place.labelY, params::kEditorWidth,
                                     params::kHintHeight);
                r.label->setVisible(shown);
                continue;
            }
            if (r.label) {
                r.label->setGeometry(params::kLabelX, place.labelY, kLabelWidth, kLabelHeight);
                r.label->setVisible(shown);
            }
            if (r.box) {
                const int width = r.def->kind == RowKind::Check ? kRowWidth : kLabelWidth;
                r.box->setGeometry(params::kLabelX, place.labelY, width, params::kCheckHeight);
                r.box->setVisible(shown);
            }
            if (r.octets) {
                r.octets->move(params::kEditorX, place.editorY);
                r.octets->setVisible(shown);
            }
            if (r.edit) {
                r.edit->setGeometry(params::kEditorX, place.editorY, params::kEditorWidth,
                                    params::kEditorHeight);
                r.edit->setVisible(shown);
            }
            if (r.combo) {
                r.combo->setGeometry(params::kEditorX, place.editorY, params::kEditorWidth,
                                     params::kEditorHeight);
                r.combo->setVisible(shown);
            }
        }
        panel.widget->setContentHeight(a.contentHeight);
    }
}

void TFParGen::nameOfStationEdited() {
    const Row* hint = &row(row_ids::PROFINET_NameStation_Hint);
    const Row* name = &row(row_ids::PROFINET_NameStation);
    const QString text = qs(params::nameOfStationHint(ss(name->edit->text())));
    // Re-arrange only when the note appears or goes; otherwise just re-word it.
    if (text.isEmpty() != hint->label->isHidden())
        Move_GroupBoxs();
    else
        hint->label->setText(text);
}

void TFParGen::Set_Lang() {
    setWindowTitle(m_ctx.text(400));
    titleBand()->setDescription(m_ctx.text(401));
    m_ok->setText(m_ctx.text(402));
    m_ok->setToolTip(m_ctx.text(404));
    m_cancel->setText(m_ctx.text(403));
    m_cancel->setToolTip(m_ctx.text(405));
    for (Panel& panel : m_panels) {
        for (Row& r : panel.rows) {
            const params::PanelRow& s = *r.def;
            switch (s.kind) {
                case RowKind::Octets:
                    r.label->setText(m_ctx.text(s.captionText));
                    for (int i = 0; i < 4; ++i)
                        r.octets->field(i)->setToolTip(m_ctx.text(s.hintText + i));
                    break;
                case RowKind::GatewayOctets:
                    r.box->setText(m_ctx.text(s.captionText));
                    r.box->setToolTip(m_ctx.text(s.hintText));
                    for (int i = 0; i < 4; ++i)
                        r.octets->field(i)->setToolTip(m_ctx.text(s.hintText + 1 + i));
                    break;
                case RowKind::Text:
                    r.label->setText(m_ctx.text(s.captionText));
                    r.edit->setToolTip(m_ctx.text(s.hintText));
                    break;
                case RowKind::Combo:
                    r.label->setText(m_ctx.text(s.captionText));
                    r.combo->setToolTip(m_ctx.text(s.hintText));
                    break;
                case RowKind::Check:
                    r.box->setText(m_ctx.text(s.captionText));
                    r.box->setToolTip(m_ctx.text(s.hintText));
                    break;
                case RowKind::Carried:
                    r.edit->setToolTip(m_ctx.text(s.hintText));
                    break;
                case RowKind::Hint:
                    break;
            }
        }
    }
}

void TFParGen::setSide(PanelId id, const params::IpSide& s) {
    const std::pair<params::RowId, const params::OctetTexts*> groups[] = {
        {row_ids::IP(id), &s.IP}, {row_ids::SM(id), &s.SM}, {row_ids::GAT(id), &s.GAT}};
    for (const auto& [rowId, octets] : groups) {
        const Row& r = row(rowId);
        for (int i = 0; i < 4; ++i)
            r.octets->setText(i, qs((*octets)[static_cast<std::size_t>(i)]));
    }
    row(row_ids::GAT(id)).box->setChecked(s.EN_GAT);
}

params::IpSide TFParGen::side(PanelId id) const {
    params::IpSide s;
    const std::pair<params::RowId, params::OctetTexts*> groups[] = {
        {row_ids::IP(id), &s.IP}, {row_ids::SM(id), &s.SM}, {row_ids::GAT(id), &s.GAT}};
    for (const auto& [rowId, octets] : groups) {
        const Row& r = row(rowId);
        for (int i = 0; i < 4; ++i)
            (*octets)[static_cast<std::size_t>(i)] = ss(r.octets->text(i));
    }
    s.EN_GAT = row(row_ids::GAT(id)).box->isChecked();
    return s;
}

void TFParGen::setFieldValues(const params::ParGen& v) {
    setSide(PanelId::EtherNetIP_Master, v.EtherNetIP_Master);
    setSide(PanelId::PROFINET, v.PROFINET);
    row(row_ids::EtherNetIP_Master_Port).edit->setText(qs(params::kEtherNetIPMasterPort));
    row(row_ids::PROFINET_TunnelPort).edit->setText(qs(params::kProfinetPort));
    row(row_ids::PROFINET_NameStation).edit->setText(qs(v.PROFINET_NAME_STA));
    row(row_ids::PROFINET_NByte_In).edit->setText(qs(v.PROFINET_NB_IN));
    row(row_ids::PROFINET_NByte_Out).edit->setText(qs(v.PROFINET_NB_OUT));
    row(row_ids::PROFINET_Create_Single_Module).box->setChecked(v.PROFINET_Create_Single_Module);
    row(row_ids::PROFINET_En_Diagnostic).box->setChecked(v.PROFINET_ENABLE_DIAGNOSTIC);
    row(row_ids::PROFINET_Diagnostic_Address).edit->setText(qs(v.PROFINET_DIAGNOSTIC_ADDRESS));
}

params::ParGen TFParGen::fieldValues() const {
    params::ParGen v;
    v.EtherNetIP_Master = side(PanelId::EtherNetIP_Master);
    v.PROFINET = side(PanelId::PROFINET);
    v.PROFINET_NAME_STA = ss(row(row_ids::PROFINET_NameStation).edit->text());
    v.PROFINET_NB_IN = ss(row(row_ids::PROFINET_NByte_In).edit->text());
    v.PROFINET_NB_OUT = ss(row(row_ids::PROFINET_NByte_Out).edit->text());
    v.PROFINET_Create_Single_Module = row(row_ids::PROFINET_Create_Single_Module).box->isChecked();
    v.PROFINET_ENABLE_DIAGNOSTIC = row(row_ids::PROFINET_En_Diagnostic).box->isChecked();
    v.PROFINET_DIAGNOSTIC_ADDRESS = ss(row(row_ids::PROFINET_Diagnostic_Address).edit->text());
    return v;
}

void TFParGen::FormShow() {
    auto loaded = params::loadParGen(m_ctx.state.files.File_ParGen);
    if (!loaded) {
        // Saving over a file that could not be read would lose it: report and do not open.
        MessageBox::error(this, qs(loaded.error().message));
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    setFieldValues(*loaded);
    Move_GroupBoxs();
    // Start in the first field of the top panel rather than on its header.
    const auto order = params::Order_TAB_Panels(m_ctx.state.variant, m_ctx.texts);
    for (const Panel& p : m_panels) {
        if (order.empty() || p.id != order.front().panel)
            continue;
        for (const Row& r : p.rows) {
            QWidget* field = r.octets ? static_cast<QWidget*>(r.octets->field(0))
                             : r.edit ? static_cast<QWidget*>(r.edit)
                                      : static_cast<QWidget*>(r.combo);
            if (field && field->isEnabled() && r.def->kind != RowKind::Carried) {
                field->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

void TFParGen::Btn_OKClick() {
    const params::ParGen values = fieldValues();
    if (const Status failed = params::Controllo_Dati(values, m_ctx.texts)) {
        MessageBox::error(this, qs(failed->message));
        return;
    }
    if (const Status failed = params::saveParGen(values, m_ctx.state.files.File_ParGen)) {
        MessageBox::error(this, qs(failed->message));
        return;
    }
    accept();
}

}  // namespace quillon::gui
