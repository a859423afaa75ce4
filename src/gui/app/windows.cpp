/*
 * Builds the table of windows other than the main window, makes the main window with its version
 * check, and switches the language of every open window. Each registry entry pairs a class name
 * with a factory, its places in the language-switch order and a screenshot function that writes or
 * sets sample data and shows the window. Factories return ModalWindow; made<T> casts back to T so
 * screenshot code can reach class members, and shown<T> makes and shows in one step.
 * changeLanguage looks up each child window of the main window by class name in the registry and
 * calls Set_Lang in slot order.
 */
#include "gui/app/windows.h"

#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <limits>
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

// Default factory: the window's constructor takes the context and the main window as parent.
template <class T>
std::unique_ptr<ModalWindow> make(TFVezavireFirmWare& main, AppContext& ctx) {
    return std::make_unique<T>(ctx, &main);
}

// TFParGen needs its panel list as well; it takes the one the main window started with.
template <>
std::unique_ptr<ModalWindow> make<TFParGen>(TFVezavireFirmWare& main, AppContext& ctx) {
    return std::make_unique<TFParGen>(ctx, main.startUpPanels(), &main);
}

// Makes the window of class T as the program does, for the screenshot mode.
template <class T>
std::unique_ptr<T> made(TFVezavireFirmWare& main, AppContext& ctx) {
    // The static_cast is sound because make<T> builds exactly a T; release() and the new
    // unique_ptr move ownership without a second owner.
    return std::unique_ptr<T>(static_cast<T*>(make<T>(main, ctx).release()));
}

// Shows the window of class T as it is, for the screenshot mode.
template <class T>
std::unique_ptr<ModalWindow> shown(TFVezavireFirmWare& main, AppContext& ctx) {
    auto window = make<T>(main, ctx);
    window->show();
    return window;
}

// Errors go into ec and are ignored, so an existing folder or a failed creation does not throw.
void makeFolder(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
}

using Sample = std::unique_ptr<ModalWindow>;
using Main = TFVezavireFirmWare;

}  // namespace

