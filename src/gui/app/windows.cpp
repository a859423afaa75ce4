#include "gui/app/windows.h"

#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/params/pargen_file.h"
#include "gui/app/UAbout.h"
#include "gui/app/UNew_Project.h"
#include "gui/app/UOpenConf.h"
#include "gui/app/USoftOptions.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/options_screenshots.h"
#include "gui/eip/UBrowseNetwork.h"
#include "gui/eip/UEtherNetIP_Data_Seg.h"
#include "gui/eip/UEtherNetIP_EDS.h"
#include "gui/eip/UEtherNetIP_Master_Access.h"
#include "gui/eip/eip_screenshots.h"
#include "gui/generators/UProfinetFileName.h"
#include "gui/params/UParGen.h"
#include "gui/platform/version_check.h"
#include "gui/tables/UBACnetSlaveSetAccess.h"
#include "gui/tables/UBACnet_Eng_Unit.h"
#include "gui/tables/UKNXAccess.h"
#include "gui/tables/UMQTT_Set_Topic.h"
#include "gui/tables/UReceiveCAN.h"
#include "gui/tables/USNMP_Trap_Access.h"
#include "gui/tables/USet_PDO_Access.h"
#include "gui/tables/USet_SDO_Client_Access.h"
#include "gui/tables/USet_SDO_Server_Access.h"
#include "gui/tables/UTopicTemplate.h"
#include "gui/tables/UTransmitCAN.h"
#include "gui/tables/knx_mqtt_screenshots.h"
#include "gui/tables/tables_screenshots.h"
#include "gui/update/UBoot.h"

