#include "gui/app/windows.h"

#include "gui/app/UNew_Project.h"
#include "gui/app/UOpenConf.h"
#include "gui/app/UVezavireFirmWare.h"
// Headers of the other windows, added as each is wired in:

namespace quillon::gui {

Windows::Windows() = default;
Windows::~Windows() = default;

void createWindows(Windows& w, AppContext& ctx) {
    w.FVezavireFirmWare = std::make_unique<TFVezavireFirmWare>(ctx, w);
    QWidget* main = w.FVezavireFirmWare.get();
    w.FNew_Project = std::make_unique<TFNew_Project>(ctx, main);
    w.FOpenConf = std::make_unique<TFOpenConf>(ctx, main);
    // TFAbout: created here (gui/app/UAbout.h)
    // TFSoftOptions: created here (gui/app/USoftOptions.h)
    // TFParGen: created here (gui/params/UParGen.h)
    // TFEtherNetIP_Master_Access: created here (gui/eip/UEtherNetIP_Master_Access.h)
    // TFProfinetFileName: created here (gui/generators/UProfinetFileName.h)
    // TFBoot: created here (gui/update/UBoot.h)
    // TFSNMP_Trap_Access: created here (gui/tables/USNMP_Trap_Access.h)
    // TFReceiveCAN: created here (gui/tables/UReceiveCAN.h)
    // TFTransmitCAN: created here (gui/tables/UTransmitCAN.h)
    // TFBACnet_Eng_Unit: created here (gui/tables/UBACnet_Eng_Unit.h)
    // TFBACnetSlaveSetAccess: created here (gui/tables/UBACnetSlaveSetAccess.h)
    // TFKNXAccess: created here (gui/tables/UKNXAccess.h)
    // TFMQTT_Set_Topic: created here (gui/tables/UMQTT_Set_Topic.h)
    // TFTopicTemplate: created here (gui/tables/UTopicTemplate.h)
    // TFSet_PDO_Access: created here (gui/tables/USet_PDO_Access.h)
    // TFSet_SDO_Client_Access: created here (gui/tables/USet_SDO_Client_Access.h)
    // TFSet_SDO_Server_Access: created here (gui/tables/USet_SDO_Server_Access.h)
    // TFEtherNEtIP_EDS: created here (gui/eip/UEtherNetIP_EDS.h)
    // TFEtherNetIP_Data_Seg: created here (gui/eip/UEtherNetIP_Data_Seg.h)
}

void changeLanguage(Windows& w) {
    if (w.FVezavireFirmWare)
        w.FVezavireFirmWare->Set_Lang();
    if (w.FNew_Project)
        w.FNew_Project->Set_Lang();
    if (w.FOpenConf)
        w.FOpenConf->Set_Lang();
    // TFSoftOptions: if (w.FSoftOptions) w.FSoftOptions->Set_Lang();
    // TFBoot: if (w.FBoot) w.FBoot->Set_Lang();
    // TFParGen: if (w.FParGen) w.FParGen->Set_Lang();
    // TFEtherNetIP_Master_Access: if (w.FEtherNetIP_Master_Access)
    // w.FEtherNetIP_Master_Access->Set_Lang(); TFEtherNEtIP_EDS: if (w.FEtherNEtIP_EDS)
    // w.FEtherNEtIP_EDS->Set_Lang(); TFProfinetFileName: if (w.FProfinetFileName)
    // w.FProfinetFileName->Set_Lang(); TFSNMP_Trap_Access: if (w.FSNMP_Trap_Access)
    // w.FSNMP_Trap_Access->Set_Lang(); TFReceiveCAN: if (w.FReceiveCAN) w.FReceiveCAN->Set_Lang();
    // TFTransmitCAN: if (w.FTransmitCAN) w.FTransmitCAN->Set_Lang();
    // TFSet_PDO_Access: if (w.FSet_PDO_Access) w.FSet_PDO_Access->Set_Lang();
    // TFSet_SDO_Client_Access: if (w.FSet_SDO_Client_Access) w.FSet_SDO_Client_Access->Set_Lang();
    // TFSet_SDO_Server_Access: if (w.FSet_SDO_Server_Access) w.FSet_SDO_Server_Access->Set_Lang();
    // TFProfinetFileName (second time): if (w.FProfinetFileName) w.FProfinetFileName->Set_Lang();
    // TFBACnetSlaveSetAccess: if (w.FBACnetSlaveSetAccess) w.FBACnetSlaveSetAccess->Set_Lang();
    // TFBACnet_Eng_Unit: if (w.FBACnet_Eng_Unit) w.FBACnet_Eng_Unit->Set_Lang();
    // TFKNXAccess: if (w.FKNXAccess) w.FKNXAccess->Set_Lang();
    // TFMQTT_Set_Topic: if (w.FMQTT_Set_Topic) w.FMQTT_Set_Topic->Set_Lang();
    // TFTopicTemplate: if (w.FTopicTemplate) w.FTopicTemplate->Set_Lang();
    // TFEtherNetIP_Data_Seg: if (w.FEtherNetIP_Data_Seg) w.FEtherNetIP_Data_Seg->Set_Lang();
}

}  // namespace quillon::gui
