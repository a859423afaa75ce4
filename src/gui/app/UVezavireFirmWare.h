#pragma once
#include <QHash>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/params/variants.h"
#include "gui/widgets/app_context.h"

class QAbstractButton;
class QAction;
class QLabel;
class QTimer;

namespace quillon::gui {

class FlatButton;

// The main window: device identity, configuration status and the numbered steps. Creating it
// runs the program's start-up on ctx.state.Dir_Exe (folders, settings, text table and
// language, remembered configuration, file paths); closing it writes the settings file. The
// other windows are made when a button opens them (modal, children of this window) and end
// when they close.
class TFVezavireFirmWare final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFVezavireFirmWare)
  public:
    // The version check of the update timer: true when a newer version is available.
    using VersionCheck = std::function<bool()>;

    explicit TFVezavireFirmWare(AppContext& ctx, QWidget* parent = nullptr);
    ~TFVezavireFirmWare() override;

    // Applies the texts of the text table (captions, hints, status lines).
    void Set_Lang();
    // Applies the current text table to this window and every window open now, in the
    // language-switch order (after a language switch).
    void Change_Language();
    // Writes the settings file; false when it could not be written.
    bool Save_Setting();

    // The shared click handler of every button: fixed order, with the guard
    // (texts::ErrorProjectNotValid) for the steps that need an active configuration.
    void Btn_Click(QAbstractButton* sender);

    // One tick of Timer_Update: runs the version check, shows or hides LL_Update, re-arms
    // while the options still ask for checks. While Start_Program waits, no check starts.
    void Timer_UpdateTimer();
    void setVersionCheck(VersionCheck check);
    QTimer* timerUpdate() const { return m_timerUpdate; }

    // Enables Timer_Update iff Enable_Internet and Enable_Update are both on (interval kept; a
    // running countdown is left alone).
    void armTimerFromSettings();

    FlatButton* button(const char* name) const;
    FlatButton* stepButton(params::MainStep step) const;

    // The parameter window's panels with their captions, composed at start-up in the start-up
    // language.
    const std::vector<params::PanelPlacement>& startUpPanels() const { return m_startUpPanels; }

    // What the buttons run (the dispatch of Btn_Click; steps.cpp holds the ones that start
    // other windows and jobs).
    void New_Project();
    void Open_Project();
    void Show_About();
    void Show_Options();
    void Close_Program();
    void Prm_Gen();
    void EtherNetIP_Access();
    void PROFINET_XML();
    void PROFIBUS_GSD();
    void SNMP_Trap();
    void SNMP_MIB();
    void BACnet_SetAccess();
    void BACnet_EDE_File();
    void PDO_CANopen();
    void SDO_Client_CANopen();
    void SDO_Server_CANopen();
    void Build_EDS_File();
    void CAN_Rec_Frame();
    void CAN_Send_Frame();
    void KNX_Access();
    void MQTT_Set_Topic();
    void Update_Device();
    // "Configuration report…" (Ctrl+P, and the context menu of the configuration status box);
    // refuses with texts::ErrorProjectNotValid, as the steps do, without an active configuration.
    void Configuration_Report();
    QAction* reportAction() const { return m_reportAction; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void buildControls();
    void updateStatusLines();
    bool updateCheckWanted() const;

    AppContext& m_ctx;
    std::vector<params::PanelPlacement> m_startUpPanels;
    VersionCheck m_versionCheck;

    QLabel* m_swCode = nullptr;
    QLabel* m_swDesc = nullptr;
    QLabel* m_llUpdate = nullptr;
    QLabel* m_begin = nullptr;
    QLabel* m_nameConf = nullptr;
    QLabel* m_nameConfL2 = nullptr;
    QLabel* m_korvane = nullptr;
    std::vector<QLabel*> m_stepLabels;
    QHash<const QAbstractButton*, void (TFVezavireFirmWare::*)()> m_actions;
    QTimer* m_timerUpdate = nullptr;
    QAction* m_reportAction = nullptr;
};

}  // namespace quillon::gui
