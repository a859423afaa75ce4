// The options window, the about box and the GSDML step as started from the main window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/generators/gsdml_file_name.h"
#include "core/project/projects.h"
#include "gui/app/UAbout.h"
#include "gui/app/USoftOptions.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/windows.h"
#include "gui/generators/UProfinetFileName.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

class OptionsWiring : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("quillon_gsdml_gui_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "LANGUAGE");
        std::ofstream(dir / "LANGUAGE" / "Italiano.lng")
            << "STR0 = Inizio\nSTR300 = Opzioni\nSTR900 = Nome del file XML\n";
        MessageBox::clearShown();
    }
    void TearDown() override {
        windows.reset();
        fs::remove_all(dir);
    }
    // (Re)starts the program on the folder.
    void start() {
        windows.reset();
        ctx = std::make_unique<AppContext>();
        ctx->state.Dir_Exe = dir;
        windows = std::make_unique<Windows>();
        createWindows(*windows, *ctx);
    }
    TFVezavireFirmWare& main() { return *windows->FVezavireFirmWare; }
    TFSoftOptions& options() { return *windows->window<TFSoftOptions>(); }
    QString begin() { return main().findChild<QLabel*>(QStringLiteral("L_Begin"))->text(); }
    void click(const char* button) { main().Btn_Click(main().button(button)); }
    static void whenShown(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

    fs::path dir;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<Windows> windows;
};

TEST_F(OptionsWiring, LanguageSwitchReachesEveryWindowAndIsStoredOnlyOnOk) {
    start();
    QString duringSwitch;
    QString fileNameTitle;
    whenShown([&] {
        MessageBox::setNextAnswer(QMessageBox::Yes);
        options().selectSlot(1);
        duringSwitch = begin();
        fileNameTitle = windows->window<TFProfinetFileName>()->windowTitle();
        options().reject();
    });
    click("Btn_Opz");
    EXPECT_EQ(duringSwitch, QStringLiteral("Inizio"));
    EXPECT_EQ(fileNameTitle, QStringLiteral("Nome del file XML"));
    // Cancel: the switched texts stay for this run, the next start is English again.
    EXPECT_EQ(begin(), QStringLiteral("Inizio"));
    EXPECT_EQ(ctx->state.Language, "English");
    EXPECT_FALSE(fs::exists(dir / "Quillon.xml"));
    start();
    EXPECT_EQ(begin(), QStringLiteral("Begin"));

    whenShown([&] {
        MessageBox::setNextAnswer(QMessageBox::Yes);
        options().selectSlot(1);
        options().findChild<QCheckBox*>(QStringLiteral("CB_En_Con"))->setChecked(true);
        options().findChild<QCheckBox*>(QStringLiteral("CB_Update"))->setChecked(true);
        options().Btn_OKClick();
    });
    click("Btn_Opz");
    EXPECT_EQ(begin(), QStringLiteral("Inizio"));
    EXPECT_EQ(options().windowTitle(), QStringLiteral("Opzioni"));
    EXPECT_TRUE(main().timerUpdate()->isActive());
    EXPECT_NE(readWholeFile(dir / "Quillon.xml")->find("<language>Italiano</language>"),
              std::string::npos);
    start();
    EXPECT_EQ(begin(), QStringLiteral("Inizio"));
}

TEST_F(OptionsWiring, AboutWorksWithoutConfiguration) {
    start();
    bool shown = false;
    whenShown([&] {
        shown = windows->window<TFAbout>()->isVisible();
        windows->window<TFAbout>()->accept();
    });
    click("Btn_Info");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(OptionsWiring, StepFourWritesTheGsdmlFile) {
    start();
    // Refused without a configuration.
    click("Btn_PROFINET_XML");
    EXPECT_EQ(MessageBox::lastText(), ctx->text(18));

    fs::create_directories(ctx->state.Dir_Projects / "Plant1");
    openProject(ctx->state, "Plant1");
    std::ofstream(ctx->state.files.File_ParGen)
        << "<Par_Gen><PROFINET_NAME_STA>hall-gw</PROFINET_NAME_STA></Par_Gen>";
    whenShown([&] {
        windows->window<TFProfinetFileName>()
            ->findChild<QLineEdit*>(QStringLiteral("E_XML_User"))
            ->setText(QStringLiteral("north"));
        windows->window<TFProfinetFileName>()->Btn_OKClick();
    });
    FileDialog::setNextFileName(
        QString::fromStdString((ctx->state.Dir_Project / "typed.xml").string()));
    click("Btn_PROFINET_XML");
    const fs::path written =
        ctx->state.Dir_Project /
        composeGsdmlFileName("north", windows->window<TFProfinetFileName>()->date());
    const auto bytes = readWholeFile(written);
    ASSERT_TRUE(bytes.ok()) << written;
    EXPECT_NE(bytes->find("DNS_CompatibleName=\"hall-gw\""), std::string::npos);

    // Cancel in the file-name window: no dialog, nothing written.
    fs::remove(written);
    whenShown([&] { windows->window<TFProfinetFileName>()->reject(); });
    click("Btn_PROFINET_XML");
    EXPECT_FALSE(fs::exists(written));
}

}  // namespace
}  // namespace quillon::gui
