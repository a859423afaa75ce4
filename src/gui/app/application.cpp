#include "gui/app/application.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/params/variants.h"
#include "core/project/device_identity.h"
#include "core/project/program_folder.h"
#include "core/project/settings.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/app_icon.h"
#include "gui/app/screenshots.h"
#include "gui/app/windows.h"
#include "gui/widgets/app_context.h"

namespace quillon::gui {

namespace {

// The program folder of a normal run: the executable's folder, or the per-user data folder
// when that is not writable (always, in an installed build).
std::filesystem::path programFolder() {
#ifdef _WIN32
    // UTF-16 as the system names it; a narrow string would pass through the ANSI code page.
    const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdWString();
#else
    const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdString();
#endif
    return project::chooseProgramFolder(exeDir, project::systemPerUserDataFolder());
}

// Screenshot mode runs on a fresh temporary program folder with one configuration, so the
// pictures are the same on every machine and the user's folders stay untouched.
void prepareScreenshotFolder(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::create_directories(root / "PROJECTS" / "Plant1" / "bin", ec);
    project::AppState s;
    s.Dir_Exe = root;
    s.Name_Project = "Plant1";
    project::Save_Setting(s, root / project::kSettingsFileName);
}

}  // namespace

std::optional<int> variantFromArgument(const QString& code) {
    const bool digits =
        !code.isEmpty() && code.size() <= 6 &&
        std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || !params::findVariant(code.toInt()))
        return std::nullopt;
    return code.toInt();
}

QString variantRefusal(const QString& code) {
    QString text = QStringLiteral("--variant: %1 is not a variant of the family\ncodes:").arg(code);
    for (const params::VariantInfo& v : params::variantInfos())
        text += QLatin1Char(' ') + QString::number(v.code);
    return text + QLatin1Char('\n');
}

int runApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setApplicationVersion(QLatin1String(project::kSoftwareVersion));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillon"));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLON_APP_ID));
    QApplication::setWindowIcon(appIcon());

    QString screenshotDir;
    // Start-up measurement: a normal start that quits once the event loop first runs idle.
    bool exitWhenIdle = false;
    std::optional<int> variant;
    const char* usage =
        "usage: quillon [--variant CODE] [--screenshots DIR]\n"
        "       quillon --exit-when-idle   (start as usual, say \"idle\" and quit when ready)\n";
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--screenshots") && i + 1 < args.size()) {
            screenshotDir = args[++i];
        } else if (args[i] == QLatin1String("--variant")) {
            // Acts as that variant for this run only; the choice in the options stays.
            const QString code = i + 1 < args.size() ? args[++i] : QString();
            variant = variantFromArgument(code);
            if (!variant) {
                std::fputs(variantRefusal(code).toLocal8Bit().constData(), stderr);
                return 2;
            }
        } else if (args[i] == QLatin1String("--exit-when-idle")) {
            exitWhenIdle = true;
        } else if (args[i] == QLatin1String("--help")) {
            std::printf("%s", usage);
            return 0;
        } else {
            std::fprintf(stderr, "%s", usage);
            return 2;
        }
    }

    QTemporaryDir shotRoot;
    AppContext ctx;
    if (variant) {
        ctx.state.variant = *variant;
        ctx.variantGiven = true;
    }
    if (screenshotDir.isEmpty()) {
        ctx.state.Dir_Exe = programFolder();
        if (ctx.state.Dir_Exe.empty()) {
            std::fprintf(stderr, "No per-user data folder: set HOME or XDG_DATA_HOME\n");
            return 1;
        }
    } else {
        if (!shotRoot.isValid())
            return 1;
        ctx.state.Dir_Exe = shotRoot.path().toStdString();
        ctx.keepDesignSize = true;
        prepareScreenshotFolder(ctx.state.Dir_Exe);
    }

    const std::unique_ptr<TFVezavireFirmWare> mainWindow = createMainWindow(ctx);
    TFVezavireFirmWare& main = *mainWindow;
    main.show();

    // Says "idle" on standard output when the event loop first runs idle, then quits: the end
    // point the start-up benchmark times.
    if (exitWhenIdle)
        QTimer::singleShot(0, &app, [] {
            std::fputs("idle\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    if (screenshotDir.isEmpty())
        return QApplication::exec();

    int failures = 0;
    QTimer::singleShot(0, &main, [&] {
        failures = takeScreenshots(main, ctx, screenshotDir);
        main.close();  // the normal way: writes the settings
    });
    QApplication::exec();
    return failures == 0 ? 0 : 1;
}

}  // namespace quillon::gui
