/*
 * Builds the communication-parameters window as a stack of collapsible panels. Every protocol in
 * panelInfos gets a panel, but only those in the placement list are shown, under their placement
 * captions. buildPanel makes the widgets for each row kind from params::panelRows. Move_GroupBoxs
 * asks params::arrangePanel for row positions and visibility and applies them, and Set_Lang fills
 * captions and tooltips from each row's text ids. FormShow reads ParGen.xml, fills every panel and
 * snapshots the shown values for hasUnsavedChanges. OK gathers the shown panels, validates, may
 * warn about the station name, saves and accepts.
 */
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

// A label runs from its own X to 4 px short of the editor column.
constexpr int kLabelWidth = params::kEditorX - params::kLabelX - 4;
constexpr int kLabelHeight = 15;
// This width spans from the label's X to the editor's right edge; Check rows use it because they
// have no separate editor.
constexpr int kRowWidth = params::kEditorX + params::kEditorWidth - params::kLabelX;
constexpr int kButtonBandHeight = 48;
// A CheckText checkbox stops 4 px before its short text field.
constexpr int kCheckTextWidth = params::kShortFieldX - params::kLabelX - 4;
const QColor kHintColour{176, 64, 0};

// Joins the kind, the panel prefix and the row name with underscores. For example, kind "E",
// prefix "P" and row "Addr" give "E_P_Addr".
QString controlName(const char* kind, const params::PanelInfo& p, std::string_view row) {
    return QString::fromLatin1(kind) + QLatin1Char('_') +
           QString::fromUtf8(p.controlPrefix.data(),
                             static_cast<qsizetype>(p.controlPrefix.size())) +
           QLatin1Char('_') + QString::fromUtf8(row.data(), static_cast<qsizetype>(row.size()));
}

}  // namespace

// The placements are moved in before buildControls because Order_TAB_Panels reads them there.
TFParGen::TFParGen(AppContext& ctx, std::vector<params::PanelPlacement> panels, QWidget* parent)
    : ModalWindow(ctx, parent), m_placements(std::move(panels)) {
    setObjectName(QStringLiteral("FParGen"));
    buildControls();
    Set_Lang();
}

void TFParGen::buildControls() {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_stack = new CollapsiblePanelStack(body());
    m_stack->setObjectName(QStringLiteral("CPG_Panels"));
    // Stretch 1 gives all spare height to the panel stack, while the button band keeps its fixed
    // height.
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
        // Each Panel starts without rows; its rows are added after every panel is in m_panels.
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
    // buildPanel works on each panel in place inside m_panels. That way findRow, which searches
    // m_panels, can reach the PROFINET name row while that same panel is being built.
    for (Panel& p : m_panels)
        buildPanel(p);

    // Only the width is fixed: the window grows and shrinks in height.
    setFixedWidth(kClientWidth);
    // The height can be anything from 320 px up; the width stays fixed at kClientWidth.
    setMinimumHeight(320);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(kClientWidth, kClientHeight);
    // The primary screen may be null. In that case the window is not moved; otherwise it is
    // centred on the screen's free area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }

    // Captions and the shown set come first, then the layout. Move_GroupBoxs needs the PROFINET
    // name-of-station row, because row() stops the program when that row is missing.
    Order_TAB_Panels();
    Move_GroupBoxs();
}

TFParGen::~TFParGen() = default;

