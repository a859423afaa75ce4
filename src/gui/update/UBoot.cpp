/*
 * Runs the device update window. The window has an IP address, a device search, update options and
 * a COM port panel above a fixed button row. Form_Type decides which two panels show. FormShow
 * reapplies the texts, rearranges and resizes the panels, and loads the saved IP, update option
 * and read-back flag from the app state. In Ethernet mode, Update pings the device through the
 * replaceable echo client and clock, stores the choices in the state, writes the update job file,
 * checks the updater's files and starts the updater. In serial mode, Update only stores the
 * choices.
 */
#include "gui/update/UBoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "core/common/ip_address.h"
#include "core/update/update_job.h"
#include "gui/platform/icmp_echo.h"
#include "gui/platform/serial_ports.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/octet_row.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

namespace {

// Every panel and the window itself use this width, so the window only ever changes its height.
constexpr int kClientWidth = 449;

// Panels have a fixed size. arrangePanels relies on their height() when it sums the window height.
QWidget* panel(QWidget* parent, const char* name, int height) {
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    p->setFixedSize(kClientWidth, height);
    return p;
}

QLabel* label(QWidget* parent, const char* name, int x, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    return l;
}

// These are framed buttons with an 18-pixel glyph icon at an absolute position inside their panel.
// Panels use no layout.
FlatButton* button(QWidget* parent, const char* name, FlatButton::Glyph glyph, QRect geometry) {
    auto* b = new FlatButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFramed(true);
    b->setGeometry(geometry);
    b->setIconSize(QSize(18, 18));
    b->setIcon(FlatButton::glyphIcon(glyph, 18));
    return b;
}

}  // namespace

// The default echo client and clock use the GUI implementations, and program launching goes
// through Start_Program. Both can be replaced: setEchoClient swaps the echo pair, and
// m_startProgram keeps the call behind a function object.
TFBoot::TFBoot(AppContext& ctx, QWidget* parent)
    : ModalWindow(ctx, parent),
      m_echo(std::make_unique<IcmpEchoClient>()),
      m_clock(std::make_unique<GuiEchoClock>()),
      m_startProgram([](const QString& program, const QString& parameters, bool hidden,
                        const QString& workingDir) {
          return Start_Program(program, parameters, hidden, workingDir);
      }) {
    setObjectName(QStringLiteral("FBoot"));
    buildControls();
    Set_Lang();
}

void TFBoot::buildControls() {
    QWidget* b = body();
    auto* stack = new QVBoxLayout(b);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    m_pIpAddress = panel(b, "P_IP_Address", 62);
    m_lIpAddress = label(m_pIpAddress, "L_IP_Address", 16, 8);
    m_ip = new OctetRow(QStringLiteral("E_IP"), m_pIpAddress);
    m_ip->move(16, 30);
    for (int i = 0; i < 4; ++i)
        m_ip->setText(i, QStringLiteral("0"));

    m_pEthSearch = panel(b, "P_Eth_Search", 168);
    m_lListDevice = label(m_pEthSearch, "L_List_Device", 16, 10);
    m_btnSearch =
        button(m_pEthSearch, "Btn_Search", FlatButton::Glyph::Network, QRect(313, 4, 120, 28));
    m_listDevices = new QTableWidget(0, 2, m_pEthSearch);
    m_listDevices->setObjectName(QStringLiteral("ACG_List_Devices"));
    m_listDevices->setGeometry(16, 36, 417, 100);
    m_listDevices->horizontalHeader()->setStretchLastSection(true);
    m_listDevices->verticalHeader()->hide();
    m_findAll = new QCheckBox(m_pEthSearch);
    m_findAll->setObjectName(QStringLiteral("CB_Find_All_Korvane"));
    m_findAll->move(16, 142);

    m_pOptions = panel(b, "P_Options", 70);
    m_lUpdateOption = label(m_pOptions, "L_Update_Option", 16, 8);
    m_updateOptions = new QComboBox(m_pOptions);
    m_updateOptions->setObjectName(QStringLiteral("CB_Update_Options"));
    m_updateOptions->setGeometry(16, 30, 238, 22);
    m_readBack = new QCheckBox(m_pOptions);
    m_readBack->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    m_readBack->move(272, 32);
    // Read-back starts checked. FormShow overwrites it with the state's Read_Back in Serial and
    // Ethernet mode.
    m_readBack->setChecked(true);

    m_pSerial = panel(b, "P_Serial", 62);
    m_lComPort = label(m_pSerial, "L_COM_Port", 16, 8);
    // Not in the text table: the same in every language.
    m_lComPort->setText(QStringLiteral("Select the COM port for the Update"));
    m_lComPort->adjustSize();
    m_comPort = new QComboBox(m_pSerial);
    m_comPort->setObjectName(QStringLiteral("CB_COM_Port"));
    m_comPort->setGeometry(16, 30, 160, 22);
    // COM1 is the only choice until update_ComPort refills the list, which FormShow does in Serial
    // mode.
    m_comPort->addItem(QStringLiteral("COM1"));
    m_btnComList =
        button(m_pSerial, "Btn_COM_List", FlatButton::Glyph::Update, QRect(182, 27, 28, 28));
    m_btnComList->setToolTip(QStringLiteral("Update COM Ports List"));

    m_pButton = panel(b, "P_Button", 52);
    m_btnCancel =
        button(m_pButton, "Btn_Cancel", FlatButton::Glyph::Cancel, QRect(16, 12, 130, 30));
    m_btnUpdate =
        button(m_pButton, "Btn_Update", FlatButton::Glyph::Update, QRect(229, 12, 204, 30));

    // The button panel is added last and arrangePanels never removes it. Reinserting the other
    // four at indexes 0..3 therefore always keeps the buttons below them and above the stretch.
    for (QWidget* p : {m_pIpAddress, m_pEthSearch, m_pOptions, m_pSerial, m_pButton})
        stack->addWidget(p);
    stack->addStretch(1);

    connect(m_btnCancel, &QAbstractButton::clicked, this, &TFBoot::reject);
    connect(m_btnUpdate, &QAbstractButton::clicked, this, &TFBoot::Btn_UpdateClick);
    connect(m_btnComList, &QAbstractButton::clicked, this, &TFBoot::Btn_COM_ListClick);
    arrangePanels();
}