// Built once on first call and kept for the program's life; the lambdas capture nothing, which
// lets them convert to the entry's plain function pointers.
const std::vector<WindowEntry>& windowRegistry() {
    static const std::vector<WindowEntry> kWindows = {
        {"TFNew_Project",
         make<TFNew_Project>,
         {1},
         [](Main& m, AppContext& ctx) -> Sample {
             // The project name is filled in after the window is shown.
             auto win = shown<TFNew_Project>(m, ctx);
             win->findChild<QLineEdit*>(QStringLiteral("E_New_Proj"))
                 ->setText(QStringLiteral("Line 3 Packaging"));
             return win;
         }},
        {"TFOpenConf",
         make<TFOpenConf>,
         {2},
         [](Main& m, AppContext& ctx) -> Sample {
             // Sample project folders under Dir_Projects; create_directories leaves ones that
             // already exist, so repeated runs do not fail.
             for (const char* n : {"Bottling Hall", "line2", "Line 3 Packaging", "Warehouse"})
                 makeFolder(ctx.state.Dir_Projects / n);
             return shown<TFOpenConf>(m, ctx);
         }},
        {"TFAbout", make<TFAbout>, {}, shown<TFAbout>},
        {"TFSoftOptions",
         make<TFSoftOptions>,
         {3},
         [](Main& m, AppContext& ctx) -> Sample {
             // Sample language files are written before the window is made.
             writeSampleLanguages(ctx.state.Dir_Language);
             return shown<TFSoftOptions>(m, ctx);
         }},
        {"TFParGen",
         make<TFParGen>,
         {5},
         [](Main& m, AppContext& ctx) -> Sample {
             auto win = made<TFParGen>(m, ctx);
             win->show();
             params::ParGen v;
             v.PROFINET.IP = {"192", "168", "10", "20"};
             v.PROFINET.EN_GAT = true;
             v.PROFINET.GAT = {"192", "168", "10", "1"};
             v.PROFINET_NAME_STA = "gateway-hall2";
             v.PROFINET_ENABLE_DIAGNOSTIC = true;
             v.EtherNetIP_Master.IP = {"10", "0", "0", "5"};
             win->setFieldValues(v);
             // Runs after setFieldValues, on the window that already holds the sample values.
             win->Move_GroupBoxs();
             return win;
         }},
        {"TFEtherNetIP_Master_Access",
         make<TFEtherNetIP_Master_Access>,
         {6},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSampleScanList(ctx);
             return shown<TFEtherNetIP_Master_Access>(m, ctx);
         }},
        {"TFProfinetFileName",
         make<TFProfinetFileName>,
         {8, 15},
         [](Main& m, AppContext& ctx) -> Sample {
             // {8, 15}: this window has two places in the language order, so changeLanguage calls
             // its Set_Lang twice.
             auto win = shown<TFProfinetFileName>(m, ctx);
             win->findChild<QLineEdit*>(QStringLiteral("E_XML_User"))
                 ->setText(QStringLiteral("hall2"));
             return win;
         }},
        {"TFBoot",
         make<TFBoot>,
         {4},
         [](Main& m, AppContext& ctx) -> Sample {
             auto win = made<TFBoot>(m, ctx);
             // The form type is set before show(), so the window is first shown in its Ethernet
             // form.
             win->Form_Type = TFBoot::FormType::Ethernet;
             win->show();
             return win;
         }},
        {"TFSNMP_Trap_Access",
         make<TFSNMP_Trap_Access>,
         {9},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSampleSnmpTrap(ctx);
             return shown<TFSNMP_Trap_Access>(m, ctx);
         }},
        {"TFReceiveCAN",
         make<TFReceiveCAN>,
         {10},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSampleCanFrames(ctx);
             return shown<TFReceiveCAN>(m, ctx);
         }},
        {"TFTransmitCAN",
         make<TFTransmitCAN>,
         {11},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSampleCanFrames(ctx);
             return shown<TFTransmitCAN>(m, ctx);
         }},
        {"TFBACnet_Eng_Unit",
         make<TFBACnet_Eng_Unit>,
         {17},
         [](Main& m, AppContext& ctx) -> Sample {
             auto win = made<TFBACnet_Eng_Unit>(m, ctx);
             // The unit is set before the window is shown.
             win->setUnit(QStringLiteral("62"));
             win->show();
             return win;
         }},
        {"TFBACnetSlaveSetAccess",
         make<TFBACnetSlaveSetAccess>,
         {16},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSampleBacnet(ctx);
             return shown<TFBACnetSlaveSetAccess>(m, ctx);
         }},
        {"TFKNXAccess",
         make<TFKNXAccess>,
         {18},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSampleKnxAccess(ctx);
             return shown<TFKNXAccess>(m, ctx);
         }},
        {"TFMQTT_Set_Topic",
         make<TFMQTT_Set_Topic>,
         {19},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSampleMqttTopics(ctx);
             return shown<TFMQTT_Set_Topic>(m, ctx);
         }},
        {"TFTopicTemplate",
         make<TFTopicTemplate>,
         {20},
         [](Main& m, AppContext& ctx) -> Sample {
             auto win = made<TFTopicTemplate>(m, ctx);
             showSampleTopicTemplate(*win);
             return win;
         }},
        {"TFSet_PDO_Access",
         make<TFSet_PDO_Access>,
         {12},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSamplePdo(ctx);
             return shown<TFSet_PDO_Access>(m, ctx);
         }},
        {"TFSet_SDO_Client_Access",
         make<TFSet_SDO_Client_Access>,
         {13},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSampleSdoClient(ctx);
             return shown<TFSet_SDO_Client_Access>(m, ctx);
         }},
        {"TFSet_SDO_Server_Access",
         make<TFSet_SDO_Server_Access>,
         {14},
         [](Main& m, AppContext& ctx) -> Sample {
             writeSampleSdoServer(ctx);
             return shown<TFSet_SDO_Server_Access>(m, ctx);
         }},
        // The helper windows of the scan list (it makes them when it opens them).
        {"TFEtherNEtIP_EDS",
         make<TFEtherNEtIP_EDS>,
         {7},
         [](Main& m, AppContext& ctx) -> Sample {
             auto win = made<TFEtherNEtIP_EDS>(m, ctx);
             // A sample EDS file is written under Dir_Exe and its name given to the window before
             // it is shown.
             win->EDS_FileName = writeSampleEds(ctx.state.Dir_Exe);
             win->show();
             return win;
         }},
        {"TFEtherNetIP_Data_Seg",
         make<TFEtherNetIP_Data_Seg>,
         {21},
         [](Main& m, AppContext& ctx) -> Sample {
             auto win = made<TFEtherNetIP_Data_Seg>(m, ctx);
             // TC is replaced by the sample configuration and then pointed at the written EDS
             // file, all before show(); the window's grid rows come from TC.
             win->TC = sampleTargetConfig();
             win->TC.FileName = ss(writeSampleEds(ctx.state.Dir_Exe));
             win->show();
             return win;
         }},
        {"TFBrowseNetwork",
         make<TFBrowseNetwork>,
         {22},
         [](Main& m, AppContext& ctx) -> Sample {
             auto win = made<TFBrowseNetwork>(m, ctx);
             win->show();
             // Canned answers: the screenshot sends nothing.
             win->showCannedAdapters(sampleAdapters());
             return win;
         }},
    };
    return kWindows;
}

std::unique_ptr<TFVezavireFirmWare> createMainWindow(AppContext& ctx) {
    auto main = std::make_unique<TFVezavireFirmWare>(ctx);
    // The update timer's check: the request runs while the windows stay responsive.
    auto* versionCheck = new VersionCheck(qs(ctx.state.SW_Code), main.get());
    main->setVersionCheck([versionCheck] { return versionCheck->Check_Version(); });
    return main;
}

void changeLanguage(TFVezavireFirmWare& main) {
    // The main window's texts change first, before any child window.
    main.Set_Lang();
    // A window not in the registry (none should be) still follows, after the others.
    constexpr int kUnlisted = std::numeric_limits<int>::max();
    std::vector<std::pair<int, ModalWindow*>> order;
    const auto& entries = windowRegistry();
    // findChildren searches recursively by default, so windows owned by other windows, such as the
    // scan list's helpers, are included.
    for (ModalWindow* window : main.findChildren<ModalWindow*>()) {
        const QByteArray name = window->metaObject()->className();
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const WindowEntry& e) {
            // metaObject()->className() carries the namespace, so the registry's bare name gets
            // the "quillon::gui::" prefix before comparing.
            return name == QByteArray("quillon::gui::") + e.className;
        });
        // A registered window with an empty slot list, such as TFAbout, adds no pair, so its
        // Set_Lang is not called here.
        if (entry == entries.end())
            order.emplace_back(kUnlisted, window);
        else
            for (const int slot : entry->languageSlots)
                order.emplace_back(slot, window);
    }
    // Stable sort keeps findChildren order among equal slots, so unlisted windows stay in their
    // found order at the end. Example: TFParGen {5} and TFProfinetFileName {8, 15} give the calls
    // 5 ParGen, 8 Profinet, 15 Profinet.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [slot, window] : order)
        window->Set_Lang();
}

}  // namespace quillon::gui
