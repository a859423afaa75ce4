/*
 * Drives the main window inside a fresh temporary program folder for each test. It covers layout
 * and captions, the steps of each variant, guarded steps, the new and open configuration dialogs,
 * settings written on close, the update timer and its links, and language switching. Modal dialogs
 * are handled by scheduling a zero-delay timer before the click, so the step runs inside the
 * dialog's own event loop. Message box texts are recorded and read back through MessageBox, and
 * the record is cleared in SetUp. Files must be prepared before start(), because the tests expect
 * the window to pick them up as it is created.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/params/variants.h"
#include "core/project/projects.h"
#include "core/project/settings.h"
#include "gui/app/UNew_Project.h"
#include "gui/app/UOpenConf.h"
#include "gui/app/UVezavireFirmWare.h"
#include "gui/app/windows.h"
#include "gui/platform/start_program.h"
#include "gui/platform/web_links.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "open_window.h"

namespace quillon::gui {
namespace {

// The program started on a fresh temporary program folder.
class MainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name includes the test's name, so each test gets its own directory. Leftovers
        // from an earlier run are removed first.
        dir = std::filesystem::temp_directory_path() / (std::string("quillon_gui_") + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        MessageBox::clearShown();
    }
    void TearDown() override {
        mainWindow.reset();
        std::filesystem::remove_all(dir);
    }
    void start() {
        // Points the state at the test folder before creating the window. StepsOfEveryVariant
        // calls this once per variant and resets the previous window in between.
        ctx.state.Dir_Exe = dir;
        mainWindow = createMainWindow(ctx);
    }
    TFVezavireFirmWare& main() { return *mainWindow; }
    template <class T>
    T& open() {
        return openWindow<T>(main());
    }
    QString label(const char* name) {
        // Dereferences the lookup result directly, so a misnamed label crashes the test rather
        // than failing it.
        return main().findChild<QLabel*>(QLatin1String(name))->text();
    }
    // Calls the window's shared button handler with the named button instead of simulating a mouse
    // click.
    void click(const char* button) { main().Btn_Click(main().button(button)); }
    // Runs `step` inside the next modal dialog's event loop.
    static void whenShown(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }
    std::string readFile(const std::filesystem::path& p) {
        // Reads the whole file in binary; a file that cannot be opened yields an empty string.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir;
    AppContext ctx;
    std::unique_ptr<TFVezavireFirmWare> mainWindow;
};

TEST_F(MainWindow, FirstStartLayoutAndStatus) {
    start();
    EXPECT_EQ(main().size(), QSize(694, 440));
    EXPECT_EQ(main().windowTitle(),
              QStringLiteral("Korvane - Configurator SW31413 - EtherNet/IP Master / PROFINET "));
    EXPECT_EQ(label("L_SW_Code"), QStringLiteral("SW31413"));
    // Without a configuration, the two name labels show texts 9 and 10.
    EXPECT_EQ(label("L_Name_Conf"), ctx.text(9));
    EXPECT_EQ(label("L_Name_Conf_L2"), ctx.text(10));
    // Creating the window makes these three subfolders in the program folder.
    for (const char* sub : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(std::filesystem::is_directory(dir / sub)) << sub;
    // With no settings file, the update timer is not started.
    EXPECT_FALSE(main().timerUpdate()->isActive());

    struct Btn {
        const char* name;
        QRect geometry;
        int caption;
    };
    // Buttons sit in a grid, each 170 by 36. Their x is 80 plus 178 per column and their y is 112
    // plus 44 per step after the first. For example, Btn_Open in column 1 of step 1 is at (258,
    // 112), and Btn_CreateBin at step 5 is at y 112 + 176 = 288.
    for (const Btn& b :
         {Btn{"Btn_New", {80, 112, 170, 36}, 15}, Btn{"Btn_Open", {258, 112, 170, 36}, 16},
          Btn{"Btn_Prm_Gen", {80, 156, 170, 36}, 20},
          Btn{"Btn_EtherNetIP_Access", {80, 200, 170, 36}, 21},
          Btn{"Btn_PROFINET_XML", {80, 244, 170, 36}, 27},
          Btn{"Btn_CreateBin", {80, 288, 170, 36}, 17}}) {
        FlatButton* btn = main().button(b.name);
        ASSERT_TRUE(btn) << b.name;
        EXPECT_EQ(btn->geometry(), b.geometry) << b.name;
        EXPECT_EQ(btn->text(), ctx.text(b.caption)) << b.name;
        EXPECT_FALSE(btn->isHidden()) << b.name;
    }
    for (const char* hidden :
         {"Btn_SNMP_Trap", "Btn_SNMP_MIB", "Btn_MQTT_Set_Topic", "Btn_CAN_Rec_Frame",
          "Btn_CAN_Send_Frame", "Btn_KNX_Access", "Btn_BACnet_SetAccess", "Btn_BACnet_EDE_File",
          "Btn_PROFIBUS_GSD", "Btn_SDO_Server_CANopen", "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen",
          "Btn_CANopen_EDS"}) {
        ASSERT_TRUE(main().button(hidden)) << hidden;
        EXPECT_TRUE(main().button(hidden)->isHidden()) << hidden;
    }
    // The separator's y of 339 is 112 + 44 × 4 + 51 for a last step of 5, the same formula
    // StepsOfEveryVariant applies.
    EXPECT_EQ(main().findChild<QWidget*>(QStringLiteral("Shape1"))->geometry(),
              QRect(10, 339, 674, 1));
    // isVisibleTo checks visibility relative to the window, so it works without showing the
    // window. Step 5 is the last step here, so L_Step_6 stays hidden.
    EXPECT_TRUE(main().findChild<QLabel*>(QStringLiteral("L_Step_5"))->isVisibleTo(&main()));
    EXPECT_FALSE(main().findChild<QLabel*>(QStringLiteral("L_Step_6"))->isVisibleTo(&main()));
}

// Each variant's main window: the buttons of its steps where the data puts them (those with an
// action shown), a step label per shown step, and the window ending below the last step.
TEST_F(MainWindow, StepsOfEveryVariant) {
    for (const params::VariantInfo& v : params::variantInfos()) {
        // The variant code is set before start(), so the window is built for that variant. It is
        // reset at the end of each iteration so the next start creates a new one.
        ctx.state.variant = v.code;
        start();
        EXPECT_EQ(main().findChild<QLabel*>(QStringLiteral("L_SW_Code"))->text(),
                  QStringLiteral("SW%1").arg(v.code));
        const auto steps = params::mainWindowSteps(v.code);
        int last = 0;
        QStringList shown;
        for (const params::StepPlace& p : steps) {
            FlatButton* b = main().stepButton(p.id);
            ASSERT_TRUE(b) << static_cast<int>(p.id);
            // For example, a button at step 3 in column 1 must be at (258, 200).
            EXPECT_EQ(b->geometry(), QRect(80 + 178 * p.column, 112 + 44 * (p.step - 1), 170, 36))
                << v.code << " " << b->objectName().toStdString();
            if (!b->isHidden())
                shown << b->objectName();
            // last tracks the highest step used, which sets the window height, the separator
            // position and the label the bottom label aligns with.
            last = std::max(last, p.step);
        }
        // Buttons without an action yet stay hidden; the others of the variant show.
        for (const char* built :
             {"Btn_New", "Btn_Prm_Gen", "Btn_EtherNetIP_Access", "Btn_CreateBin"})
            EXPECT_TRUE(shown.contains(QLatin1String(built))) << v.code << built;
        if (v.code == 31407) {
            EXPECT_TRUE(shown.contains(QStringLiteral("Btn_CAN_Rec_Frame")));
            EXPECT_TRUE(shown.contains(QStringLiteral("Btn_CAN_Send_Frame")));
        }
        if (v.code == 31405) {
            EXPECT_TRUE(shown.contains(QStringLiteral("Btn_PROFIBUS_GSD")));
        }
        int visibleButtons = 0;
        for (FlatButton* b : main().findChildren<FlatButton*>())
            visibleButtons += !b->isHidden() && b->width() == 170;
        EXPECT_EQ(visibleButtons, shown.size()) << v.code;
        // The height is the last step's top plus 152. With five steps this is 112 + 176 + 152 =
        // 440, the size FirstStartLayoutAndStatus checks.
        EXPECT_EQ(main().height(), 112 + 44 * (last - 1) + 152) << v.code;
        EXPECT_EQ(main().findChild<QWidget*>(QStringLiteral("Shape1"))->y(),
                  112 + 44 * (last - 1) + 51);
        const QString lastLabel = QStringLiteral("L_Step_%1").arg(last);
        EXPECT_EQ(main().findChild<QLabel*>(QStringLiteral("L_Korvane"))->y(),
                  main().findChild<QLabel*>(lastLabel)->y());
        EXPECT_TRUE(main().findChild<QLabel*>(lastLabel)->isVisibleTo(&main())) << v.code;
        mainWindow.reset();
    }
}

TEST_F(MainWindow, StepsNeedAConfiguration) {
    start();
    for (const char* step : {"Btn_Prm_Gen", "Btn_EtherNetIP_Access", "Btn_PROFINET_XML",
                             "Btn_CreateBin", "Btn_SNMP_Trap", "Btn_CANopen_EDS"}) {
        MessageBox::clearShown();
        click(step);
        // The whole list is compared, so each guarded step must show text 18 and no other message.
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{ctx.text(18)}) << step;
    }
    // With a configuration the guard lets the step through.
    std::filesystem::create_directories(dir / "PROJECTS" / "P");
    project::openProject(ctx.state, "P");
    MessageBox::clearShown();
    // The closer is scheduled before the click, so it runs once the parameter dialog's modal loop
    // starts. Without it, click would not return.
    whenShown([] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    click("Btn_Prm_Gen");
    // Only the absence of text 18 is checked, not that no message at all appears.
    EXPECT_FALSE(MessageBox::shownTexts().contains(ctx.text(18)));
}

TEST_F(MainWindow, AboutAndOptionsWorkWithoutAConfiguration) {
    start();
    for (const char* b : {"Btn_Info", "Btn_Opz"}) {
        QString shown;
        whenShown([&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                // Recording the object name proves that a modal dialog actually opened for each
                // button.
                shown = w->objectName();
                w->close();  // Cancel
            }
        });
        click(b);
        EXPECT_FALSE(shown.isEmpty()) << b;
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << b;
    }
    // Options closed with Cancel writes nothing.
    EXPECT_FALSE(std::filesystem::exists(dir / "Quillon.xml"));
}

TEST_F(MainWindow, NewConfigurationWindow) {
    start();
    // Empty name: text 107, the window stays open; Enter runs the same checks as OK.
    whenShown([&] {
        TFNew_Project& dlg = open<TFNew_Project>();
        auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("E_New_Proj"));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(MessageBox::lastText(), ctx.text(107));
        EXPECT_TRUE(dlg.isVisible());
        name->setText(QStringLiteral("Plant1"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    click("Btn_New");
    EXPECT_EQ(main().findChild<TFNew_Project*>(), nullptr);  // gone once closed
    // Creating the configuration makes its folder with a bin subfolder and makes it active, which
    // the labels then show.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "PROJECTS" / "Plant1" / "bin"));
    EXPECT_EQ(label("L_Name_Conf"), ctx.text(11));
    EXPECT_EQ(label("L_Name_Conf_L2"), QStringLiteral("Plant1"));

    // The field is empty on the next showing; an existing name gives text 106; Cancel
    // changes nothing.
    whenShown([&] {
        TFNew_Project& dlg = open<TFNew_Project>();
        auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("E_New_Proj"));
        EXPECT_TRUE(name->text().isEmpty());
        name->setText(QStringLiteral("Plant1"));
        // Calls the OK handler directly. Plant1 exists by now, so text 106 is expected before the
        // dialog is rejected.
        dlg.Btn_OKClick();
        EXPECT_EQ(MessageBox::lastText(), ctx.text(106));
        dlg.reject();
    });
    click("Btn_New");
    // The active name is still Plant1 after Cancel.
    EXPECT_EQ(ctx.state.Name_Project, "Plant1");
}

TEST_F(MainWindow, OpenConfigurationWindow) {
    for (const char* n : {"beta", "Alpha", "Plant1"})
        std::filesystem::create_directories(dir / "PROJECTS" / n);
    std::ofstream(dir / "Quillon.xml")
        << "<Conf_Settings><lastproj><projectname>PLANT1</projectname>"
           "</lastproj></Conf_Settings>";
    start();
    // Nothing active ("PLANT1" has no folder on a case-sensitive file system): the first
    // entry is pre-selected; picking another and OK opens it.
    whenShown([&] {
        TFOpenConf& dlg = open<TFOpenConf>();
        auto* list = dlg.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        // The list is sorted without regard to case: Alpha, beta, Plant1. Plain byte order would
        // put beta last, because lowercase letters sort after uppercase.
        EXPECT_EQ(dlg.SL(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"),
                                         QStringLiteral("Plant1")}));
        EXPECT_EQ(dlg.Name_Conf(), QStringLiteral("Alpha"));
        // Row 1 is beta in the sorted list.
        list->setCurrentRow(1);
        dlg.accept();
    });
    click("Btn_Open");
    EXPECT_EQ(ctx.state.Dir_Project, dir / "PROJECTS" / "beta");
    EXPECT_EQ(label("L_Name_Conf"), ctx.text(11));
    EXPECT_EQ(label("L_Name_Conf_L2"), QStringLiteral("beta"));

    // The active configuration is pre-selected; Cancel changes nothing.
    whenShown([&] {
        TFOpenConf& dlg = open<TFOpenConf>();
        EXPECT_EQ(dlg.Name_Conf(), QStringLiteral("beta"));
        dlg.reject();
    });
    click("Btn_Open");
    EXPECT_EQ(ctx.state.Name_Project, "beta");

    // An empty list: OK leaves no configuration active.
    std::filesystem::remove_all(dir / "PROJECTS");
    // Recreated empty so the dialog lists nothing. Accepting then leaves no project, and the
    // labels fall back to texts 9 and 10.
    std::filesystem::create_directories(dir / "PROJECTS");
    whenShown([&] { open<TFOpenConf>().accept(); });
    click("Btn_Open");
    EXPECT_FALSE(ctx.state.hasProject());
    EXPECT_EQ(label("L_Name_Conf"), ctx.text(9));
    EXPECT_EQ(label("L_Name_Conf_L2"), ctx.text(10));
}

TEST_F(MainWindow, ClosingWritesTheSettings) {
    // Gone has no folder, so it is not opened, but closing still writes it back as the last
    // project.
    std::ofstream(dir / "Quillon.xml") << "<Conf_Settings><lastproj><projectname>Gone</projectname>"
                                          "</lastproj></Conf_Settings>";
    start();
    EXPECT_FALSE(ctx.state.hasProject());
    EXPECT_EQ(label("L_Name_Conf"), ctx.text(9));
    main().show();
    click("Btn_Close");
    EXPECT_FALSE(main().isVisible());
    const std::string written = readFile(dir / "Quillon.xml");
    EXPECT_NE(written.find("<projectname>Gone</projectname>"), std::string::npos) << written;
    // The settings file gave only the project name, so these values are written without having
    // been read from it.
    EXPECT_NE(written.find("<ipaddress>192.168.2.205</ipaddress>"), std::string::npos);
    EXPECT_NE(written.find("<language>English</language>"), std::string::npos);
    EXPECT_NE(written.find("<Double_Click_Auto_Size>0</Double_Click_Auto_Size>"),
              std::string::npos);
}

TEST_F(MainWindow, ARememberedNameNoConfigurationCanHaveIsNotOpened) {
    // Creating a folder with a trailing dot can fail on some file systems. The error code keeps
    // that from throwing, and the test holds either way.
    std::error_code ec;  // where the system keeps the trailing dot
    std::filesystem::create_directories(dir / "PROJECTS" / "Plant1.", ec);
    std::ofstream(dir / "Quillon.xml")
        << "<Conf_Settings><lastproj><projectname>Plant1.</projectname></lastproj></Conf_Settings>";
    start();
    EXPECT_FALSE(ctx.state.hasProject());
    EXPECT_EQ(label("L_Name_Conf"), ctx.text(9));
    EXPECT_EQ(label("L_Name_Conf_L2"), ctx.text(10));
    // Said once, when the event loop runs.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{
                  QString::fromStdString(project::configurationNameProblem(ctx.texts, "Plant1."))});
    // Forgotten: the settings no longer name it.
    main().show();
    click("Btn_Close");
    const std::string written = readFile(dir / "Quillon.xml");
    EXPECT_EQ(written.find("Plant1."), std::string::npos) << written;
}

TEST_F(MainWindow, UpdateTimerAndLinks) {
    std::ofstream(dir / "Quillon.xml")
        << "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
           "<enable_update>1</enable_update></lastinternet></Conf_Settings>";
    start();
    QTimer* timer = main().timerUpdate();
    EXPECT_TRUE(timer->isActive());
    // With both internet and update flags set, the timer starts with a one-minute interval. After
    // the first check it becomes two hours (7200000 ms).
    EXPECT_EQ(timer->interval(), 60000);

    auto* link = main().findChild<QLabel*>(QStringLiteral("LL_Update"));
    bool newer = true;
    // setVersionCheck replaces the network query with a lambda that reads newer, so each
    // Timer_UpdateTimer call uses its current value.
    main().setVersionCheck([&] { return newer; });
    main().Timer_UpdateTimer();
    EXPECT_TRUE(link->isVisibleTo(&main()));
    EXPECT_TRUE(link->text().contains(ctx.text(19)));
    EXPECT_TRUE(link->text().contains(QStringLiteral("/Home/download/download.asp#HD31413")));
    EXPECT_EQ(timer->interval(), 7200000);
    EXPECT_TRUE(timer->isActive());
    // When no newer version is found, the update link is hidden again.
    newer = false;
    main().Timer_UpdateTimer();
    EXPECT_FALSE(link->isVisibleTo(&main()));

    QList<QUrl> opened;
    setOpenWebAddressHandler([&](const QUrl& u) {
        opened << u;
        return true;
    });
    auto* korvane = main().findChild<QLabel*>(QStringLiteral("L_Korvane"));
    QTest::mouseClick(korvane, Qt::LeftButton);
    setOpenWebAddressHandler(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), QStringLiteral("/HOME/default.asp"));
    EXPECT_EQ(opened[0].query(), QStringLiteral("frompg=SW31413"));
    // The host comes from the QUILLON_WEB_HOST definition, so the test follows whatever address
    // the build sets.
    EXPECT_EQ(opened[0].host(), QStringLiteral(QUILLON_WEB_HOST));
}

// Start_Program lets timers run while it waits; the update timer's check (a nested event loop)
// must not start in the middle of a device update, and comes later instead.
TEST_F(MainWindow, NoVersionCheckWhileAProgramIsWaitedFor) {
    std::ofstream(dir / "Quillon.xml")
        << "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
           "<enable_update>1</enable_update></lastinternet></Conf_Settings>";
    start();
    int checks = 0;
    main().setVersionCheck([&] {
        ++checks;
        return false;
    });
    QTimer* timer = main().timerUpdate();
    // A 1 ms interval makes the timer fire many times during the 0.3 s shell sleep. checks must
    // still be 0 afterwards, and the timer must still be active, so the direct call that follows
    // runs the check exactly once.
    timer->start(1);
    EXPECT_EQ(Start_Program(QStringLiteral("/bin/sh"), QStringLiteral("-c \"sleep 0.3\""), true),
              StartResult::Finished);
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(timer->isActive());
    main().Timer_UpdateTimer();
    EXPECT_EQ(checks, 1);
}

TEST_F(MainWindow, LanguageFileAndChangeLanguage) {
    std::filesystem::create_directories(dir / "LANGUAGE");
    // Each line maps STR plus a text index to a translation; only texts 15 and 102 are given here.
    std::ofstream(dir / "LANGUAGE" / "Deutsch.lng")
        << "STR15 = Neue Konfiguration\nSTR102 = Name\n";
    std::ofstream(dir / "Quillon.xml")
        << "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>";
    start();
    EXPECT_EQ(main().button("Btn_New")->text(), QStringLiteral("Neue Konfiguration"));
    // A window created after start also takes the loaded language: its label shows text 102.
    TFNew_Project newProject(ctx, &main());
    EXPECT_EQ(newProject.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Name"));
    // A window open during the switch follows it.
    TFOpenConf openConf(ctx, &main());
    // Texts are set in the table directly, then Change_Language relabels both the main window and
    // the child window that is already open.
    ctx.texts.set(16, "Öffnen");
    ctx.texts.set(200, "Konfiguration öffnen");
    main().Change_Language();
    EXPECT_EQ(main().button("Btn_Open")->text(), QStringLiteral("Öffnen"));
    EXPECT_EQ(openConf.windowTitle(), QStringLiteral("Konfiguration öffnen"));
}

TEST(FlatButtonTest, TurnsOrangeWhilePressed) {
    FlatButton b;
    // The default fill, then orange while held down; after release the fill only has to differ
    // from orange.
    EXPECT_EQ(b.currentFill(), QColor(248, 247, 237));
    b.setDown(true);
    EXPECT_EQ(b.currentFill(), QColor(255, 128, 0));
    b.setDown(false);
    EXPECT_NE(b.currentFill(), QColor(255, 128, 0));
}

}  // namespace
}  // namespace quillon::gui