TFBoot::~TFBoot() = default;

// This replaces the pair used by Send_Ping. Send_Ping dereferences both, so neither may be null.
void TFBoot::setEchoClient(std::unique_ptr<update::EchoClient> client,
                           std::unique_ptr<update::EchoClock> clock) {
    m_echo = std::move(client);
    m_clock = std::move(clock);
}

void TFBoot::Set_Lang() {
    const int mode = static_cast<int>(Form_Type);
    // The caption ids are assumed to come in steps of two per form type. For example, a Form_Type
    // value of 1 reads the text at UpdateDeviceBySerial + 2.
    setWindowTitle(m_ctx.text(texts::UpdateDeviceBySerial + 2 * mode));
    titleBand()->setDescription(m_ctx.text(texts::UpdateDeviceUsingSerialPort + 2 * mode));
    m_lIpAddress->setText(m_ctx.text(texts::InsertIpAddressOfDevice));
    m_lIpAddress->adjustSize();
    m_lListDevice->setText(m_ctx.text(texts::ListOfDevicesFindIn));
    m_lListDevice->adjustSize();
    m_btnSearch->setText(m_ctx.text(texts::UpdateSearch));
    m_btnSearch->setToolTip(m_ctx.text(texts::SerchKorvaneDeviceInNetwork));
    m_listDevices->setHorizontalHeaderLabels(
        {m_ctx.text(texts::UpdateIpAddress), m_ctx.text(texts::UpdateMacAddress)});
    m_listDevices->setToolTip(m_ctx.text(texts::SelectDeviceInList));
    m_findAll->setText(m_ctx.text(texts::FindAllKorvaneDevices));
    m_findAll->adjustSize();
    m_findAll->setToolTip(m_ctx.text(texts::EnableOrDisableOptionTo));
    m_lUpdateOption->setText(m_ctx.text(texts::SelectUpdateOptions));
    m_lUpdateOption->adjustSize();
    // Clearing first keeps repeated Set_Lang calls from adding the three options again. The index
    // drops to 0 here, and FormShow restores the saved option afterwards.
    m_updateOptions->clear();
    m_updateOptions->addItems({m_ctx.text(texts::FirmwarePlusConfiguration),
                               m_ctx.text(texts::Firmware), m_ctx.text(texts::Configuration)});
    m_updateOptions->setCurrentIndex(0);
    m_updateOptions->setToolTip(m_ctx.text(texts::SelectOperationToDoIn));
    m_readBack->setText(m_ctx.text(texts::ReadBack));
    m_readBack->adjustSize();
    m_readBack->setToolTip(m_ctx.text(texts::EnableOrDisablePossibilityToRead));
    m_btnCancel->setText(m_ctx.text(texts::UpdateCancel));
    m_btnCancel->setToolTip(m_ctx.text(texts::ExitWithoutToDoUpdate));
    m_btnUpdate->setText(m_ctx.text(texts::ExecuteUpdateFirmware));
    m_btnUpdate->setToolTip(m_ctx.text(texts::StartUpdateOfDevice));
    for (int i = 0; i < 4; ++i)
        m_ip->field(i)->setToolTip(m_ctx.text(texts::UpdateInsertFirstByteOfIp + i));
}

