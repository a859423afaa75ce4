// The screenshot mode: the main window, then every window whose registry entry has a sample
// (windows.cpp), in creation order. A sample prepares representative data in the screenshot
// program folder (a temporary folder with the configuration "Plant1" active), shows its window
// and returns it; the runner grabs it and hides it again.
#include "gui/app/screenshots.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <vector>

#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/variant_screenshots.h"
#include "gui/app/windows.h"

namespace quillon::gui {

namespace {

struct Shot {
    const char* windowClass;
    QWidget* (*prepare)(Windows&, AppContext&);
};

std::vector<Shot> registry() {
    std::vector<Shot> shots{{"TFVezavireFirmWare", [](Windows& w, AppContext&) -> QWidget* {
                                 return w.FVezavireFirmWare.get();
                             }}};
    for (const WindowEntry& e : windowRegistry())
        if (e.screenshot)
            shots.push_back({e.className, e.screenshot});
    return shots;
}

}  // namespace

int takeScreenshots(Windows& windows, AppContext& ctx, const QString& dir) {
    QDir().mkpath(dir);
    // The other variants first, while the program folder holds no sample language files.
    int failures = takeVariantScreenshots(windows, ctx, dir);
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
