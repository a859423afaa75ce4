#pragma once
#include <memory>

// All 22 windows of the program. They are created once at start-up, in the order below (the
// documented creation order), and live until the program ends.
//
// Wiring a new window (every window class lives in namespace quillon::gui, derives from
// ModalWindow and has the constructor (AppContext&, QWidget* parent)):
//   1. here: turn its commented member into a real one;
//   2. windows.cpp: include its header, replace its placeholder line in createWindows()
//      (and in changeLanguage(), if it has Set_Lang);
//   3. steps.cpp: start it from its step (if a main-window button opens it);
//   4. screenshots.cpp: replace its placeholder entry.

namespace quillon::gui {

struct AppContext;
class ModalWindow;

class TFVezavireFirmWare;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class TFParGen;
class TFEtherNetIP_Master_Access;
class TFProfinetFileName;
class TFBoot;
class TFSNMP_Trap_Access;
class TFReceiveCAN;
class TFTransmitCAN;
class TFBACnet_Eng_Unit;
class TFBACnetSlaveSetAccess;
class TFKNXAccess;
class TFMQTT_Set_Topic;
class TFTopicTemplate;
class TFSet_PDO_Access;
class TFSet_SDO_Client_Access;
class TFSet_SDO_Server_Access;
class TFEtherNEtIP_EDS;
class TFEtherNetIP_Data_Seg;

// clang-format off
struct Windows {
    Windows();
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // The main window comes first: it is the parent of every other window, and members are
    // destroyed in reverse order, so it outlives them all.
    std::unique_ptr<TFVezavireFirmWare> FVezavireFirmWare;
    std::unique_ptr<TFNew_Project> FNew_Project;
    std::unique_ptr<TFOpenConf> FOpenConf;
    std::unique_ptr<TFAbout> FAbout;
    std::unique_ptr<TFSoftOptions> FSoftOptions;
    std::unique_ptr<TFParGen> FParGen;
    std::unique_ptr<TFEtherNetIP_Master_Access> FEtherNetIP_Master_Access;
    std::unique_ptr<TFProfinetFileName> FProfinetFileName;
    std::unique_ptr<TFBoot> FBoot;
    // std::unique_ptr<TFSNMP_Trap_Access> FSNMP_Trap_Access;  // gui/tables/USNMP_Trap_Access.h
    std::unique_ptr<TFReceiveCAN> FReceiveCAN;
    std::unique_ptr<TFTransmitCAN> FTransmitCAN;
    // std::unique_ptr<TFBACnet_Eng_Unit> FBACnet_Eng_Unit;  // gui/tables/UBACnet_Eng_Unit.h
    // std::unique_ptr<TFBACnetSlaveSetAccess> FBACnetSlaveSetAccess;  // gui/tables/UBACnetSlaveSetAccess.h
    // std::unique_ptr<TFKNXAccess> FKNXAccess;  // gui/tables/UKNXAccess.h
    // std::unique_ptr<TFMQTT_Set_Topic> FMQTT_Set_Topic;  // gui/tables/UMQTT_Set_Topic.h
    // std::unique_ptr<TFTopicTemplate> FTopicTemplate;  // gui/tables/UTopicTemplate.h
    // std::unique_ptr<TFSet_PDO_Access> FSet_PDO_Access;  // gui/tables/USet_PDO_Access.h
    // std::unique_ptr<TFSet_SDO_Client_Access> FSet_SDO_Client_Access;  // gui/tables/USet_SDO_Client_Access.h
    // std::unique_ptr<TFSet_SDO_Server_Access> FSet_SDO_Server_Access;  // gui/tables/USet_SDO_Server_Access.h
    std::unique_ptr<TFEtherNEtIP_EDS> FEtherNEtIP_EDS;
    std::unique_ptr<TFEtherNetIP_Data_Seg> FEtherNetIP_Data_Seg;
};
// clang-format on

// Creates the main window, then every other window in the documented order (each a child
// dialog of the main window). The main window's creation sets up the program folder,
// settings, text table and active configuration, so it must come first.
void createWindows(Windows& w, AppContext& ctx);

// Applies the current text table to every existing window, in the documented order
// (TFProfinetFileName twice; TFAbout has fixed texts).
void changeLanguage(Windows& w);

}  // namespace quillon::gui