// Creates the widgets of one panel. Each PanelRow gets one Row holding a label, checkboxes, an
// octet row, a text edit or a combo, depending on its kind. Rows are pushed in panelRows order,
// and that order is what ties each Row to its arrangement entry and its value slot.
void TFParGen::buildPanel(Panel& panel) {
    const params::PanelInfo& info = params::panelInfo(panel.id);
    QWidget* content = panel.widget->content();
    // Collects the panel's octet rows in row order so they can be chained after the loop.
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
            // These kinds show a checkbox in place of a label. Their octet row or text edit is
            // added by the checks after the switch.
            case RowKind::GatewayOctets:
            case RowKind::Check:
            case RowKind::CheckText:
                r.boxes[0] = new QCheckBox(content);
                r.boxes[0]->setObjectName(controlName("CB", info, def.name));
                break;
            case RowKind::Boxes:
                r.label = new QLabel(content);
                r.label->setObjectName(controlName("L", info, def.name));
                r.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                // A Boxes row fills every slot of r.boxes, naming them with 1-based suffixes such
                // as "CB_..._Name1".
                for (std::size_t i = 0; i < r.boxes.size(); ++i) {
                    r.boxes[i] = new QCheckBox(content);
                    r.boxes[i]->setObjectName(controlName("CB", info, def.name) +
                                              QString::number(i + 1));
                }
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
            // A Carried row gets no caption widget, only the text edit made below.
            case RowKind::Carried:
                break;
        }
        // Editors are added by a second set of checks that does not depend on the switch, so a
        // kind can receive both a caption widget and an editor.
        if (def.kind == RowKind::Octets || def.kind == RowKind::GatewayOctets) {
            r.octets = new OctetRow(controlName("E", info, def.name), content);
            chain.push_back(r.octets);
        }
        if (def.kind == RowKind::Text || def.kind == RowKind::Carried ||
            def.kind == RowKind::CheckText) {
            auto* e = new TypedTextEdit(content);
            e->setObjectName(controlName("E", info, def.name));
            e->setMaxTyped(def.maxTyped);
            e->setLowerCase(def.lowerCase);
            // Rows marked disabled keep their text but cannot be edited.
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
            // designItem is the combo's starting choice until loaded values replace it.
            r.combo->setCurrentIndex(def.designItem);
            r.combo->setEnabled(!def.disabled);
            // A rearranging row can show or hide other rows, so changing it redoes the whole
            // layout.
            if (def.rearranges)
                connect(r.combo, &QComboBox::currentIndexChanged, this, &TFParGen::Move_GroupBoxs);
        }
        if (def.rearranges)
            for (QCheckBox* b : r.boxes)
                if (b)
                    connect(b, &QAbstractButton::clicked, this, &TFParGen::Move_GroupBoxs);
        panel.rows.push_back(r);
    }
    // "." walks through the panel's octet fields from the first address row to the last.
    for (std::size_t i = 1; i < chain.size(); ++i)
        OctetRow::chain({chain[i - 1], chain[i]});

    // findRow searches every panel. Without the panel check, each panel built after PROFINET would
    // connect again, and one keystroke would run nameOfStationEdited several times.
    if (const Row* name = findRow(row_ids::PROFINET_NameStation);
        name && panel.id == PanelId::PROFINET)
        connect(name->edit, &QLineEdit::textChanged, this, &TFParGen::nameOfStationEdited);
}

// Looks for the panel matching id.panel, then a row whose definition name equals id.name; returns
// null when there is no such row.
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
    // row() is only for rows that must exist: a missing one stops the program through qFatal
    // rather than returning null.
    if (!r)
        qFatal("TFParGen: no row %s in its panel", std::string(id.name).c_str());
    return *r;
}

// Returns null for an id with no panel.
CollapsiblePanel* TFParGen::panel(PanelId id) const {
    for (const Panel& p : m_panels)
        if (p.id == id)
            return p.widget;
    return nullptr;
}

// Shows only the placed panels, in placement order and under the placement captions. Every other
// panel stays built but hidden.
void TFParGen::Order_TAB_Panels() {
    std::vector<CollapsiblePanel*> shown;
    for (const params::PanelPlacement& placement : m_placements) {
        CollapsiblePanel* p = panel(placement.panel);
        p->setCaption(qs(placement.caption));
        shown.push_back(p);
    }
    m_stack->setShownPanels(shown);
}

