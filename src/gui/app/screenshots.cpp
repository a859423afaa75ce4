// The screenshot mode: the main window, then every window whose registry entry has a sample
// (windows.cpp), in creation order. A sample prepares representative data in the screenshot
// program folder (a temporary folder with the configuration "Plant1" active), makes and shows
// its window and returns it; the runner grabs it and closes it again.
#include "gui/app/screenshots.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <memory>

#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/variant_screenshots.h"
#include "gui/app/windows.h"

namespace quillon::gui {

namespace {

bool save(QWidget& widget, const QString& dir, const char* windowClass) {
    if (!widget.isVisible())
        widget.show();
    QApplication::processEvents();
    const QString file = QDir(dir).filePath(QLatin1String(windowClass) + QStringLiteral(".png"));
    if (widget.grab().save(file))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(QDir::toNativeSeparators(file)));
    return false;
}

}  // namespace

int takeScreenshots(TFVezavireFirmWare& main, AppContext& ctx, const QString& dir) {
    QDir().mkpath(dir);
    // The other variants first, while the program folder holds no sample language files.
    int failures = takeVariantScreenshots(main, ctx, dir);
    failures += !save(main, dir, "TFVezavireFirmWare");
    for (const WindowEntry& e : windowRegistry()) {
        if (!e.screenshot)
            continue;
        std::unique_ptr<ModalWindow> window = e.screenshot(main, ctx);
        failures += !save(*window, dir, e.className);
        window->hide();
        QApplication::processEvents();
    }
    return failures;
}

}  // namespace quillon::gui