// The four optional panels are taken out and put back in the order Form_Type asks for. Only the
// first two are made visible, and only in Serial or Ethernet mode. The window height is the title
// band, plus the 52-pixel button panel, plus the visible panels. For example, in Ethernet mode
// that is title + 52 + 62 (IP) + 70 (options) = title + 184. In any other mode no panel shows and
// the height is title + 52.
void TFBoot::arrangePanels() {
    auto* stack = static_cast<QVBoxLayout*>(body()->layout());
    for (QWidget* p : {m_pIpAddress, m_pEthSearch, m_pOptions, m_pSerial}) {
        stack->removeWidget(p);
        p->hide();
    }
    std::vector<QWidget*> order;  // top to bottom, then the hidden ones
    std::vector<QWidget*> focus;
    const std::vector<QWidget*> ipFocus = {m_ip->field(0), m_ip->field(1), m_ip->field(2),
                                           m_ip->field(3)};
    const std::vector<QWidget*> searchFocus = {m_btnSearch, m_listDevices, m_findAll};
    const std::vector<QWidget*> optionFocus = {m_updateOptions, m_readBack};
    const std::vector<QWidget*> buttonFocus = {m_btnCancel, m_btnUpdate};
    const std::vector<QWidget*> serialFocus = {m_comPort, m_btnComList};
    auto add = [&](const std::vector<QWidget*>& ws) {
        focus.insert(focus.end(), ws.begin(), ws.end());
    };
    if (Form_Type == FormType::Ethernet) {
        order = {m_pIpAddress, m_pOptions, m_pEthSearch, m_pSerial};
        // The tab chain also lists the widgets of the hidden panels. Qt skips hidden widgets when
        // moving focus, so only the visible ones take part.
        for (const auto* ws : {&ipFocus, &searchFocus, &optionFocus, &buttonFocus, &serialFocus})
            add(*ws);
    } else if (Form_Type == FormType::Serial) {
        order = {m_pSerial, m_pOptions, m_pIpAddress, m_pEthSearch};
        for (const auto* ws : {&serialFocus, &optionFocus, &buttonFocus, &ipFocus, &searchFocus})
            add(*ws);
    } else {
        order = {m_pIpAddress, m_pOptions, m_pEthSearch, m_pSerial};
    }
    int height = titleBand()->sizeHint().height() + m_pButton->height();
    for (std::size_t i = 0; i < order.size(); ++i) {
        stack->insertWidget(static_cast<int>(i), order[i]);
        const bool visible =
            i < 2 && (Form_Type == FormType::Serial || Form_Type == FormType::Ethernet);
        order[i]->setVisible(visible);
        if (visible)
            height += order[i]->height();
    }
    // The chain is linked pairwise, so each widget tabs on to the next one in the list.
    for (std::size_t i = 1; i < focus.size(); ++i)
        QWidget::setTabOrder(focus[i - 1], focus[i]);
    setFixedSize(kClientWidth, height);
}

void TFBoot::FormShow() {
    // Texts are reapplied first because the title depends on Form_Type. Set_Lang also resets the
    // option combo, which is then restored below.
    Set_Lang();
    titleBand()->setCode(qs(m_ctx.state.SW_Code));
    arrangePanels();
    if (Form_Type == FormType::Serial || Form_Type == FormType::Ethernet) {
        if (!m_ctx.state.IP_Device.empty() && Form_Type == FormType::Ethernet) {
            const common::SplitIp split = common::Split_IP_Address(m_ctx.state.IP_Device);
            if (split.valid)
                for (int i = 0; i < 4; ++i)
                    m_ip->setText(i, qs(split.parts[static_cast<std::size_t>(i)]));
        }
        const int option = m_ctx.state.Update_Option;
        // The saved option is clamped to the three entries. For example, 5 or -1 selects index 0
        // (firmware plus configuration).
        m_updateOptions->setCurrentIndex(option >= 0 && option < 3 ? option : 0);
        m_readBack->setChecked(m_ctx.state.Read_Back);
    }
    if (Form_Type == FormType::Ethernet) {
        m_ip->field(0)->setFocus(Qt::TabFocusReason);
        m_ip->field(0)->selectAll();
    } else if (Form_Type == FormType::Serial) {
        update_ComPort();
        m_comPort->setFocus();
    }
}

