// The options window, the about box and the GSDML step as started from the main window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/generators/gsdml_file_name.h"
#include "core/params/variants.h"
#include "core/project/projects.h"
#include "gui/app/UAbout.h"
#include "gui/app/USoftOptions.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/application.h"
#include "gui/app/windows.h"
#include "gui/generators/UProfinetFileName.h"
#include "gui/params/UParGen.h"
#include "gui/widgets/collapsible_panel.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "open_window.h"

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
            << "STR0 = Inizio\nSTR300 = Opzioni\nSTR900 = Nome del file XML\nSTR406 = Master IT\n"
               "STR425 = PN IT\nSTR426 = Indirizzo IP\n";
        MessageBox::clearShown();
    }
    void TearDown() override {
        mainWindow.reset();
        fs::remove_all(dir);
    }
    // (Re)starts the program on the folder.
    void start() {
        mainWindow.reset();
        ctx = std::make_unique<AppContext>();
        ctx->state.Dir_Exe = dir;
        mainWindow = createMainWindow(*ctx);
    }
    TFVezavireFirmWare& main() { return *mainWindow; }
    template <class T>
    T& open() {
        return openWindow<T>(main());
    }
    TFSoftOptions& options() { return open<TFSoftOptions>(); }
    QString begin() { return main().findChild<QLabel*>(QStringLiteral("L_Begin"))->text(); }
    void click(const char* button) { main().Btn_Click(main().button(button)); }
    static void whenShown(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

    fs::path dir;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<TFVezavireFirmWare> mainWindow;
};

TEST_F(OptionsWiring, LanguageSwitchReachesEveryWindowAndIsStoredOnlyOnOk) {
    start();
    QString duringSwitch;
    QString optionsTitle;
    whenShown([&] {
        MessageBox::setNextAnswer(QMessageBox::Yes);
        options().selectSlot(1);
        duringSwitch = begin();
        optionsTitle = options().windowTitle();
        options().reject();
    });
    click("Btn_Opz");
    EXPECT_EQ(duringSwitch, QStringLiteral("Inizio"));
    EXPECT_EQ(optionsTitle, QStringLiteral("Opzioni"));
    EXPECT_EQ(main().findChild<TFSoftOptions*>(), nullptr);  // gone once closed
    // A window first opened after the switch shows the new language.
    QString fileNameTitle;
    whenShown([&] {
        fileNameTitle = open<TFProfinetFileName>().windowTitle();
        open<TFProfinetFileName>().reject();
    });
    fs::create_directories(ctx->state.Dir_Projects / "Plant1");
    project::openProject(ctx->state, "Plant1");
    click("Btn_PROFINET_XML");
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
    EXPECT_TRUE(main().timerUpdate()->isActive());
    EXPECT_NE(common::readWholeFile(dir / "Quillon.xml")->find("<language>Italiano</language>"),
              std::string::npos);
    start();
    EXPECT_EQ(begin(), QStringLiteral("Inizio"));
}

// The variant chosen in the options is remembered and applies from the next start; a start
// given --variant acts as that one for the run and leaves the choice as it was.
TEST_F(OptionsWiring, VariantChoiceAppliesFromTheNextStart) {
    start();
    whenShown([&] {
        auto* variants = options().findChild<QComboBox*>(QStringLiteral("CB_Variant"));
        EXPECT_EQ(variants->currentIndex(), 0);  // none chosen: the build's
        variants->setCurrentIndex(variants->findData(31423));
        options().Btn_OKClick();
    });
    click("Btn_Opz");
    EXPECT_EQ(ctx->state.variant, QUILLON_VARIANT);  // this run goes on as it started
    EXPECT_NE(common::readWholeFile(dir / "Quillon.xml")->find("<variant>31423</variant>"),
              std::string::npos);

    start();
    EXPECT_EQ(ctx->state.variant, 31423);
    EXPECT_TRUE(main().windowTitle().contains(QStringLiteral("SW31423")));
    EXPECT_FALSE(main().stepButton(params::MainStep::BACnet_SetAccess)->isHidden());

    mainWindow.reset();
    ctx = std::make_unique<AppContext>();
    ctx->state.Dir_Exe = dir;
    ctx->state.variant = *variantFromArgument(QStringLiteral("31407"));
    ctx->variantGiven = true;
    mainWindow = createMainWindow(*ctx);
    EXPECT_EQ(ctx->state.variant, 31407);
    EXPECT_TRUE(main().windowTitle().contains(QStringLiteral("SW31407")));
    main().close();  // writes the settings: the choice stays
    EXPECT_NE(common::readWholeFile(dir / "Quillon.xml")->find("<variant>31423</variant>"),
              std::string::npos);

    for (const char* refused : {"31400", "abc", "", "31413 ", "-31413"})
        EXPECT_FALSE(variantFromArgument(QLatin1String(refused))) << refused;
    EXPECT_EQ(variantRefusal(QStringLiteral("7")),
              QStringLiteral("--variant: 7 is not a variant of the family\ncodes: 31402 31405 "
                             "31407 31409 31411 31413 31417 31419 31421 31423 31425 31427 "
                             "31431\n"));
}