// Lays out every panel, shown or hidden, from its current values. The name-of-station hint is
// computed once and shared. The arrangement's rows[i] is applied to panel.rows[i], so both must
// follow the panelRows order.
void TFParGen::Move_GroupBoxs() {
    const QString nameHint = qs(params::nameOfStationHint(
        ss(row(row_ids::PROFINET_NameStation).edit->text()), m_ctx.texts));
    for (Panel& panel : m_panels) {
        params::LayoutChoices choices = params::layoutChoices(panel.id, rowValues(panel));
        // The arrangement makes room for the hint row only when there is hint text to show.
        choices.profinetNameHint = !nameHint.isEmpty();
        const params::PanelArrangement a = params::arrangePanel(panel.id, choices);
        for (std::size_t i = 0; i < panel.rows.size(); ++i) {
            const Row& r = panel.rows[i];
            const params::RowPlace& place = a.rows[i];
            const bool shown = place.visible;
            // The hint label takes the editor column at a fixed height, and its text changes with
            // every layout pass.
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
            if (r.def->kind == RowKind::Boxes) {
                for (std::size_t b = 0; b < r.boxes.size(); ++b) {
                    // Each checkbox of a Boxes row sits in its own octet column, at the row's
                    // label height.
                    r.boxes[b]->setGeometry(params::kOctetX[b], place.labelY, params::kOctetWidth,
                                            params::kCheckHeight);
                    r.boxes[b]->setVisible(shown);
                }
            } else if (r.boxes[0]) {
                // A Check row spans the whole row, a CheckText row leaves room for its short
                // field, and other kinds take the label width.
                const int width = r.def->kind == RowKind::Check       ? kRowWidth
                                  : r.def->kind == RowKind::CheckText ? kCheckTextWidth
                                                                      : kLabelWidth;
                r.boxes[0]->setGeometry(params::kLabelX, place.labelY, width, params::kCheckHeight);
                r.boxes[0]->setVisible(shown);
            }
            if (r.octets) {
                r.octets->move(params::kEditorX, place.editorY);
                r.octets->setVisible(shown);
            }
            if (r.edit && r.def->kind == RowKind::CheckText) {
                r.edit->setGeometry(params::kShortFieldX, place.editorY, params::kShortFieldWidth,
                                    params::kEditorHeight);
                r.edit->setVisible(shown);
            } else if (r.edit) {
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
        // The panel takes the content height computed by the arrangement, so hidden rows leave no
        // gap.
        panel.widget->setContentHeight(a.contentHeight);
    }
}

// Runs on each edit of the PROFINET name. It does a full relayout only when the hint appears or
// disappears.
void TFParGen::nameOfStationEdited() {
    const Row* hint = &row(row_ids::PROFINET_NameStation_Hint);
    const Row* name = &row(row_ids::PROFINET_NameStation);
    // For example, when the hint is hidden and the new text is not empty, false differs from true,
    // so the layout is redone. When both stay the same, only the wording changes.
    const QString text = qs(params::nameOfStationHint(ss(name->edit->text()), m_ctx.texts));
    // Re-arrange only when the note appears or goes; otherwise just re-word it.
    if (text.isEmpty() != hint->label->isHidden())
        Move_GroupBoxs();
    else
        hint->label->setText(text);
}

// Fills captions and tooltips from each row's text ids. Some kinds read consecutive ids starting
// at hintText, one per field.
void TFParGen::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::ParamsSetCommunication));
    titleBand()->setDescription(m_ctx.text(texts::SetCommunicationSetting));
    m_ok->setText(m_ctx.text(texts::ParamsOk));
    m_ok->setToolTip(m_ctx.text(texts::ConfirmAndSaveCurrentConfiguration));
    m_cancel->setText(m_ctx.text(texts::ParamsCancel));
    m_cancel->setToolTip(m_ctx.text(texts::ExitAndDiscardCurrentConfiguration));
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
                    r.boxes[0]->setText(m_ctx.text(s.captionText));
                    // The checkbox uses hintText, and its four octet fields use hintText+1 through
                    // hintText+4.
                    r.boxes[0]->setToolTip(m_ctx.text(s.hintText));
                    for (int i = 0; i < 4; ++i)
                        r.octets->field(i)->setToolTip(m_ctx.text(s.hintText + 1 + i));
                    break;
                case RowKind::CheckText:
                    r.boxes[0]->setText(m_ctx.text(s.captionText));
                    r.boxes[0]->setToolTip(m_ctx.text(s.hintText));
                    r.edit->setToolTip(m_ctx.text(s.hintText + 1));
                    break;
                case RowKind::Boxes:
                    r.label->setText(m_ctx.text(s.captionText));
                    // Box captions come from the row's items, and a box past the last item gets
                    // empty text. Tooltips follow at hintText+i.
                    for (std::size_t i = 0; i < r.boxes.size(); ++i) {
                        r.boxes[i]->setText(
                            i < s.items.size()
                                ? QString::fromUtf8(s.items[i].data(),
                                                    static_cast<qsizetype>(s.items[i].size()))
                                : QString());
                        r.boxes[i]->setToolTip(m_ctx.text(s.hintText + static_cast<int>(i)));
                    }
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
                    r.boxes[0]->setText(m_ctx.text(s.captionText));
                    r.boxes[0]->setToolTip(m_ctx.text(s.hintText));
                    break;
                case RowKind::Carried:
                    r.edit->setToolTip(m_ctx.text(s.hintText));
                    break;
                case RowKind::Hint:
                    // The hint text is set by Move_GroupBoxs, not here.
                    break;
            }
        }
    }
}

// Makes one RowValue per row, in row order. Parts a row does not have keep their defaults, and a
// missing checkbox reads as unchecked.
params::PanelValues TFParGen::rowValues(const Panel& panel) {
    params::PanelValues values;
    for (const Row& r : panel.rows) {
        params::RowValue v;
        if (r.octets)
            for (int i = 0; i < 4; ++i)
                v.octets[static_cast<std::size_t>(i)] = ss(r.octets->text(i));
        for (std::size_t b = 0; b < r.boxes.size(); ++b)
            v.boxes[b] = r.boxes[b] && r.boxes[b]->isChecked();
        if (r.edit)
            v.text = ss(r.edit->text());
        if (r.combo)
            v.item = r.combo->currentIndex();
        values.push_back(v);
    }
    return values;
}

