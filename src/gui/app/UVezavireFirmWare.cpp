/*
 * Main window: at creation it runs the start-up, settles the variant, builds its controls from the
 * button tables below and the variant's step data, and arms the update timer. Every button click
 * goes through Btn_Click, which looks up the member function stored for that button in m_actions
 * and refuses the steps that need a configuration while none is open. The status lines follow
 * m_ctx.state and are redone after each dialog that may make, open or rename a configuration.
 * Timer_UpdateTimer calls the injected m_versionCheck and shows a download link when it answers
 * true. Closing the window saves the settings.
 */
#include "gui/app/UVezavireFirmWare.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "core/params/variants.h"
#include "core/project/device_identity.h"
#include "core/project/projects.h"
#include "core/project/settings.h"
#include "core/project/start_up.h"
#include "gui/app/UNew_Project.h"
#include "gui/app/UOpenConf.h"
#include "gui/app/windows.h"
#include "gui/platform/start_program.h"
#include "gui/platform/web_links.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/style.h"

namespace quillon::gui {

namespace {

// Fixed width of the window, also the right edge that keeps L_Korvane inside it.
constexpr int kClientWidth = 694;
constexpr int kStepButtonWidth = 170;
constexpr int kStepButtonHeight = 36;
constexpr int kIconButtonSize = 50;
// Intervals in milliseconds: the first check comes one minute after start, as does a retry while a
// program is being waited on; later checks come every 7200000 ms.
constexpr int kFirstTimerInterval = 60000;
constexpr int kTimerInterval = 7200000;

using Glyph = FlatButton::Glyph;

using Action = void (TFVezavireFirmWare::*)();

// A step button: its caption and hint texts, its icon and what a click runs. Where it stands,
// and whether a variant shows it, is the variant's data (params::mainWindowSteps); a button
// whose action is null (its window or job is not built yet) stays hidden.
struct StepButton {
    // The step this entry stands for; buildControls matches it against the places
    // params::mainWindowSteps gives for the variant.
    params::MainStep id;
    // Object name; Set_Lang and stepButton find the button again by it.
    const char* name;
    // Text ids passed to m_ctx.text for the caption and the tooltip.
    int caption;
    int hint;
    Glyph glyph;
    Action run;
};

using params::MainStep;

// clang-format off
constexpr StepButton kStepButtons[] = {
    {MainStep::New, "Btn_New", texts::NewConfiguration, texts::CreateNewConfigurationForDevice, Glyph::New, &TFVezavireFirmWare::New_Project},
    {MainStep::Open, "Btn_Open", texts::MainOpenConfiguration, texts::OpenExistsConfiguration, Glyph::Open, &TFVezavireFirmWare::Open_Project},
    {MainStep::Prm_Gen, "Btn_Prm_Gen", texts::MainSetCommunication, texts::SetMainParametersOfProtocols, Glyph::Params, &TFVezavireFirmWare::Prm_Gen},
    {MainStep::EtherNetIP_Access, "Btn_EtherNetIP_Access", texts::EtherNetIpAccess, texts::SetNetworkOfEtherNetIp, Glyph::Network, &TFVezavireFirmWare::EtherNetIP_Access},
    {MainStep::PROFINET_XML, "Btn_PROFINET_XML", texts::ProfinetXml, texts::CreateGsdmlFileForProfinet, Glyph::Document, &TFVezavireFirmWare::PROFINET_XML},
    {MainStep::CreateBin, "Btn_CreateBin", texts::UpdateDeviceUdp, texts::UpdateActualFirmwareAndOr, Glyph::Update, &TFVezavireFirmWare::Update_Device},
    {MainStep::SNMP_Trap, "Btn_SNMP_Trap", texts::SetSnmpAccess, texts::SetSnmpAgentAccessRules, Glyph::Table, &TFVezavireFirmWare::SNMP_Trap},
    {MainStep::SNMP_MIB, "Btn_SNMP_MIB", texts::SnmpMib, texts::CreateSnmpMibForActual, Glyph::Document, &TFVezavireFirmWare::SNMP_MIB},
    {MainStep::MQTT_Set_Topic, "Btn_MQTT_Set_Topic", texts::MqttSetTopic, texts::SetTopicsForMqtt, Glyph::Table, &TFVezavireFirmWare::MQTT_Set_Topic},
    {MainStep::CAN_Rec_Frame, "Btn_CAN_Rec_Frame", texts::ReceiveFrames, texts::SetCanReceiveFramesRules, Glyph::Table, &TFVezavireFirmWare::CAN_Rec_Frame},
    {MainStep::CAN_Send_Frame, "Btn_CAN_Send_Frame", texts::SendFrames, texts::SetCanSendFramesRules, Glyph::Table, &TFVezavireFirmWare::CAN_Send_Frame},
    {MainStep::KNX_Access, "Btn_KNX_Access", texts::KnxAccess, texts::SetKnxRules, Glyph::Table, &TFVezavireFirmWare::KNX_Access},
    {MainStep::BACnet_SetAccess, "Btn_BACnet_SetAccess", texts::SetBacnetAccess, texts::SetBacnetSlaveAccessRules, Glyph::Table, &TFVezavireFirmWare::BACnet_SetAccess},
    {MainStep::BACnet_EDE_File, "Btn_BACnet_EDE_File", texts::BacnetEdeFile, texts::CreateBacnetEdeFileFor, Glyph::Document, &TFVezavireFirmWare::BACnet_EDE_File},
    {MainStep::PROFIBUS_GSD, "Btn_PROFIBUS_GSD", texts::ProfibusGsd, texts::CreateGsdFileForProfibus, Glyph::Document, &TFVezavireFirmWare::PROFIBUS_GSD},
    {MainStep::SDO_Server_CANopen, "Btn_SDO_Server_CANopen", texts::SetSdoServer, texts::SetCanopenSdoServerRules, Glyph::Table, &TFVezavireFirmWare::SDO_Server_CANopen},
    {MainStep::SDO_Client_CANopen, "Btn_SDO_Client_CANopen", texts::SetSdoClient, texts::SetCanopenSdoClientRules, Glyph::Table, &TFVezavireFirmWare::SDO_Client_CANopen},
    {MainStep::PDO_CANopen, "Btn_PDO_CANopen", texts::MainSetPdoAccess, texts::SetCanopenPdoAccessRules, Glyph::Table, &TFVezavireFirmWare::PDO_CANopen},
    {MainStep::CANopen_EDS, "Btn_CANopen_EDS", texts::EdsFile, texts::CreateCanopenEdsForActual, Glyph::Document, &TFVezavireFirmWare::Build_EDS_File},
};
// clang-format on

// Step n's buttons stand at top 112 + 44 (n - 1), its label 16 pixels lower; up to three
// buttons side by side at left 80, 258 and 436.
constexpr int kFirstStepTop = 112;
// Worked example: step 3 in column 2 puts the button at left 80 + 178 * 2 = 436, top 112 + 44 * 2
// = 200, and the step's label at top 216.
constexpr int kStepPitch = 44;
constexpr int kFirstStepLeft = 80;
constexpr int kStepColumnPitch = 178;
constexpr int kStepLabelBelowButton = 16;

// A square button in the top row at top 8, kIconButtonSize wide; only its left edge differs.
struct IconButton {
    const char* name;
    int hint;
    Glyph glyph;
    int left;
    Action run;
};

// Lefts 58 pixels apart: the last button spans 632 to 682, inside the 694-pixel window.
constexpr IconButton kIconButtons[] = {
    {"Btn_Report", texts::ConfigurationReport, Glyph::Document, 458,
     &TFVezavireFirmWare::Configuration_Report},
    {"Btn_Info", texts::Information, Glyph::Info, 516, &TFVezavireFirmWare::Show_About},
    {"Btn_Opz", texts::Options, Glyph::Options, 574, &TFVezavireFirmWare::Show_Options},
    {"Btn_Close", texts::CloseConfigurator, Glyph::Close, 632, &TFVezavireFirmWare::Close_Program},
};

// The buttons that work without an active configuration; every other step shows
// texts::ErrorProjectNotValid.
bool worksWithoutProject(Action run) {
    // Compares member-function pointers; the configuration report is not listed, so it needs an
    // open configuration.
    return run == &TFVezavireFirmWare::New_Project || run == &TFVezavireFirmWare::Open_Project ||
           run == &TFVezavireFirmWare::Show_About || run == &TFVezavireFirmWare::Show_Options ||
           run == &TFVezavireFirmWare::Close_Program;
}

// L_Step_1 to L_Step_8 exist; a step placed past 8 gets no label and its button is not shown.
constexpr int kStepLabels = 8;

// Shape2 (a frame with a silver border, no fill) and Shape1 (a line).
class Shape final : public QWidget {
  public:
    Shape(QWidget* parent, bool filled) : QWidget(parent), m_filled(filled) {}