// The update timer follows the options as they are when its check ends, and OK with nothing
// changed leaves a running countdown alone.
TEST_F(OptionsWiring, UpdateTimerFollowsTheOptions) {
    std::ofstream(dir / "Quillon.xml")
        << "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
           "<enable_update>1</enable_update></lastinternet></Conf_Settings>";
    start();
    QTimer* timer = main().timerUpdate();
    auto okWithInternet = [&](bool on) {
        whenShown([&, on] {
            options().findChild<QCheckBox*>(QStringLiteral("CB_En_Con"))->setChecked(on);
            options().Btn_OKClick();
        });
        click("Btn_Opz");
    };
    // The user turns internet use off while the check waits for its answer.
    main().setVersionCheck([&] {
        okWithInternet(false);
        return false;
    });
    main().Timer_UpdateTimer();
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(ctx->state.Enable_Internet);

    timer->setTimerType(Qt::PreciseTimer);  // remainingTime to the millisecond
    okWithInternet(true);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 7200000);
    QTest::qWait(30);
    const int left = timer->remainingTime();
    okWithInternet(true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(timer->remainingTime(), left);
}

TEST_F(OptionsWiring, AboutWorksWithoutConfiguration) {
    start();
    bool shown = false;
    whenShown([&] {
        shown = open<TFAbout>().isVisible();
        open<TFAbout>().accept();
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
    project::openProject(ctx->state, "Plant1");
    std::ofstream(ctx->state.filePath(project::StepFile::ParGen))
        << "<Par_Gen><PROFINET_NAME_STA>hall-gw</PROFINET_NAME_STA></Par_Gen>";
    generators::CalendarDate date;
    whenShown([&] {
        auto& fileName = open<TFProfinetFileName>();
        fileName.findChild<QLineEdit*>(QStringLiteral("E_XML_User"))
            ->setText(QStringLiteral("north"));
        date = fileName.date();
        fileName.Btn_OKClick();
    });
    FileDialog::setNextFileName(
        QString::fromStdString((ctx->state.Dir_Project / "typed.xml").string()));
    click("Btn_PROFINET_XML");
    const fs::path written =
        ctx->state.Dir_Project / generators::composeGsdmlFileName("north", date);
    const auto bytes = common::readWholeFile(written);
    ASSERT_TRUE(bytes.ok()) << written;
    EXPECT_NE(bytes->find("DNS_CompatibleName=\"hall-gw\""), std::string::npos);

    // Cancel in the file-name window: no dialog, nothing written. The user part and the date
    // are those of the last use.
    fs::remove(written);
    QString userPart;
    whenShown([&] {
        auto& fileName = open<TFProfinetFileName>();
        userPart = fileName.findChild<QLineEdit*>(QStringLiteral("E_XML_User"))->text();
        EXPECT_EQ(generators::gsdmlFixedLastPart(fileName.date()),
                  generators::gsdmlFixedLastPart(date));
        fileName.reject();
    });
    click("Btn_PROFINET_XML");
    EXPECT_EQ(userPart, QStringLiteral("north"));
    EXPECT_FALSE(fs::exists(written));
}

// The parameter window's panel captions are composed at start-up: switched to another language
// before the window is first opened, its labels follow the switch and its captions do not.
TEST_F(OptionsWiring, PanelCaptionsStayInTheStartUpLanguage) {
    start();
    whenShown([&] {
        MessageBox::setNextAnswer(QMessageBox::Yes);
        options().selectSlot(1);
        options().Btn_OKClick();
    });
    click("Btn_Opz");
    fs::create_directories(ctx->state.Dir_Projects / "Plant1");
    project::openProject(ctx->state, "Plant1");
    QString label;
    QStringList captions;
    whenShown([&] {
        auto& pargen = open<TFParGen>();
        label = pargen.findChild<QLabel*>(QStringLiteral("L_PROFINET_IP"))->text();
        for (auto id : {params::PanelId::PROFINET, params::PanelId::EtherNetIP_Master})
            captions << pargen.panel(id)->caption();
        pargen.reject();
    });
    click("Btn_Prm_Gen");
    EXPECT_EQ(label, QStringLiteral("Indirizzo IP"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("1. PROFINET"),
                                     QStringLiteral("2. EtherNet/IP Master")}));

    // Started in that language, the captions are composed in it.
    start();
    whenShown([&] {
        auto& pargen = open<TFParGen>();
        captions = {pargen.panel(params::PanelId::PROFINET)->caption(),
                    pargen.panel(params::PanelId::EtherNetIP_Master)->caption()};
        pargen.reject();
    });
    project::openProject(ctx->state, "Plant1");
    click("Btn_Prm_Gen");
    EXPECT_EQ(captions, (QStringList{QStringLiteral("1. PN IT"), QStringLiteral("2. Master IT")}));
}

}  // namespace
}  // namespace quillon::gui
