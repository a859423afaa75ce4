/*
 * Tests the Open window's actions on configurations: copy, rename, delete, import of a folder and,
 * where zip support exists, export and import of an archive. SetUp builds a temporary install
 * folder holding the configurations Plant1 and Other, plus a settings file naming Plant1, before
 * creating the main window, so the program starts with Plant1 open. Text prompts, message boxes
 * and file dialogs are answered by values queued just before each click. The single test runs the
 * steps in sequence, and each one relies on what the earlier ones left: Copy1 is made and then
 * deleted, and Plant1 is renamed to Main, which is later exported.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "../../support/zip_maker.h"
#include "core/project/zip_archive.h"
#include "gui/app/UOpenConf.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/windows.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/text_prompt.h"
#include "open_window.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

// The Open window's actions on configurations, with the program started on Plant1.
class OpenConfiguration : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name is fixed, so remove_all first clears anything left by an earlier run and
        // the list holds only the configurations made here.
        dir = fs::temp_directory_path() / "quillon_gui_open_configuration";
        fs::remove_all(dir);
        fs::create_directories(dir / "PROJECTS" / "Plant1" / "bin");
        fs::create_directories(dir / "PROJECTS" / "Other");
        std::ofstream(dir / "PROJECTS" / "Plant1" / "ParGen.xml") << "<ParGen/>";
        // The last project named here is what the start-up opens, as the check on Name_Project at
        // the test's start shows.
        std::ofstream(dir / "Quillon.xml") << "<Conf_Settings><lastproj><projectname>Plant1"
                                              "</projectname></lastproj></Conf_Settings>";
        MessageBox::clearShown();
        // Dir_Exe is set before createMainWindow, because the start-up finds PROJECTS and
        // Quillon.xml under it.
        ctx.state.Dir_Exe = dir;
        mainWindow = createMainWindow(ctx);
    }
    void TearDown() override {
        // The window is released before its folder is removed.
        mainWindow.reset();
        fs::remove_all(dir);
    }
    // Picks the one item whose text matches exactly and checks that Name_Conf follows the
    // selection; a failed ASSERT here leaves only this helper, and the test goes on.
    void select(TFOpenConf& dlg, const char* name) {
        auto* list = dlg.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        const auto found = list->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        list->setCurrentItem(found.front());
        ASSERT_EQ(dlg.Name_Conf(), QString::fromUtf8(name));
    }
    // A missing file leaves the stream failed and yields an empty string, so a comparison fails
    // instead of throwing.
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    AppContext ctx;
    std::unique_ptr<TFVezavireFirmWare> mainWindow;
};

TEST_F(OpenConfiguration, CopyRenameDeleteImportExport) {
    ASSERT_EQ(ctx.state.Name_Project, "Plant1");
    {
        // The dialog lives in this block, so it is gone before the main window's Open button makes
        // its own at the end.
        TFOpenConf dlg(ctx, mainWindow.get());
        dlg.FormShow();
        for (const char* b : {"Btn_Copy", "Btn_Rename", "Btn_Delete", "Btn_Import"})
            EXPECT_TRUE(dlg.findChild<FlatButton*>(QLatin1String(b))->isVisibleTo(&dlg)) << b;
        EXPECT_EQ(dlg.findChild<FlatButton*>(QStringLiteral("Btn_Copy"))->text(), ctx.text(1609));

        // Copy: a taken name is refused with New's text; a free one is made and selected.
        select(dlg, "Plant1");
        // Other already exists, so this copy is refused with text 106 and nothing is made.
        TextPrompt::setNextAnswer(QStringLiteral("Other"));
        dlg.Btn_CopyClick();
        EXPECT_EQ(MessageBox::lastText(), ctx.text(106));
        TextPrompt::setNextAnswer(QStringLiteral("Copy1"));
        dlg.Btn_CopyClick();
        EXPECT_EQ(read(dir / "PROJECTS" / "Copy1" / "ParGen.xml"), "<ParGen/>");
        EXPECT_EQ(dlg.Name_Conf(), QStringLiteral("Copy1"));

        // Delete asks first (No keeps it); the open configuration is never deleted.
        MessageBox::setNextAnswer(QMessageBox::No);
        dlg.Btn_DeleteClick();
        EXPECT_EQ(MessageBox::lastText(),
                  QStringLiteral("Delete the configuration \"Copy1\" with all its files?"));
        EXPECT_TRUE(fs::is_directory(dir / "PROJECTS" / "Copy1"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        dlg.Btn_DeleteClick();
        EXPECT_FALSE(fs::exists(dir / "PROJECTS" / "Copy1"));
        // Copy1 is gone and the list holds the rest in this order.
        EXPECT_EQ(dlg.SL(), (QStringList{QStringLiteral("Other"), QStringLiteral("Plant1")}));
        select(dlg, "Plant1");
        // Once cleared, shownTexts must hold exactly one box, the refusal, so no confirmation
        // question is asked for the open configuration.
        MessageBox::clearShown();
        dlg.Btn_DeleteClick();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{ctx.text(1617)});
        EXPECT_TRUE(fs::is_directory(dir / "PROJECTS" / "Plant1"));

        // Renaming the open configuration: a name New refuses is refused; then the state and the
        // settings follow the new name.
        TextPrompt::setNextAnswer(QStringLiteral("a/b"));
        // The slash makes a/b a name New refuses, so the error box follows the prompt and nothing
        // is renamed.
        dlg.Btn_RenameClick();
        EXPECT_EQ(TextPrompt::lastLabel(),
                  QStringLiteral("New name of the configuration \"Plant1\""));
        EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("Error! \"a/b\" cannot be")));
        TextPrompt::setNextAnswer(QStringLiteral("Main"));
        dlg.Btn_RenameClick();
        EXPECT_EQ(ctx.state.Name_Project, "Main");
        EXPECT_EQ(ctx.state.Dir_Project, dir / "PROJECTS" / "Main");
        // The step file paths are derived from the renamed Dir_Project, not the old one.
        EXPECT_EQ(ctx.state.filePath(project::StepFile::ParGen),
                  dir / "PROJECTS" / "Main" / "ParGen.xml");
        EXPECT_NE(read(dir / "Quillon.xml").find("<projectname>Main</projectname>"),
                  std::string::npos);
        EXPECT_EQ(dlg.Name_Conf(), QStringLiteral("Main"));

        // Import of a folder from elsewhere, under the name the user confirms.
        fs::create_directories(dir / "elsewhere" / "Site");
        std::ofstream(dir / "elsewhere" / "Site" / "ParGen.xml") << "<Site/>";
        // The queued folder path answers the import's folder dialog, and the prompt then confirms
        // Site as the name.
        FileDialog::setNextFileName(QString::fromStdString((dir / "elsewhere" / "Site").string()));
        TextPrompt::setNextAnswer(QStringLiteral("Site"));
        dlg.Btn_ImportClick();
        EXPECT_EQ(read(dir / "PROJECTS" / "Site" / "ParGen.xml"), "<Site/>");

        // The archive steps run only where zip archives are supported.
        if (project::zipArchivesAvailable()) {
            // A hostile archive is refused whole; an exported one comes back in.
            const fs::path evil = dir / "elsewhere" / "Evil.zip";
            // The archive holds a valid ParGen.xml plus an entry bin stored as a link to /etc; the
            // import must refuse all of it, so no Evil folder appears.
            std::ofstream(evil, std::ios::binary)
                << testing::makeZip({{"ParGen.xml", "x"}, {"bin", "/etc", testing::kZipLinkMode}});
            FileDialog::setNextFileName(QString::fromStdString(evil.string()));
            TextPrompt::setNextAnswer(QStringLiteral("Evil"));
            dlg.Btn_Import_ZipClick();
            EXPECT_NE(MessageBox::lastText().indexOf(QStringLiteral("\"bin\" is a link")), -1)
                << MessageBox::lastText().toStdString();
            EXPECT_FALSE(fs::exists(dir / "PROJECTS" / "Evil"));

            // Main is selected so that the export packs its files, whose ParGen.xml is the one
            // Plant1 had before its rename.
            select(dlg, "Main");
            const fs::path zip = dir / "elsewhere" / "Main.zip";
            FileDialog::setNextFileName(QString::fromStdString(zip.string()));
            dlg.Btn_ExportClick();
            // A file name is queued again for the import's own dialog.
            FileDialog::setNextFileName(QString::fromStdString(zip.string()));
            TextPrompt::setNextAnswer(QStringLiteral("Back"));
            dlg.Btn_Import_ZipClick();
            EXPECT_EQ(read(dir / "PROJECTS" / "Back" / "ParGen.xml"), "<ParGen/>");
        }
    }
    // The main window shows the new name once the Open window closes, even on Cancel.
    QTimer::singleShot(0, [&] { openWindow<TFOpenConf>(*mainWindow).reject(); });
    mainWindow->Btn_Click(mainWindow->button("Btn_Open"));
    EXPECT_EQ(mainWindow->findChild<QLabel*>(QStringLiteral("L_Name_Conf_L2"))->text(),
              QStringLiteral("Main"));
}

}  // namespace
}  // namespace quillon::gui