// Stops at the shorter of the rows and the values, so surplus entries on either side are skipped.
void TFParGen::setRowValues(Panel& panel, const params::PanelValues& values) {
    for (std::size_t i = 0; i < panel.rows.size() && i < values.size(); ++i) {
        const Row& r = panel.rows[i];
        const params::RowValue& v = values[i];
        if (r.octets)
            for (int o = 0; o < 4; ++o)
                r.octets->setText(o, qs(v.octets[static_cast<std::size_t>(o)]));
        for (std::size_t b = 0; b < r.boxes.size(); ++b)
            if (r.boxes[b])
                r.boxes[b]->setChecked(v.boxes[b]);
        if (r.edit)
            r.edit->setText(qs(v.text));
        if (r.combo)
            r.combo->setCurrentIndex(v.item);
    }
}

// The whole ParGen is kept in m_values, so fields that no shown panel edits are carried into the
// saved result unchanged.
void TFParGen::setFieldValues(const params::ParGen& v) {
    m_values = v;
    for (Panel& panel : m_panels)
        setRowValues(panel, params::panelValues(panel.id, v));
}

// Starts from the loaded values and overwrites only the panels in the placement list. Edits in
// hidden panels never reach the result.
params::ParGen TFParGen::fieldValues() const {
    params::ParGen v = m_values;
    for (const params::PanelPlacement& shown : m_placements)
        for (const Panel& panel : m_panels)
            if (panel.id == shown.panel)
                params::storePanelValues(panel.id, rowValues(panel), v);
    return v;
}

void TFParGen::FormShow() {
    // The file is read and then turned into the current variant's ParGen; a failure in either step
    // gives an error.
    auto loaded = params::parGenFor(
        m_ctx.state.variant,
        common::XmlFile::read(m_ctx.state.filePath(project::StepFile::ParGen), m_ctx.texts));
    if (!loaded) {
        // Saving over a file that could not be read would lose it: report and do not open.
        MessageBox::error(this, qs(loaded.error().message));
        m_shown = fieldValues();  // closing asks nothing: nothing was loaded to edit
        // The reject is queued, so it runs from the event loop after FormShow returns rather than
        // from inside it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    setFieldValues(*loaded);
    // The snapshot is taken right after filling, so hasUnsavedChanges starts out false.
    m_shown = fieldValues();
    // The layout is redone after loading because rearranging rows depend on the loaded values.
    Move_GroupBoxs();
    // Start in the first field of the top panel rather than on its header.
    const auto& order = m_placements;
    for (const Panel& p : m_panels) {
        // Focus is set only within the top placed panel.
        if (order.empty() || p.id != order.front().panel)
            continue;
        for (const Row& r : p.rows) {
            // The first field is the first octet, else the text edit, else the combo. Rows that
            // have only checkboxes give null and are skipped, as are Carried rows.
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

bool TFParGen::hasUnsavedChanges() const {
    // Only the shown panels take part, because both sides come from fieldValues.
    return fieldValues() != m_shown;
}

// The steps run in order: validate, possibly warn about the station name, save, accept. Any
// failure or decline returns early and leaves the window open with the user's values.
void TFParGen::Btn_OKClick() {
    const params::ParGen values = fieldValues();
    if (const common::Status failed =
            params::Controllo_dati(values, m_ctx.texts, m_ctx.state.variant)) {
        MessageBox::error(this, qs(failed->message));
        return;
    }
    // A name the PROFINET rules refuse is kept only when the user says so.
    if (params::variantHasNameOfStation(m_ctx.state.variant)) {
        const std::string warning =
            params::nameOfStationWarning(values.PROFINET_NAME_STA, m_ctx.texts);
        // An empty warning means the name passes, and no question is asked.
        if (!warning.empty() &&
            !MessageBox::question(this, qs(params::continueAnywayQuestion(warning, m_ctx.texts))))
            return;
    }
    // A failed save shows its message and keeps the window open, so the entered values are not
    // lost.
    if (const common::Status failed = params::saveParGen(
            values, m_ctx.state.filePath(project::StepFile::ParGen), m_ctx.texts)) {
        MessageBox::error(this, qs(failed->message));
        return;
    }
    accept();
}

}  // namespace quillon::gui
