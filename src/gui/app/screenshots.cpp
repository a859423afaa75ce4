// The screenshot registry: one entry per window, in creation order. An entry prepares
// representative data in the screenshot program folder (a temporary folder with the
// configuration "Plant1" active), shows its window and returns it; the runner grabs it and
// hides it again.
#include "gui/app/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/project/projects.h"
#include "gui/app/UAbout.h"
#include "gui/app/UNew_Project.h"
#include "gui/app/UOpenConf.h"
#include "gui/app/USoftOptions.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/options_screenshots.h"
#include "gui/app/windows.h"
#include "gui/eip/UEtherNetIP_Data_Seg.h"
#include "gui/eip/UEtherNetIP_EDS.h"
#include "gui/eip/UEtherNetIP_Master_Access.h"
#include "gui/eip/eip_screenshots.h"
// Headers of the other windows, added as each is wired in:
#include "gui/generators/UProfinetFileName.h"
#include "gui/params/UParGen.h"
#include "gui/tables/UReceiveCAN.h"
#include "gui/tables/UTransmitCAN.h"
#include "gui/tables/tables_screenshots.h"
#include "gui/update/UBoot.h"

namespace quillon::gui {

namespace {

struct Shot {
    const char* windowClass;
    std::function<QWidget*(Windows&, AppContext&)> prepare;
};

void makeFolder(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
}

std::vector<Shot> registry() {
    return {
        {"TFVezavireFirmWare",
         [](Windows& w, AppContext&) -> QWidget* { return w.FVezavireFirmWare.get(); }},
        {"TFNew_Project",
         [](Windows& w, AppContext&) -> QWidget* {
             w.FNew_Project->show();
             w.FNew_Project->findChild<QLineEdit*>(QStringLiteral("E_New_Proj"))
                 ->setText(QStringLiteral("Line 3 Packaging"));
             return w.FNew_Project.get();
         }},
        {"TFOpenConf",
         [](Windows& w, AppContext& ctx) -> QWidget* {
             for (const char* n : {"Bottling Hall", "line2", "Line 3 Packaging", "Warehouse"})
                 makeFolder(ctx.state.Dir_Projects / n);
             w.FOpenConf->show();
             return w.FOpenConf.get();
         }},
        {"TFAbout",
         [](Windows& w, AppContext&) -> QWidget* {
             w.FAbout->show();
             return w.FAbout.get();
         }},
        {"TFSoftOptions",
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleLanguages(ctx.state.Dir_Language);
             w.FSoftOptions->show();
             return w.FSoftOptions.get();
         }},
        {"TFParGen",
         [](Windows& w, AppContext&) -> QWidget* {
             w.FParGen->show();
             params::ParGen v;
             v.PROFINET.IP = {"192", "168", "10", "20"};
             v.PROFINET.EN_GAT = true;
             v.PROFINET.GAT = {"192", "168", "10", "1"};
             v.PROFINET_NAME_STA = "gateway-hall2";
             v.PROFINET_ENABLE_DIAGNOSTIC = true;
             v.EtherNetIP_Master.IP = {"10", "0", "0", "5"};
             w.FParGen->setFieldValues(v);
             w.FParGen->Move_GroupBoxs();
             return w.FParGen.get();
         }},
        {"TFEtherNetIP_Master_Access",
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleScanList(ctx);
             w.FEtherNetIP_Master_Access->show();
             return w.FEtherNetIP_Master_Access.get();
         }},
        {"TFProfinetFileName",
         [](Windows& w, AppContext&) -> QWidget* {
             w.FProfinetFileName->show();
             w.FProfinetFileName->findChild<QLineEdit*>(QStringLiteral("E_XML_User"))
                 ->setText(QStringLiteral("hall2"));
             return w.FProfinetFileName.get();
         }},
        {"TFBoot",
         [](Windows& w, AppContext&) -> QWidget* {
             w.FBoot->Form_Type = 1;
             w.FBoot->show();
             return w.FBoot.get();
         }},
        // TFSNMP_Trap_Access: entry here
        {"TFReceiveCAN",
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleCanFrames(ctx);
             w.FReceiveCAN->show();
             return w.FReceiveCAN.get();
         }},
        {"TFTransmitCAN",
         [](Windows& w, AppContext& ctx) -> QWidget* {
             writeSampleCanFrames(ctx);
             w.FTransmitCAN->show();
             return w.FTransmitCAN.get();
         }},
        // TFBACnet_Eng_Unit: entry here
        // TFBACnetSlaveSetAccess: entry here
        // TFKNXAccess: entry here
        // TFMQTT_Set_Topic: entry here
        // TFTopicTemplate: entry here
        // TFSet_PDO_Access: entry here
        // TFSet_SDO_Client_Access: entry here
        // TFSet_SDO_Server_Access: entry here
        {"TFEtherNEtIP_EDS",
         [](Windows& w, AppContext& ctx) -> QWidget* {
             w.FEtherNEtIP_EDS->EDS_FileName = writeSampleEds(ctx.state.Dir_Exe);
             w.FEtherNEtIP_EDS->show();
             return w.FEtherNEtIP_EDS.get();
         }},
        {"TFEtherNetIP_Data_Seg",
         [](Windows& w, AppContext&) -> QWidget* {
             w.FEtherNetIP_Data_Seg->TC = sampleTargetConfig();
             w.FEtherNetIP_Data_Seg->show();
             return w.FEtherNetIP_Data_Seg.get();
         }},
    };
}

}  // namespace

int takeScreenshots(Windows& windows, AppContext& ctx, const QString& dir) {
    QDir().mkpath(dir);
    int failures = 0;
    for (const Shot& shot : registry()) {
        QWidget* widget = shot.prepare(windows, ctx);
        if (!widget)
            continue;
        if (!widget->isVisible())
            widget->show();
        QApplication::processEvents();
        const QString file =
            QDir(dir).filePath(QLatin1String(shot.windowClass) + QStringLiteral(".png"));
        if (!widget->grab().save(file)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(QDir::toNativeSeparators(file)));
            ++failures;
        }
        if (widget != windows.FVezavireFirmWare.get())
            widget->hide();
        QApplication::processEvents();
    }
    return failures;
}

}  // namespace quillon::gui