  protected:
    // Filled: the whole rectangle grey, used as a one-pixel line. Unfilled: an outline whose
    // rectangle is shrunk by one pixel at the right and bottom so those edges are drawn inside the
    // widget.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (m_filled) {
            p.fillRect(rect(), QColor(192, 192, 192));
            return;
        }
        p.setPen(QColor(192, 192, 192));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

  private:
    bool m_filled;
};

// A label in the window font, bold or not, with grey text set through its palette, placed at
// (left, top) with no text yet.
QLabel* greyLabel(QWidget* parent, const char* name, bool bold, int left, int top) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    QFont f = style::windowFont();
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, style::kGreyText);
    l->setPalette(pal);
    l->move(left, top);
    return l;
}

}  // namespace

// m_versionCheck starts as a function that answers false, so a timer tick before setVersionCheck
// shows no update link.
TFVezavireFirmWare::TFVezavireFirmWare(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx),
      m_versionCheck([] { return false; }) {
    setObjectName(QStringLiteral("FVezavireFirmWare"));
    FormCreate();
}

TFVezavireFirmWare::~TFVezavireFirmWare() = default;

// The order matters: startUp fills the state and text table, the variant is settled, and only then
// are the controls built, since the steps shown depend on the variant.
void TFVezavireFirmWare::FormCreate() {
    // A remembered configuration whose name no configuration can have is not opened; the
    // user is told why once the event loop runs (the window is on screen by then).
    const std::string why =
        project::startUp(m_ctx.state, m_ctx.texts, m_ctx.state.Dir_Exe, m_ctx.state.variant);
    // The variant chosen in the options, unless this run was given one; the steps shown
    // follow it, so it is settled before the controls are made.
    if (!m_ctx.variantGiven && params::findVariant(m_ctx.state.Variant_Choice))
        project::setDeviceIdentity(m_ctx.state, m_ctx.state.Variant_Choice);
    buildControls();
    // singleShot with delay 0 posts the message to the event loop, so it appears only after the
    // constructor has returned and the window is on screen.
    if (!why.empty())
        QTimer::singleShot(0, this, [this, text = qs(why)] { MessageBox::error(this, text); });
    // Fixed at start-up, in the start-up language: the parameter window's panel captions and
    // the day the GSDML file name carries.
    m_startUpPanels = params::Order_TAB_Panels(m_ctx.state.variant, m_ctx.texts);
    m_ctx.memory.startDate = QDate::currentDate();
    // armTimerFromSettings starts the timer with this first interval only when internet use and
    // the update check are both on.
    m_timerUpdate->setInterval(kFirstTimerInterval);
    armTimerFromSettings();
    setWindowTitle(qs(m_ctx.state.SW_Title));
    m_swCode->setText(qs(m_ctx.state.SW_Code));
    m_swCode->adjustSize();
    m_swDesc->setText(qs(m_ctx.state.SW_Desc));
    m_swDesc->adjustSize();
    Set_Lang();
}