QString TFBoot::deviceAddressText() const {
    return m_ip->text(texts::Begin) + QLatin1Char('.') + m_ip->text(texts::Step1) +
           QLatin1Char('.') + m_ip->text(texts::Step2) + QLatin1Char('.') +
           m_ip->text(texts::Step3);
}

void TFBoot::update_ComPort() {
    m_comPort->clear();
    m_comPort->addItems(List_COM_Ports());
    // With no ports found the index is -1, so the combo shows nothing selected.
    m_comPort->setCurrentIndex(m_comPort->count() > 0 ? 0 : -1);
}

// The detailed result is kept in ping_res so Btn_UpdateClick can choose between the warning and
// the error message.
bool TFBoot::Send_Ping() {
    const update::PingOutcome r = update::Send_Ping(*m_echo, *m_clock, ss(deviceAddressText()));
    ping_res = r.ping_res;
    return r.found;
}

void TFBoot::setBusy(bool busy) {
    // This guard keeps the override cursor balanced. Each setOverrideCursor must be matched by
    // exactly one restoreOverrideCursor, and repeated calls with the same value would push or pop
    // twice.
    if (busy == m_busy)
        return;
    m_busy = busy;
    m_btnUpdate->setEnabled(!busy);
    m_btnCancel->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFBoot::reject() {
    // The echo test lets the window repaint; it must not be closed under the running test.
    if (!m_busy)
        ModalWindow::reject();
}

// Serial mode only stores the option and the read-back flag and returns, without closing the
// window. Every failure path in Ethernet mode clears busy before its message box, so the cursor
// comes back and the buttons are enabled again.
void TFBoot::Btn_UpdateClick() {
    if (m_busy)
        return;
    if (Form_Type == FormType::Serial) {
        m_ctx.state.Update_Option = m_updateOptions->currentIndex();
        m_ctx.state.Read_Back = m_readBack->isChecked();
        return;
    }
    if (Form_Type != FormType::Ethernet)
        return;

    setBusy(true);
    if (!Send_Ping()) {
        setBusy(false);
        // A reply without data means the device is silent; anything else is a failed test.
        if (ping_res == update::PingResult::NoData)
            MessageBox::warning(this, m_ctx.text(texts::DeviceNotFound));
        else
            MessageBox::error(this, m_ctx.text(texts::ErrorCheckIpAddress));
        return;
    }
    project::AppState& st = m_ctx.state;
    // The state is written only after the ping succeeds, so an unreachable address never replaces
    // the saved one.
    st.IP_Device = ss(deviceAddressText());
    st.Update_Option = m_updateOptions->currentIndex();
    st.Read_Back = m_readBack->isChecked();

    // The job carries the device address, option, read-back flag and the master and project
    // folders. These are the values just stored in the state.
    const update::UpdateJob job{st.IP_Device, st.Update_Option, st.Read_Back, st.Dir_Master,
                                st.Dir_Project};
    const auto saved = update::Save_Update_Job(st.Dir_Exe, job, m_ctx.texts);
    if (!saved) {
        // Without its job file the updater would act on an earlier one.
        setBusy(false);
        MessageBox::error(this, qs(saved.error().message));
        return;
    }
    // The program folder is the executable's, or the per-user data folder of an installed
    // copy; the updater then still lies beside the executable. It runs in the program folder,
    // where its job file is.
    std::filesystem::path updater = update::updaterProgramPath(st.Dir_Exe);
    std::error_code ec;
    // The error_code overload keeps a file-system error from throwing; such an error counts as
    // "not found" and triggers the fallback.
    if (!std::filesystem::exists(updater, ec))
        updater = update::updaterProgramPath(ss(QCoreApplication::applicationDirPath()));
    // Name what is missing and where it belongs, rather than start an updater that would fail.
    if (const auto missing = update::missingUpdateFilesMessage(job, updater, m_ctx.texts)) {
        setBusy(false);
        MessageBox::error(this, qs(*missing));
        return;
    }
    const QString program = qs(updater.string());
    // The updater starts with no parameters and not hidden, in the program folder where the job
    // file was saved.
    const StartResult started = m_startProgram(program, QString(), false, qs(st.Dir_Exe.string()));
    // Busy is cleared whatever the outcome. Only NotStarted is reported, and the window stays open
    // after a successful start.
    setBusy(false);
    if (started == StartResult::NotStarted)
        MessageBox::error(this, QStringLiteral("Cannot start the updater ") + program);
}

}  // namespace quillon::gui
