/*
 * Exercises the software options dialog through its own handlers, without putting it on screen.
 * The fixture points the language folder at a fresh temporary directory, sets a device identity,
 * and clears the message box record. Each test then writes `.lng` files or `.bmp` pictures there,
 * calls FormShow so the dialog rereads the folder and the stored state, and checks the widgets it
 * finds by object name. The tests cover listing and paging languages over the fixed slots, flag
 * pictures, a language switch that is confirmed but stored only on OK, the enabling rules of the
 * connection page, and an update check answered by a local HTTP server.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/project/device_identity.h"
#include "gui/app/USoftOptions.h"
#include "gui/platform/version_check.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "local_http_server.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder and AppContext. The dialog reads the context state on
// FormShow and writes it back only on OK.
class SoftOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // If the temporary folder could not be made, SetUp stops here, so no test runs against an
        // empty path.
        ASSERT_TRUE(m_tmp.isValid());
        m_ctx.state.Dir_Language = fs::path(m_tmp.path().toStdString());
        // This identity shows up again in the update link, as "HD31413", in
        // CheckOnDemandShowsTheAnswer.
        project::setDeviceIdentity(m_ctx.state, 31413);
        // lastText keeps the last message shown, so it is cleared to stop an earlier test's text
        // from satisfying a later check.
        MessageBox::clearShown();
    }

    // Binary mode keeps the given "\n" line ends as they are. The default empty content still
    // makes a file, and an empty file counts as a language, as the seven-file test shows.
    void writeLanguage(const std::string& name, const std::string& lines = {}) const {
        std::ofstream(m_ctx.state.Dir_Language / (name + ".lng"), std::ios::binary) << lines;
    }
    // The flag picture is a BMP with the language's name, saved beside the `.lng` files.
    void writeFlag(const std::string& name) const {
        QImage img(16, 12, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(
            img.save(QDir(m_tmp.path()).filePath(QString::fromStdString(name + ".bmp")), "BMP"));
    }

    template <class T>
    T* child(TFSoftOptions& w, const char* name) {
        // Widgets are found by object name, so renaming a control in the dialog breaks these
        // lookups.
        T* c = w.findChild<T*>(QLatin1String(name));
        // A missing child is reported with its name as a non-fatal failure, and null is returned.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // isHidden is used rather than isVisible because the dialog is never shown, so isVisible would
    // be false for every child.
    bool shown(TFSoftOptions& w, const char* name) { return !child<QWidget>(w, name)->isHidden(); }
    // The slot (1..6) of the current page that shows `language`.
    int slotOf(TFSoftOptions& w, const QString& language) {
        // Only visible labels count, so a language on another page gives 0.
        for (int k = 1; k <= TFSoftOptions::kSlots; ++k) {
            auto* l = child<QLabel>(w, QStringLiteral("L_L%1").arg(k).toLatin1().constData());
            if (!l->isHidden() && l->text() == language)
                return k;
        }
        return 0;
    }

    QTemporaryDir m_tmp;
    AppContext m_ctx;
};

// Seven languages over six slots give two pages: six on page 1 and one on page 2.
TEST_F(SoftOptionsTest, SevenLanguageFilesGiveTwoPages) {
    for (const char* n :
         {"english", "Deutsch", "Italiano", "francais", "Espanol", "Polski", "Zulu"})
        writeLanguage(n);
    // Readme.txt is skipped for its extension, and the folder named Folder.lng is skipped because
    // it is not a file. Neither one appears in the list below.
    std::ofstream(m_ctx.state.Dir_Language / "Readme.txt") << "x";
    fs::create_directory(m_ctx.state.Dir_Language / "Folder.lng");
    TFSoftOptions w(m_ctx, nullptr);
    w.FormShow();
    // The list keeps the `.lng` suffix and sorts without regard to case, so "english" falls
    // between "Deutsch" and "Espanol". The slot labels show the name without the suffix.
    EXPECT_EQ(w.SL_Languages(),
              (QStringList{QStringLiteral("Deutsch.lng"), QStringLiteral("english.lng"),
                           QStringLiteral("Espanol.lng"), QStringLiteral("francais.lng"),
                           QStringLiteral("Italiano.lng"), QStringLiteral("Polski.lng"),
                           QStringLiteral("Zulu.lng")}));
    EXPECT_EQ(w.pageCount(), 2);
    EXPECT_EQ(child<QLabel>(w, "L_Page_Lang")->text(), QStringLiteral("Page 1 / 2"));
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(shown(w, QStringLiteral("L_L%1").arg(k).toLatin1().constData())) << k;
    EXPECT_EQ(child<QLabel>(w, "L_L1")->text(), QStringLiteral("Deutsch"));
    EXPECT_FALSE(shown(w, "Btn_Prev"));
    EXPECT_TRUE(shown(w, "Btn_Next"));

    // Page 2 holds only the seventh entry, Zulu, in slot 1. Labels and pictures of slots 2 to 6
    // are hidden.
    w.Btn_NextClick();
    EXPECT_EQ(w.Show_Page(), 2);
    EXPECT_EQ(child<QLabel>(w, "L_Page_Lang")->text(), QStringLiteral("Page 2 / 2"));
    EXPECT_EQ(child<QLabel>(w, "L_L1")->text(), QStringLiteral("Zulu"));
    EXPECT_TRUE(shown(w, "L_L1"));
    for (int k = 2; k <= 6; ++k) {
        EXPECT_FALSE(shown(w, QStringLiteral("L_L%1").arg(k).toLatin1().constData())) << k;
        EXPECT_FALSE(shown(w, QStringLiteral("I_L%1").arg(k).toLatin1().constData())) << k;
    }
    EXPECT_TRUE(shown(w, "Btn_Prev"));
    EXPECT_FALSE(shown(w, "Btn_Next"));
    // Next on the last page and Prev on the first page leave the page as it is.
    w.Btn_NextClick();
    EXPECT_EQ(w.Show_Page(), 2);
    w.Btn_PrevClick();
    w.Btn_PrevClick();
    EXPECT_EQ(w.Show_Page(), 1);
}

// Deutsch has no picture of its own, and no DefaultFlag.bmp exists yet, so its picture slot stays
// hidden while its label shows.
TEST_F(SoftOptionsTest, FlagPicturesWithDefaultAndWithout) {
    writeLanguage("Deutsch");
    writeLanguage("Italiano");
    writeFlag("Italiano");
    {
        TFSoftOptions w(m_ctx, nullptr);
        w.FormShow();
        EXPECT_FALSE(shown(w, "I_L1"));  // Deutsch: no picture, no default
        EXPECT_TRUE(shown(w, "L_L1"));
        EXPECT_TRUE(shown(w, "I_L2"));
        EXPECT_FALSE(child<QLabel>(w, "I_L2")->pixmap().isNull());
    }
    // Once DefaultFlag.bmp exists, a new dialog uses it for Deutsch. The picture itself is not
    // counted as a language, since only `.lng` files are listed.
    writeFlag("DefaultFlag");
    TFSoftOptions w(m_ctx, nullptr);
    w.FormShow();
    EXPECT_TRUE(shown(w, "I_L1"));
    // No files at all: one empty page, no paging.
    fs::remove(m_ctx.state.Dir_Language / "Deutsch.lng");
    fs::remove(m_ctx.state.Dir_Language / "Italiano.lng");
    // FormShow rereads the folder on the same dialog. With no files left it shows "Page 1 / 1"
    // rather than a page count of zero.
    w.FormShow();
    EXPECT_EQ(child<QLabel>(w, "L_Page_Lang")->text(), QStringLiteral("Page 1 / 1"));
    EXPECT_FALSE(shown(w, "Btn_Next"));
    EXPECT_FALSE(shown(w, "L_L1"));
}

// The Italiano file maps the keys STR302 and STR312 to text numbers 302 and 312, as the get calls
// below show.
TEST_F(SoftOptionsTest, LanguageSwitchKeptOnlyOnOk) {
    writeLanguage("English");
    writeLanguage("Italiano", "STR302 = Lingua\nSTR312 = Conferma\n");
    int changes = 0;
    TFSoftOptions w(m_ctx, nullptr);
    // The callback stands for the application's language change. It counts calls and re-texts this
    // dialog with Set_Lang, which is what updates the tab caption checked below.
    w.setChangeLanguage([&] {
        ++changes;
        w.Set_Lang();
    });
    auto* tabs = child<QTabWidget>(w, "PC_Options");

    // No: nothing happens.
    w.FormShow();
    MessageBox::setNextAnswer(QMessageBox::No);
    // The question names the stored language, English, and the chosen one.
    w.selectSlot(slotOf(w, QStringLiteral("Italiano")));
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Do you want to change the Language from English to Italiano?"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(m_ctx.texts.get(302), "Language");

    // Yes, then Cancel: the texts stay switched for this run, the stored language does not change.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // Yes loads the Italian texts at once and shows the choice. The stored Language stays
    // "English" until OK.
    w.selectSlot(slotOf(w, QStringLiteral("Italiano")));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m_ctx.texts.get(302), "Lingua");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Lingua"));
    EXPECT_EQ(w.Language_In_Use(), QStringLiteral("Italiano"));
    EXPECT_EQ(child<QLabel>(w, "L_Sel_Lang")->text(),
              QStringLiteral("Selected Language : Italiano"));
    EXPECT_EQ(m_ctx.state.Language, "English");
    w.reject();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m_ctx.state.Language, "English");
    EXPECT_EQ(m_ctx.texts.get(302), "Lingua");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Lingua"));

    // Yes, then OK: the choice becomes the stored language.
    w.FormShow();
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.selectSlot(slotOf(w, QStringLiteral("Italiano")));
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(m_ctx.state.Language, "Italiano");
    EXPECT_EQ(m_ctx.texts.get(312), "Conferma");
    EXPECT_EQ(changes, 2);

    // Cancel without a switch changes nothing.
    w.FormShow();
    EXPECT_EQ(w.Language_In_Use(), QStringLiteral("Italiano"));
    w.reject();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(m_ctx.texts.get(312), "Conferma");
}

// Update checking can be ticked only with the internet enabled. Checking on demand needs both
// settings on. The result link stays hidden after every FormShow.
TEST_F(SoftOptionsTest, EnablingRulesOfTheConnectionPage) {
    TFSoftOptions w(m_ctx, nullptr);
    auto* enCon = child<QCheckBox>(w, "CB_En_Con");
    auto* update = child<QCheckBox>(w, "CB_Update");
    auto* check = child<QWidget>(w, "Btn_Check_Update");
    struct Case {
        bool internet, atStart;
        bool updateEnabled, checkEnabled;
    };
    const Case cases[] = {{false, false, false, false},
                          {false, true, false, false},
                          {true, false, true, false},
                          {true, true, true, true}};
    for (const Case& c : cases) {
        m_ctx.state.Enable_Internet = c.internet;
        m_ctx.state.Enable_Update = c.atStart;
        w.FormShow();
        EXPECT_EQ(update->isEnabled(), c.updateEnabled) << c.internet << c.atStart;
        EXPECT_EQ(check->isEnabled(), c.checkEnabled) << c.internet << c.atStart;
        EXPECT_TRUE(child<QWidget>(w, "LL_Check_Update")->isHidden());
    }
    // Clicking follows the same rules; a disabled box keeps its tick, which OK stores.
    QTest::mouseClick(enCon, Qt::LeftButton, {}, QPoint(6, enCon->height() / 2));
    EXPECT_FALSE(enCon->isChecked());
    EXPECT_FALSE(update->isEnabled());
    EXPECT_TRUE(update->isChecked());
    EXPECT_FALSE(check->isEnabled());
    child<QCheckBox>(w, "CB_Soft_Set_Jump_Table")->setChecked(true);
    // OK stores every box, the disabled update box included, so Enable_Update stays true while
    // Enable_Internet becomes false.
    w.Btn_OKClick();
    EXPECT_FALSE(m_ctx.state.Enable_Internet);
    EXPECT_TRUE(m_ctx.state.Enable_Update);
    EXPECT_TRUE(m_ctx.state.Enable_Jump_Field);
    EXPECT_FALSE(m_ctx.state.Double_Click_Auto_Size);

    // Cancel keeps the stored values.
    w.FormShow();
    child<QCheckBox>(w, "CB_DoubleClick_Auto_Size")->setChecked(true);
    enCon->setChecked(true);
    w.reject();
    EXPECT_FALSE(m_ctx.state.Double_Click_Auto_Size);
    EXPECT_FALSE(m_ctx.state.Enable_Internet);
}

// Both settings are on, so the check button is enabled after FormShow.
TEST_F(SoftOptionsTest, CheckOnDemandShowsTheAnswer) {
    m_ctx.state.Enable_Internet = true;
    m_ctx.state.Enable_Update = true;
    TFSoftOptions w(m_ctx, nullptr);
    auto* link = child<QLabel>(w, "LL_Check_Update");
    struct Case {
        QByteArray response;
        bool newer;
    };
    for (const Case& c : {Case{test::LocalHttpServer::ok("VER. 1.030"), true},
                          Case{test::LocalHttpServer::ok("VER. 0.000"), false},
                          Case{"HTTP/1.0 503 Busy\r\n\r\n", false}}) {
        // A new server per case. setServiceUrl sends the dialog's version check to it instead of
        // the real service.
        test::LocalHttpServer server(c.response);
        w.versionCheck()->setServiceUrl(server.url());
        w.FormShow();
        // The spy is made before the click so a quick finished signal is not missed.
        QSignalSpy spy(w.versionCheck(), &VersionCheck::finished);
        w.Btn_Check_UpdateClick();
        EXPECT_FALSE(child<QWidget>(w, "Btn_Check_Update")->isEnabled());  // while it runs
        ASSERT_TRUE(spy.wait(5000));
        EXPECT_FALSE(link->isHidden());
        EXPECT_TRUE(child<QWidget>(w, "Btn_Check_Update")->isEnabled());
        if (c.newer) {
            EXPECT_TRUE(link->text().contains(
                QStringLiteral("New Version Available. Click Here for more Details")));
            // The link carries the device identity set in SetUp.
            EXPECT_TRUE(link->text().contains(QStringLiteral("download.asp#HD31413")));
        } else {
            EXPECT_EQ(link->text(), QStringLiteral("No Update Available"));
        }
    }
}

}  // namespace
}  // namespace quillon::gui