void TFVezavireFirmWare::buildControls() {
    style::applyWindowStyle(this);

    m_swCode = greyLabel(this, "L_SW_Code", false, 16, 8);
    QFont big = style::windowFont();
    big.setPixelSize(32);
    m_swCode->setFont(big);
    m_swDesc = greyLabel(this, "L_SW_Desc", true, 16, 42);

    m_llUpdate = new QLabel(this);
    m_llUpdate->setObjectName(QStringLiteral("LL_Update"));
    m_llUpdate->move(208, 19);
    m_llUpdate->setTextFormat(Qt::RichText);
    // The label does not open links itself; the linkActivated connection opens them.
    m_llUpdate->setOpenExternalLinks(false);
    m_llUpdate->setCursor(Qt::PointingHandCursor);
    m_llUpdate->hide();
    connect(m_llUpdate, &QLabel::linkActivated, this,
            [](const QString& link) { openWebAddress(QUrl(link)); });

    for (const IconButton& b : kIconButtons) {
        auto* btn = new FlatButton(this);
        btn->setObjectName(QLatin1String(b.name));
        btn->setGeometry(b.left, 8, kIconButtonSize, kIconButtonSize);
        btn->setIconSize(QSize(32, 32));
        btn->setIcon(FlatButton::glyphIcon(b.glyph, 32));
        // m_actions maps each button to its member function; the click lambda hands the button
        // itself to Btn_Click.
        m_actions.insert(btn, b.run);
        connect(btn, &QAbstractButton::clicked, this, [this, btn] { Btn_Click(btn); });
    }

    m_begin = greyLabel(this, "L_Begin", true, 16, 84);
    auto* shape2 = new Shape(this, false);
    shape2->setObjectName(QStringLiteral("Shape2"));
    shape2->setGeometry(80, 70, 348, 36);
    m_nameConf = greyLabel(this, "L_Name_Conf", false, 87, 75);
    m_nameConfL2 = greyLabel(this, "L_Name_Conf_L2", false, 87, 88);

    // The report is reached by its icon button (Btn_Report), its shortcut and the status
    // box's context menu.
    m_reportAction = new QAction(this);
    m_reportAction->setObjectName(QStringLiteral("A_Configuration_Report"));
    m_reportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_reportAction->setShortcutContext(Qt::WindowShortcut);
    // The action does not pass through Btn_Click, so it makes the same open-configuration check
    // itself; WindowShortcut limits Ctrl+P to this window while it is active.
    connect(m_reportAction, &QAction::triggered, this, [this] {
        if (!m_ctx.state.hasProject()) {
            MessageBox::error(this, m_ctx.text(texts::ErrorProjectNotValid));
            return;
        }
        Configuration_Report();
    });
    addAction(m_reportAction);
    for (QWidget* w : std::initializer_list<QWidget*>{shape2, m_nameConf, m_nameConfL2}) {
        // Right-clicking the frame or either status line shows a menu with the report action.
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        w->addAction(m_reportAction);
    }

    for (int n = 1; n <= kStepLabels; ++n) {
        const std::string name = "L_Step_" + std::to_string(n);
        // Label n sits at 112 + 16 + 44 (n - 1): step 1 at 128, step 8 at 436; each stays hidden
        // until a shown button of its step turns it on.
        QLabel* l = greyLabel(this, name.c_str(), true, 16,
                              kFirstStepTop + kStepLabelBelowButton + kStepPitch * (n - 1));
        l->hide();
        m_stepLabels.push_back(l);
    }

    // The variant's steps: each button where its data puts it; a step label shows when a
    // button of its step does. Buttons of other variants stay hidden.
    const std::vector<params::StepPlace> steps = params::mainWindowSteps(m_ctx.state.variant);
    // lastStep takes every place the variant gives, shown or not, and can pass 8, hence the min
    // used for L_Korvane.
    int lastStep = 1;
    for (const StepButton& b : kStepButtons) {
        auto* btn = new FlatButton(this);
        btn->setObjectName(QLatin1String(b.name));
        btn->setFramed(true);
        btn->setIconSize(QSize(24, 24));
        btn->setIcon(FlatButton::glyphIcon(b.glyph, 24));
        btn->hide();
        m_actions.insert(btn, b.run);
        connect(btn, &QAbstractButton::clicked, this, [this, btn] { Btn_Click(btn); });
        for (const params::StepPlace& place : steps) {
            if (place.id != b.id)
                continue;
            btn->setGeometry(kFirstStepLeft + kStepColumnPitch * place.column,
                             kFirstStepTop + kStepPitch * (place.step - 1), kStepButtonWidth,
                             kStepButtonHeight);
            lastStep = std::max(lastStep, place.step);
            // Only a button with an action and a step that has a label is shown, together with its
            // step's label.
            if (b.run && place.step <= kStepLabels) {
                btn->show();
                m_stepLabels[static_cast<std::size_t>(place.step - 1)]->show();
            }
        }
    }
    // With lastStep 5 the last step's top is 112 + 44 * 4 = 288, Shape1 lies at 339 and the window
    // is 440 high.
    const int lastStepTop = kFirstStepTop + kStepPitch * (lastStep - 1);

    // Shape1 runs under the last step; the window ends 152 pixels below that step's top.
    auto* shape1 = new Shape(this, true);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(10, lastStepTop + 51, 674, 1);

    // L_Korvane is aligned with the label row of the last step, or row 8 when the last step is
    // beyond it.
    m_korvane =
        greyLabel(this, "L_Korvane", true, 565,
                  m_stepLabels[static_cast<std::size_t>(std::min(lastStep, kStepLabels) - 1)]->y());
    m_korvane->setCursor(Qt::PointingHandCursor);
    m_korvane->setText(makerHost());
    m_korvane->adjustSize();
    // Where the font is wider than the one the layout was drawn with, keep the address inside
    // the window's right margin.
    m_korvane->move(std::min(565, kClientWidth - 10 - m_korvane->width()), m_korvane->y());
    // Filtered so a left click on it opens the maker's home page through eventFilter.
    m_korvane->installEventFilter(this);

    m_timerUpdate = new QTimer(this);
    m_timerUpdate->setObjectName(QStringLiteral("Timer_Update"));
    connect(m_timerUpdate, &QTimer::timeout, this, &TFVezavireFirmWare::Timer_UpdateTimer);

    setFixedSize(kClientWidth, lastStepTop + 152);
    // Centred on the available area of the window's screen, when a screen is known.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFVezavireFirmWare::Set_Lang() {
    const auto& t = m_ctx;
    m_begin->setText(t.text(texts::Begin));
    m_begin->adjustSize();
    for (int n = 1; n <= kStepLabels; ++n) {
        // The step labels take text ids 1 to 8, the same number as their step.
        m_stepLabels[n - 1]->setText(t.text(n));
        m_stepLabels[n - 1]->adjustSize();
    }
    for (const IconButton& b : kIconButtons)
        button(b.name)->setToolTip(t.text(b.hint));
    m_reportAction->setText(t.text(texts::ConfigurationReport));
    for (const StepButton& b : kStepButtons) {
        FlatButton* btn = button(b.name);
        btn->setText(t.text(b.caption));
        btn->setToolTip(t.text(b.hint));
    }
    updateStatusLines();
}

