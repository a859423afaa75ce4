// The actions of the main window's buttons that start another window or a job. Each runs
// after Btn_Click's guard, so an active configuration is there (except About and Options).
// A window is made here, shown modally as a child of the main window, and ends when it closes.
#include "gui/app/UAbout.h"
#include "gui/app/USoftOptions.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/report_job.h"
#include "gui/eip/UEtherNetIP_Master_Access.h"
#include "gui/generators/UProfinetFileName.h"
#include "gui/generators/bacnet_ede_job.h"
#include "gui/generators/canopen_eds_job.h"
#include "gui/generators/gsd_job.h"
#include "gui/generators/gsdml_job.h"
#include "gui/generators/snmp_mib_job.h"
#include "gui/params/UParGen.h"
#include "gui/tables/UBACnetSlaveSetAccess.h"
#include "gui/tables/UKNXAccess.h"
#include "gui/tables/UMQTT_Set_Topic.h"
#include "gui/tables/UReceiveCAN.h"
#include "gui/tables/USNMP_Trap_Access.h"
#include "gui/tables/USet_PDO_Access.h"
#include "gui/tables/USet_SDO_Client_Access.h"
#include "gui/tables/USet_SDO_Server_Access.h"
#include "gui/tables/UTransmitCAN.h"
#include "gui/update/UBoot.h"
#include "gui/update/update_step.h"

namespace quillon::gui {

void TFVezavireFirmWare::Show_About() {
    TFAbout dlg(m_ctx, this);
    dlg.exec();
}

void TFVezavireFirmWare::Show_Options() {
    TFSoftOptions dlg(m_ctx, this);
    dlg.setChangeLanguage([this] { Change_Language(); });
    if (dlg.exec() == QDialog::Accepted) {
        Save_Setting();
        armTimerFromSettings();
    }
}

// Step 2: communication parameters.
void TFVezavireFirmWare::Prm_Gen() {
    TFParGen dlg(m_ctx, m_startUpPanels, this);
    dlg.exec();
}

// Step 3: EtherNet/IP scan list.
void TFVezavireFirmWare::EtherNetIP_Access() {
    TFEtherNetIP_Master_Access dlg(m_ctx, this);
    dlg.exec();
}

// Step 4: GSDML job. Shows TFProfinetFileName; on OK writes the GSDML file under the name it
// composed (messages through MessageBox).
void TFVezavireFirmWare::PROFINET_XML() {
    TFProfinetFileName dlg(m_ctx, this);
    gui::PROFINET_XML(m_ctx, dlg, this);
}

// Step 5: device update job. Compiles the configuration image into the configuration's
// bin/bank.bin, then shows TFBoot in its Ethernet mode.
void TFVezavireFirmWare::Update_Device() {
    TFBoot dlg(m_ctx, this);
    runUpdateStep(m_ctx, dlg, this);
}

// PROFIBUS GSD job (variant 31405's generator step).
void TFVezavireFirmWare::PROFIBUS_GSD() {
    gui::PROFIBUS_GSD(m_ctx, this);
}

// The SNMP trap access tables and the SNMP MIB job (variant 31402's steps).
void TFVezavireFirmWare::SNMP_Trap() {
    TFSNMP_Trap_Access dlg(m_ctx, this);
    dlg.exec();
}

void TFVezavireFirmWare::SNMP_MIB() {
    gui::SNMP_MIB(m_ctx, this);
}

// The BACnet object tables and the BACnet EDE job (variant 31423's steps).
void TFVezavireFirmWare::BACnet_SetAccess() {
    TFBACnetSlaveSetAccess dlg(m_ctx, this);
    dlg.exec();
}

void TFVezavireFirmWare::BACnet_EDE_File() {
    gui::BACnet_EDE_File(m_ctx, this);
}

// The CANopen PDO and SDO tables and the CANopen EDS job (variant 31409's steps).
void TFVezavireFirmWare::PDO_CANopen() {
    TFSet_PDO_Access dlg(m_ctx, this);
    dlg.exec();
}

void TFVezavireFirmWare::SDO_Client_CANopen() {
    TFSet_SDO_Client_Access dlg(m_ctx, this);
    dlg.exec();
}

void TFVezavireFirmWare::SDO_Server_CANopen() {
    TFSet_SDO_Server_Access dlg(m_ctx, this);
    dlg.exec();
}

void TFVezavireFirmWare::Build_EDS_File() {
    gui::Build_EDS_File(m_ctx, this);
}

// The CAN frame tables (variant 31407's steps).
void TFVezavireFirmWare::CAN_Rec_Frame() {
    TFReceiveCAN dlg(m_ctx, this);
    dlg.exec();
}

void TFVezavireFirmWare::CAN_Send_Frame() {
    TFTransmitCAN dlg(m_ctx, this);
    dlg.exec();
}

// The KNX access table (variant 31425's step).
void TFVezavireFirmWare::KNX_Access() {
    TFKNXAccess dlg(m_ctx, this);
    dlg.exec();
}

// The MQTT topic tables (variant 31427's step).
void TFVezavireFirmWare::MQTT_Set_Topic() {
    TFMQTT_Set_Topic dlg(m_ctx, this);
    dlg.exec();
}

// Configuration report… (the guard has run).
void TFVezavireFirmWare::Configuration_Report() {
    gui::Configuration_Report(m_ctx, this);
}

}  // namespace quillon::gui
