// The actions of the main window's buttons that start another window or a job. Each runs
// after the dispatch's guard, so an active configuration is there (except About and
// Options). A step whose window is not wired in yet does nothing.
#include "gui/app/UAbout.h"
#include "gui/app/USoftOptions.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/windows.h"
// Headers of the windows the steps start, added as each is wired in:
#include "gui/eip/UEtherNetIP_Master_Access.h"
#include "gui/generators/UProfinetFileName.h"
#include "gui/generators/gsdml_job.h"
#include "gui/params/UParGen.h"
#include "gui/update/UBoot.h"
#include "gui/update/update_step.h"

namespace quillon::gui {

void TFVezavireFirmWare::Show_About() {
    m_windows.FAbout->exec();
}

void TFVezavireFirmWare::Show_Options() {
    if (m_windows.FSoftOptions->exec() == QDialog::Accepted) {
        Save_Setting();
        armTimerFromSettings();
    }
}

// Step 2: communication parameters.
void TFVezavireFirmWare::Prm_Gen() {
    m_windows.FParGen->exec();
}

// Step 3: EtherNet/IP scan list.
void TFVezavireFirmWare::EtherNetIP_Access() {
    m_windows.FEtherNetIP_Master_Access->exec();
}

// Step 4: GSDML job. Shows TFProfinetFileName; on OK writes the GSDML file under the name it
// composed (messages through MessageBox).
void TFVezavireFirmWare::PROFINET_XML() {
    gui::PROFINET_XML(m_ctx, *m_windows.FProfinetFileName, this);
}

// Step 5: device update job. Compiles the configuration image into Dir_Project/bin/bank.bin,
// then shows TFBoot in its Ethernet mode (Form_Type 1).
void TFVezavireFirmWare::Update_Device() {
    runUpdateStep(m_ctx, *m_windows.FBoot, this);
}

// Steps of the family's other variants (hidden in this build).
void TFVezavireFirmWare::PROFIBUS_GSD() {
    // PROFIBUS GSD generator: started here.
}

void TFVezavireFirmWare::CAN_Rec_Frame() {
    // TFReceiveCAN: m_windows.FReceiveCAN->exec();
}

void TFVezavireFirmWare::CAN_Send_Frame() {
    // TFTransmitCAN: m_windows.FTransmitCAN->exec();
}

void TFVezavireFirmWare::BACnet_SetAccess() {
    // TFBACnetSlaveSetAccess: m_windows.FBACnetSlaveSetAccess->exec();
}

void TFVezavireFirmWare::BACnet_EDE_File() {
    // BACnet EDE job: started here.
}

void TFVezavireFirmWare::SNMP_Trap() {
    // TFSNMP_Trap_Access: m_windows.FSNMP_Trap_Access->exec();
}

void TFVezavireFirmWare::SNMP_MIB() {
    // SNMP MIB generator: started here.
}

void TFVezavireFirmWare::KNX_Access() {
    // TFKNXAccess: m_windows.FKNXAccess->exec();
}

void TFVezavireFirmWare::MQTT_Set_Topic() {
    // TFMQTT_Set_Topic: m_windows.FMQTT_Set_Topic->exec();
}

void TFVezavireFirmWare::PDO_CANopen() {
    // TFSet_PDO_Access: m_windows.FSet_PDO_Access->exec();
}

void TFVezavireFirmWare::SDO_Client_CANopen() {
    // TFSet_SDO_Client_Access: m_windows.FSet_SDO_Client_Access->exec();
}

void TFVezavireFirmWare::SDO_Server_CANopen() {
    // TFSet_SDO_Server_Access: m_windows.FSet_SDO_Server_Access->exec();
}

void TFVezavireFirmWare::Build_EDS_File() {
    // CANopen EDS job: started here.
}

}  // namespace quillon::gui