void TFVezavireFirmWare::updateStatusLines() {
    // With a configuration open, the two lines name it; otherwise they tell the user to open or
    // make one.
    if (m_ctx.state.hasProject()) {
        m_nameConf->setText(m_ctx.text(texts::OpenedConfigurationOfConverter));
        m_nameConfL2->setText(qs(m_ctx.state.Name_Project));
    } else {
        m_nameConf->setText(m_ctx.text(texts::NoneConfigurationOpened));
        m_nameConfL2->setText(m_ctx.text(texts::UseStep1ToOpenOr));
    }
    m_nameConf->adjustSize();
    m_nameConfL2->adjustSize();
}

void TFVezavireFirmWare::Change_Language() {
    changeLanguage(*this);
}

bool TFVezavireFirmWare::Save_Setting() {
    // True when project::Save_Setting returns an empty optional, i.e. reports no problem.
    return !quillon::project::Save_Setting(m_ctx.state, project::settingsFilePath(m_ctx.state))
                .has_value();
}

FlatButton* TFVezavireFirmWare::stepButton(params::MainStep step) const {
    // nullptr for a step that has no entry in kStepButtons.
    for (const StepButton& b : kStepButtons)
        if (b.id == step)
            return button(b.name);
    return nullptr;
}

FlatButton* TFVezavireFirmWare::button(const char* name) const {
    // Only direct children are searched; every button of both tables is made with this window as
    // parent.
    return findChild<FlatButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void TFVezavireFirmWare::Btn_Click(QAbstractButton* sender) {
    // A button not in m_actions is ignored; a null action would pass the check and then do
    // nothing.
    const auto it = m_actions.constFind(sender);
    if (it == m_actions.constEnd())
        return;
    const Action run = *it;
    if (!worksWithoutProject(run) && !m_ctx.state.hasProject()) {
        MessageBox::error(this, m_ctx.text(texts::ErrorProjectNotValid));
        return;
    }
    if (run)
        (this->*run)();
}

void TFVezavireFirmWare::Close_Program() {
    close();
}

void TFVezavireFirmWare::New_Project() {
    TFNew_Project dlg(m_ctx, this);
    // The status lines change only when the new-project dialog was accepted.
    if (dlg.exec() == QDialog::Accepted)
        updateStatusLines();
}

void TFVezavireFirmWare::Open_Project() {
    TFOpenConf dlg(m_ctx, this);
    const bool accepted = dlg.exec() == QDialog::Accepted;
    // Redone even on Cancel, since the dialog may have renamed the open configuration.
    updateStatusLines();  // the window may have renamed the open configuration
    if (!accepted)
        return;
    const std::string name = ss(dlg.Name_Conf());
    // A folder made outside the program may carry a name no configuration can have.
    if (!name.empty()) {
        if (const std::string why = project::configurationNameProblem(m_ctx.texts, name);
            !why.empty()) {
            MessageBox::error(this, qs(why));
            return;
        }
    }
    project::openProject(m_ctx.state, name);
    updateStatusLines();
}

bool TFVezavireFirmWare::updateCheckWanted() const {
    return m_ctx.state.Enable_Internet && m_ctx.state.Enable_Update;
}

void TFVezavireFirmWare::armTimerFromSettings() {
    // Stops the timer when the checks are unwanted, starts it when they are wanted and it is idle,
    // and leaves a running timer with its remaining time.
    if (!updateCheckWanted())
        m_timerUpdate->stop();
    else if (!m_timerUpdate->isActive())  // a running countdown goes on
        m_timerUpdate->start();
}

void TFVezavireFirmWare::setVersionCheck(VersionCheck check) {
    // An empty function is replaced by one that answers false, so m_versionCheck is never empty
    // when the timer calls it.
    m_versionCheck = check ? std::move(check) : VersionCheck([] { return false; });
}

void TFVezavireFirmWare::Timer_UpdateTimer() {
    // The check waits in a nested event loop; not in the middle of an update, then: again soon.
    if (isWaitingForProgram()) {
        // start with an interval also sets the interval, so the next attempt comes one minute
        // later.
        m_timerUpdate->start(kFirstTimerInterval);
        return;
    }
    // Stopped while the check runs so that the timer cannot fire again during the check's nested
    // event loop.
    m_timerUpdate->stop();
    if (m_versionCheck()) {
        const QString target = makerDownloadPage(qs(m_ctx.state.SW_Code)).toString();
        m_llUpdate->setText(
            QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(target.toHtmlEscaped(),
                     m_ctx.text(texts::MainNewVersionAvailableClickHere).toHtmlEscaped()));
        m_llUpdate->adjustSize();
        m_llUpdate->show();
    } else {
        m_llUpdate->hide();
    }
    // After the first check, later ones come at the long interval, but only when the options still
    // want them.
    m_timerUpdate->setInterval(kTimerInterval);
    // The options may have changed while the check waited.
    if (updateCheckWanted())
        m_timerUpdate->start();
}

void TFVezavireFirmWare::closeEvent(QCloseEvent* event) {
    // The result of saving is ignored; the window closes either way.
    Save_Setting();
    event->accept();
}

bool TFVezavireFirmWare::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on L_Korvane is handled and consumed; everything else goes on to
    // QWidget.
    if (watched == m_korvane && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openWebAddress(makerHomePage(qs(m_ctx.state.SW_Code)));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillon::gui
