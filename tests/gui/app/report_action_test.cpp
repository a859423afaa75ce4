/*
 * Tests the main window's report action: its Ctrl+P shortcut, its place in the right-click menu of
 * three status widgets, its refusal without an open configuration, and saving as HTML or PDF with
 * an offer to open the file. The fixture starts the program on an empty folder, so no
 * configuration is open until the second test opens P. That test replaces the web address handler
 * so it records URLs or reports failure instead of launching programs, and TearDown resets it.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "core/project/projects.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/windows.h"
#include "gui/platform/web_links.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {
namespace {

class ReportAction : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / "quillon_gui_report_action";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        MessageBox::clearShown();
        ctx.state.Dir_Exe = dir;
        mainWindow = createMainWindow(ctx);
    }
    void TearDown() override {
        // The handler is reset before the window goes, so no lambda holding references to a
        // finished test's locals stays installed.
        setOpenWebAddressHandler(nullptr);
        mainWindow.reset();
        std::filesystem::remove_all(dir);
    }
    TFVezavireFirmWare& main() { return *mainWindow; }

    std::filesystem::path dir;
    AppContext ctx;
    std::unique_ptr<TFVezavireFirmWare> mainWindow;
};

TEST_F(ReportAction, ReachedByShortcutAndStatusBoxMenuRefusedWithoutAConfiguration) {
    QAction* action = main().reportAction();
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(action->text(), ctx.text(2480));
    // With ActionsContextMenu, each of these widgets shows its actions, including the report
    // action, as its right-click menu.
    for (const char* name : {"Shape2", "L_Name_Conf", "L_Name_Conf_L2"}) {
        auto* w = main().findChild<QWidget*>(QLatin1String(name));
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->contextMenuPolicy(), Qt::ActionsContextMenu) << name;
        EXPECT_TRUE(w->actions().contains(action)) << name;
    }
    // Without a configuration, exactly one box, text 18, is shown.
    action->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{ctx.text(18)});
}

TEST_F(ReportAction, SavesEitherFormatAndOffersToOpenIt) {
    // The folder must exist under PROJECTS before openProject opens P.
    std::filesystem::create_directories(dir / "PROJECTS" / "P");
    project::openProject(ctx.state, "P");
    QList<QUrl> opened;
    setOpenWebAddressHandler([&](const QUrl& u) {
        opened << u;
        return true;
    });
    for (const char* name : {"r.html", "r.pdf"}) {
        const QString target = QString::fromStdString((dir / name).string());
        FileDialog::setNextFileName(target);
        // Yes answers the offer to open the saved report, so the handler records its URL.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        main().reportAction()->trigger();
        std::ifstream in(dir / name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // rfind with position 0 is a starts-with test: the file must begin with %PDF or with the
        // HTML doctype, depending on the name.
        EXPECT_EQ(bytes.rfind(std::string(name) == "r.pdf" ? "%PDF" : "<!DOCTYPE html>", 0), 0u)
            << name;
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.last(), QUrl::fromLocalFile(target));
    }
    // The dialog proposes a name in the configuration's folder.
    EXPECT_EQ(FileDialog::lastDirectory(),
              QString::fromStdString((dir / "PROJECTS" / "P" / "P report.pdf").string()));
    // Without a program to open it, the user is told where the report is.
    setOpenWebAddressHandler([](const QUrl&) { return false; });
    MessageBox::clearShown();
    FileDialog::setNextFileName(QString::fromStdString((dir / "v.html").string()));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    main().reportAction()->trigger();
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("No program to open ") +
                                          QString::fromStdString((dir / "v.html").string()) +
                                          QStringLiteral(" was found. The report is saved there: "
                                                         "open it with a program of your choice."));
    setOpenWebAddressHandler([&](const QUrl& u) {
        opened << u;
        return true;
    });
    // Not opened when the user says no.
    FileDialog::setNextFileName(QString::fromStdString((dir / "s.html").string()));
    MessageBox::setNextAnswer(QMessageBox::No);
    main().reportAction()->trigger();
    EXPECT_TRUE(std::filesystem::exists(dir / "s.html"));
    // Two URLs come from the loop; v.html went to the failing handler, and No kept s.html
    // unopened.
    EXPECT_EQ(opened.size(), 2);
    // An existing file is replaced only after the program's own question (the dialog asks none).
    std::ofstream(dir / "s.html") << "kept";
    FileDialog::setNextFileName(QString::fromStdString((dir / "s.html").string()));
    // This single No is taken by the replace question, so the report is not written and "kept"
    // survives.
    MessageBox::setNextAnswer(QMessageBox::No);
    main().reportAction()->trigger();
    std::ifstream kept(dir / "s.html");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

}  // namespace
}  // namespace quillon::gui
