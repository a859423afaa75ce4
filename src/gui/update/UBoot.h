#pragma once
#include <functional>
#include <memory>

#include "core/update/echo_test.h"
#include "gui/platform/start_program.h"
#include "gui/widgets/modal_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace quillon::gui {

class FlatButton;
class OctetRow;

// Device update: checks with ICMP echo requests that the device answers, writes the job file
// "Ethernet_Update.xml" beside the program and starts the external updater. The Ethernet
// mode is the one this build uses; the serial and USB modes keep their texts and layout.
class TFBoot final : public ModalWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFBoot)
  public:
    TFBoot(AppContext& ctx, QWidget* parent);
    ~TFBoot() override;

    // The mode the window opens in (the values are the design's 0, 1, 2); set by the opener
    // before showing.
    enum class FormType { Serial = 0, Ethernet = 1, Usb = 2 };
    FormType Form_Type = FormType::Ethernet;
    // Outcome of the last echo request: 0 none, 1 a reply with data, 2 one without.
    update::PingResult ping_res = update::PingResult::None;
    // Present for the family's BACnet members; not used here.
    int BACnetType = 0;

    void Set_Lang() override;
    void FormShow() override;
    void Btn_UpdateClick();
    void Btn_COM_ListClick() { update_ComPort(); }
    void update_ComPort();
    // The echo test on the address in the four edits; true when the device answered.
    bool Send_Ping();
    // The device type of the family member; always 0 for this build.
    int Get_Type_Dev() const { return 0; }

    // The four edit texts joined by ".", exactly as typed.
    QString deviceAddressText() const;

    // Seams for tests: the echo client and its clock, the program starter.
    using ProgramStarter = std::function<StartResult(
        const QString& program, const QString& parameters, bool hidden, const QString& workingDir)>;
    void setEchoClient(std::unique_ptr<update::EchoClient> client,
                       std::unique_ptr<update::EchoClock> clock);
    void setProgramStarter(ProgramStarter starter) { m_startProgram = std::move(starter); }

  public slots:
    void reject() override;

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();

  private:
    void arrangePanels();
    void setBusy(bool busy);

    QWidget* m_pIpAddress = nullptr;
    QWidget* m_pEthSearch = nullptr;
    QWidget* m_pOptions = nullptr;
    QWidget* m_pSerial = nullptr;
    QWidget* m_pButton = nullptr;

    QLabel* m_lIpAddress = nullptr;
    OctetRow* m_ip = nullptr;
    QLabel* m_lListDevice = nullptr;
    FlatButton* m_btnSearch = nullptr;
    QTableWidget* m_listDevices = nullptr;
    QCheckBox* m_findAll = nullptr;
    QLabel* m_lUpdateOption = nullptr;
    QComboBox* m_updateOptions = nullptr;
    QCheckBox* m_readBack = nullptr;
    QLabel* m_lComPort = nullptr;
    QComboBox* m_comPort = nullptr;
    FlatButton* m_btnComList = nullptr;
    FlatButton* m_btnCancel = nullptr;
    FlatButton* m_btnUpdate = nullptr;

    std::unique_ptr<update::EchoClient> m_echo;
    std::unique_ptr<update::EchoClock> m_clock;
    ProgramStarter m_startProgram;
    bool m_busy = false;
};

}  // namespace quillon::gui
