#include "gui/app/windows.h"

#include "gui/app/UAbout.h"
#include "gui/app/UNew_Project.h"
#include "gui/app/UOpenConf.h"
#include "gui/app/USoftOptions.h"
#include "gui/app/UVezavireFirmWare.h"
// Headers of the other windows, added as each is wired in:
#include "gui/eip/UEtherNetIP_Data_Seg.h"
#include "gui/eip/UEtherNetIP_EDS.h"
#include "gui/eip/UEtherNetIP_Master_Access.h"
#include "gui/generators/UProfinetFileName.h"
#include "gui/params/UParGen.h"
#include "gui/platform/version_check.h"
#include "gui/tables/UReceiveCAN.h"
#include "gui/tables/UTransmitCAN.h"
#include "gui/update/UBoot.h"

namespace quillon::gui {

Windows::Windows() = default;
Windows::~Windows() = default;

void createWindows(Windows& w, AppContext& ctx) {
    w.FVezavireFirmWare = std::make_unique<TFVezavireFirmWare>(ctx, w);
    QWidget* main = w.FVezavireFirmWare.get();
    w.FNew_Project = std::make_unique<TFNew_Project>(ctx, main);
    w.FOpenConf = std::make_unique<TFOpenConf>(ctx, main);
    w.FAbout = std::make_unique<TFAbout>(ctx, main);
    w.FSoftOptions = std::make_unique<TFSoftOptions>(ctx, main);
    w.FSoftOptions->setChangeLanguage([&w] { w.FVezavireFirmWare->Change_Language(); });
    // The update timer's check: the request runs while the windows stay responsive.
    auto* versionCheck = new VersionCheck(qs(ctx.state.SW_Code), main);
    w.FVezavireFirmWare->setVersionCheck([versionCheck] { return versionCheck->Check_Version(); });
    w.FParGen = std::make_unique<TFParGen>(ctx, main);
    w.FEtherNetIP_Master_Access = std::make_unique<TFEtherNetIP_Master_Access>(ctx, main);
    w.FProfinetFileName = std::make_unique<TFProfinetFileName>(ctx, main);
    w.FBoot = std::make_unique<TFBoot>(ctx, main);
    // TFSNMP_Trap_Access: created here (gui/tables/USNMP_Trap_Access.h)
    w.FReceiveCAN = std::make_unique<TFReceiveCAN>(ctx, main);
    w.FTransmitCAN = std::make_unique<TFTransmitCAN>(ctx, main);
    // TFBACnet_Eng_Unit: created here (gui/tables/UBACnet_Eng_Unit.h)
    // TFBACnetSlaveSetAccess: created here (gui/tables/UBACnetSlaveSetAccess.h)
    // TFKNXAccess: created here (gui/tables/UKNXAccess.h)
    // TFMQTT_Set_Topic: created here (gui/tables/UMQTT_Set_Topic.h)
    // TFTopicTemplate: created here (gui/tables/UTopicTemplate.h)
    // TFSet_PDO_Access: created here (gui/tables/USet_PDO_Access.h)
    // TFSet_SDO_Client_Access: created here (gui/tables/USet_SDO_Client_Access.h)
    // TFSet_SDO_Server_Access: created here (gui/tables/USet_SDO_Server_Access.h)
    w.FEtherNEtIP_EDS = std::make_unique<TFEtherNEtIP_EDS>(ctx, main);
    w.FEtherNetIP_Data_Seg = std::make_unique<TFEtherNetIP_Data_Seg>(ctx, main);
    w.FEtherNetIP_Master_Access->setHelperWindows(w.FEtherNEtIP_EDS.get(),
                                                  w.FEtherNetIP_Data_Seg.get());
}

void changeLanguage(Windows& w) {
    if (w.FVezavireFirmWare)
        w.FVezavireFirmWare->Set_Lang();
    if (w.FNew_Project)
        w.FNew_Project->Set_Lang();
    if (w.FOpenConf)
        w.FOpenConf->Set_Lang();
    if (w.FSoftOptions)
        w.FSoftOptions->Set_Lang();
    if (w.FBoot)
        w.FBoot->Set_Lang();
    if (w.FParGen)
        w.FParGen->Set_Lang();
    if (w.FEtherNetIP_Master_Access)
        w.FEtherNetIP_Master_Access->Set_Lang();
    if (w.FEtherNEtIP_EDS)
        w.FEtherNEtIP_EDS->Set_Lang();
    // clang-format off
    if (w.FProfinetFileName) w.FProfinetFileName->Set_Lang();
    // TFSNMP_Trap_Access: if (w.FSNMP_Trap_Access) w.FSNMP_Trap_Access->Set_Lang();
    if (w.FReceiveCAN)
        w.FReceiveCAN->Set_Lang();
    if (w.FTransmitCAN)
        w.FTransmitCAN->Set_Lang();
    // TFSet_PDO_Access: if (w.FSet_PDO_Access) w.FSet_PDO_Access->Set_Lang();
    // TFSet_SDO_Client_Access: if (w.FSet_SDO_Client_Access) w.FSet_SDO_Client_Access->Set_Lang();
    // TFSet_SDO_Server_Access: if (w.FSet_SDO_Server_Access) w.FSet_SDO_Server_Access->Set_Lang();
    if (w.FProfinetFileName) w.FProfinetFileName->Set_Lang();  // its second place in the order
    // TFBACnetSlaveSetAccess: if (w.FBACnetSlaveSetAccess) w.FBACnetSlaveSetAccess->Set_Lang();
    // TFBACnet_Eng_Unit: if (w.FBACnet_Eng_Unit) w.FBACnet_Eng_Unit->Set_Lang();
    // TFKNXAccess: if (w.FKNXAccess) w.FKNXAccess->Set_Lang();
    // TFMQTT_Set_Topic: if (w.FMQTT_Set_Topic) w.FMQTT_Set_Topic->Set_Lang();
    // TFTopicTemplate: if (w.FTopicTemplate) w.FTopicTemplate->Set_Lang();
    // clang-format on
    if (w.FEtherNetIP_Data_Seg)
        w.FEtherNetIP_Data_Seg->Set_Lang();
}

}  // namespace quillon::gui