namespace quillon::gui {

namespace {

template <class T>
std::unique_ptr<ModalWindow> make(AppContext& ctx, QWidget* parent) {
    return std::make_unique<T>(ctx, parent);
}

// Shows the window of class T as it is, for the screenshot mode.
template <class T>
QWidget* shown(Windows& w, AppContext&) {
    T* window = w.window<T>();
    window->show();
    return window;
}

void makeFolder(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
}

}  // namespace

Windows::Windows() = default;
Windows::~Windows() = default;

// clang-format off
const std::vector<WindowEntry>& windowRegistry() {
    static const std::vector<WindowEntry> kWindows = {
        {"TFNew_Project", make<TFNew_Project>, {1}, nullptr,
         [](Windows& w, AppContext&) -> QWidget* {
             auto* win = w.window<TFNew_Project>();
             win->show();
             win->findChild<QLineEdit*>(QStringLiteral("E_New_Proj"))
                 ->setText(QStringLiteral("Line 3 Packaging"));
             return win;
         }},
        {"TFOpenConf", make<TFOpenConf>, {2}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             for (const char* n : {"Bottling Hall", "line2", "Line 3 Packaging", "Warehouse"})
                 makeFolder(ctx.state.Dir_Projects / n);
             return shown<TFOpenConf>(w, ctx);
         }},
        {"TFAbout", make<TFAbout>, {}, nullptr, shown<TFAbout>},
        {"TFSoftOptions", make<TFSoftOptions>, {3},
         [](Windows& w) {
             w.find<TFSoftOptions>()->setChangeLanguage(
                 [&w] { w.FVezavireFirmWare->Change_Language(); });
         },
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleLanguages(ctx.state.Dir_Language);
             return shown<TFSoftOptions>(w, ctx);
         }},
        {"TFParGen", make<TFParGen>, {5}, nullptr,
         [](Windows& w, AppContext&) -> QWidget* {
             auto* win = w.window<TFParGen>();
             win->show();
             params::ParGen v;
             v.PROFINET.IP = {"192", "168", "10", "20"};
             v.PROFINET.EN_GAT = true;
             v.PROFINET.GAT = {"192", "168", "10", "1"};
             v.PROFINET_NAME_STA = "gateway-hall2";
             v.PROFINET_ENABLE_DIAGNOSTIC = true;
             v.EtherNetIP_Master.IP = {"10", "0", "0", "5"};
             win->setFieldValues(v);
             win->Move_GroupBoxs();
             return win;
         }},
        {"TFEtherNetIP_Master_Access", make<TFEtherNetIP_Master_Access>, {6},
         [](Windows& w) {
             w.find<TFEtherNetIP_Master_Access>()->setHelperWindows(
                 w.find<TFEtherNEtIP_EDS>(), w.find<TFEtherNetIP_Data_Seg>());
         },
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleScanList(ctx);
             return shown<TFEtherNetIP_Master_Access>(w, ctx);
         }},
        {"TFProfinetFileName", make<TFProfinetFileName>, {8, 15}, nullptr,
         [](Windows& w, AppContext&) -> QWidget* {
             auto* win = w.window<TFProfinetFileName>();
             win->show();
             win->findChild<QLineEdit*>(QStringLiteral("E_XML_User"))
                 ->setText(QStringLiteral("hall2"));
             return win;
         }},
        {"TFBoot", make<TFBoot>, {4}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             w.window<TFBoot>()->Form_Type = 1;
             return shown<TFBoot>(w, ctx);
         }},
        {"TFSNMP_Trap_Access", make<TFSNMP_Trap_Access>, {9}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleSnmpTrap(ctx);
             return shown<TFSNMP_Trap_Access>(w, ctx);
         }},
        {"TFReceiveCAN", make<TFReceiveCAN>, {10}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleCanFrames(ctx);
             return shown<TFReceiveCAN>(w, ctx);
         }},
        {"TFTransmitCAN", make<TFTransmitCAN>, {11}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleCanFrames(ctx);
             return shown<TFTransmitCAN>(w, ctx);
         }},
        {"TFBACnet_Eng_Unit", make<TFBACnet_Eng_Unit>, {17}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             auto* win = w.window<TFBACnet_Eng_Unit>();
             win->setUnit(QStringLiteral("62"));
             return shown<TFBACnet_Eng_Unit>(w, ctx);
         }},
        {"TFBACnetSlaveSetAccess", make<TFBACnetSlaveSetAccess>, {16},
         [](Windows& w) {
             w.find<TFBACnetSlaveSetAccess>()->setUnitPicker(w.find<TFBACnet_Eng_Unit>());
         },
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleBacnet(ctx);
             return shown<TFBACnetSlaveSetAccess>(w, ctx);
         }},
        {"TFKNXAccess", make<TFKNXAccess>, {18}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleKnxAccess(ctx);
             return shown<TFKNXAccess>(w, ctx);
         }},
        {"TFMQTT_Set_Topic", make<TFMQTT_Set_Topic>, {19},
         [](Windows& w) {
             w.find<TFMQTT_Set_Topic>()->setTemplateWindow(w.find<TFTopicTemplate>());
         },
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleMqttTopics(ctx);
             return shown<TFMQTT_Set_Topic>(w, ctx);
         }},
        {"TFTopicTemplate", make<TFTopicTemplate>, {20}, nullptr,
         [](Windows& w, AppContext&) -> QWidget* {
             return showSampleTopicTemplate(*w.window<TFTopicTemplate>());
         }},
        {"TFSet_PDO_Access", make<TFSet_PDO_Access>, {12}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSamplePdo(ctx);
             return shown<TFSet_PDO_Access>(w, ctx);
         }},
        {"TFSet_SDO_Client_Access", make<TFSet_SDO_Client_Access>, {13}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleSdoClient(ctx);
             return shown<TFSet_SDO_Client_Access>(w, ctx);
         }},
        {"TFSet_SDO_Server_Access", make<TFSet_SDO_Server_Access>, {14}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleSdoServer(ctx);
             return shown<TFSet_SDO_Server_Access>(w, ctx);
         }},
        {"TFEtherNEtIP_EDS", make<TFEtherNEtIP_EDS>, {7}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             w.window<TFEtherNEtIP_EDS>()->EDS_FileName = writeSampleEds(ctx.state.Dir_Exe);
             return shown<TFEtherNEtIP_EDS>(w, ctx);
         }},
        {"TFEtherNetIP_Data_Seg", make<TFEtherNetIP_Data_Seg>, {21}, nullptr,
         [](Windows& w, AppContext& ctx) -> QWidget* {
             w.window<TFEtherNetIP_Data_Seg>()->TC = sampleTargetConfig();
             return shown<TFEtherNetIP_Data_Seg>(w, ctx);
         }},
        // Browse Network of the scan list. Its own window (not owned by the scan list) so that
        // it follows language switches and has its screenshot like the connection selection.
        {"TFBrowseNetwork", make<TFBrowseNetwork>, {22},
         [](Windows& w) {
             w.find<TFEtherNetIP_Master_Access>()->setBrowseWindow(w.find<TFBrowseNetwork>());
         },
         [](Windows& w, AppContext& ctx) -> QWidget* {
             auto* win = shown<TFBrowseNetwork>(w, ctx);
             // Canned answers: the screenshot sends nothing.
             static_cast<TFBrowseNetwork*>(win)->showCannedAdapters(sampleAdapters());
             return win;
         }},
    };
    return kWindows;
}
// clang-format on

void createWindows(Windows& w, AppContext& ctx) {
    w.FVezavireFirmWare = std::make_unique<TFVezavireFirmWare>(ctx, w);
    QWidget* main = w.FVezavireFirmWare.get();
    // The update timer's check: the request runs while the windows stay responsive.
    auto* versionCheck = new VersionCheck(qs(ctx.state.SW_Code), main);
    w.FVezavireFirmWare->setVersionCheck([versionCheck] { return versionCheck->Check_Version(); });
    {
        ModalWindow::DeferBuilds deferred;
        for (const WindowEntry& e : windowRegistry())
            w.all.push_back(e.create(ctx, main));
    }
    for (const WindowEntry& e : windowRegistry())
        if (e.wire)
            e.wire(w);
}

void changeLanguage(Windows& w) {
    if (w.FVezavireFirmWare)
        w.FVezavireFirmWare->Set_Lang();
    std::vector<std::pair<int, ModalWindow*>> order;
    const auto& entries = windowRegistry();
    for (std::size_t i = 0; i < entries.size() && i < w.all.size(); ++i)
        for (const int slot : entries[i].languageSlots)
            order.emplace_back(slot, w.all[i].get());
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [slot, window] : order)
        if (window->isBuilt())
            window->Set_Lang();
}

}  // namespace quillon::gui
