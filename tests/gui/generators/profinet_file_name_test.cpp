/*
 * Tests the two GSDML stages. TFProfinetFileName is the dialog that composes the file name from
 * the device identity, a user part and a date. saveGsdmlFile asks where to save that name and
 * writes the file built from the project's ParGen.xml and EtherNet/IP master rules. As in the
 * other step tests, answers are queued on the FileDialog and MessageBox seams before each call,
 * and the returned path, the recorded texts and the file bytes are checked afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/project/device_identity.h"
#include "core/project/projects.h"
#include "gui/generators/UProfinetFileName.h"
#include "gui/generators/gsdml_job.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/title_band.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

// The identity set here drives the code label and the fixed prefix. The widget is driven by
// calling its slots directly rather than by clicks.
TEST(ProfinetFileName, TextsPartsAndComposedName) {
    AppContext ctx;
    project::setDeviceIdentity(ctx.state, 31413);
    TFProfinetFileName w(ctx, nullptr);
    // A fixed date makes the suffix label independent of the day the test runs.
    w.setDate({2026, 3, 7});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PROFINET XML File Name"));
    EXPECT_EQ(w.titleBand()->descLabel()->text(),
              QStringLiteral("Create the PROFINET XML GSD File"));
    EXPECT_EQ(w.titleBand()->codeLabel()->text(), QStringLiteral("SW31413"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("L_XML_Fix1"))->text(),
              QStringLiteral("GSDML-V2.31-Korvane-HD31413"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("L_XML_Fix2"))->text(),
              QStringLiteral("-20260307.xml"));
    auto* user = w.findChild<QLineEdit*>(QStringLiteral("E_XML_User"));
    EXPECT_EQ(user->toolTip(), QStringLiteral("Insert here the User part of GSDML file"));

    user->setText(QStringLiteral("hall2"));
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The name joins the prefix label, an underscore, the user part and the suffix label.
    EXPECT_EQ(w.Name_File_XML(), QStringLiteral("GSDML-V2.31-Korvane-HD31413_hall2-20260307.xml"));
    // The user part stays for the next use.
    w.FormShow();
    EXPECT_EQ(user->text(), QStringLiteral("hall2"));

    // A user part that cannot be part of a file name is refused; the window stays open.
    MessageBox::clearShown();
    // Resets the result that the first OK left at Accepted, so the unchanged 0 below shows the
    // refused OK did not accept.
    w.setResult(0);
    // "../x" contains a slash, which would turn the composed name into a relative path.
    user->setText(QStringLiteral("../x"));
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), 0);
    EXPECT_EQ(MessageBox::lastText(), ctx.text(912));
}

// Each test gets a fresh Plant1 project in a temporary folder, plus a sibling folder named
// elsewhere outside it. The written file is searched for the station name gw1 and for the master
// rule with four inputs.
class GsdmlSaveStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_tmp.isValid());
        const fs::path root(m_tmp.path().toStdString());
        m_ctx.state.Dir_Projects = root / "PROJECTS";
        fs::create_directories(m_ctx.state.Dir_Projects / "Plant1");
        fs::create_directories(root / "elsewhere");
        project::openProject(m_ctx.state, "Plant1");
        std::ofstream(m_ctx.state.filePath(project::StepFile::ParGen))
            << "<Par_Gen><PROFINET_NAME_STA>gw1</PROFINET_NAME_STA></Par_Gen>";
        std::ofstream(m_ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules))
            << "<EtherNetIP_Master_Access><row Num_Input=\"4\" Num_Output=\"2\"/>"
               "</EtherNetIP_Master_Access>";
        MessageBox::clearShown();
    }
    QString path(const fs::path& p) const { return QString::fromStdString(p.string()); }

    QTemporaryDir m_tmp;
    AppContext m_ctx;
    // The name the earlier stage would compose; saveGsdmlFile keeps it whatever name is typed in
    // the dialog.
    const QString m_name = QStringLiteral("GSDML-V2.31-Korvane-HD31413-20260307.xml");
};

TEST_F(GsdmlSaveStageTest, OnlyTheFolderOfTheDialogCounts) {
    const fs::path elsewhere = fs::path(m_tmp.path().toStdString()) / "elsewhere";
    // The user picks another folder and types a different name; only the folder is taken.
    FileDialog::setNextFileName(path(elsewhere / "typed-name.xml"));
    const QString written = saveGsdmlFile(m_ctx, nullptr, m_name);
    EXPECT_EQ(written, path(elsewhere / m_name.toStdString()));
    // The dialog was opened on the project folder with the proposed name, so its recorded start
    // path begins with the one and ends with the other.
    EXPECT_TRUE(FileDialog::lastDirectory().startsWith(path(m_ctx.state.Dir_Project)));
    EXPECT_TRUE(FileDialog::lastDirectory().endsWith(m_name));
    EXPECT_FALSE(fs::exists(elsewhere / "typed-name.xml"));
    const auto bytes = common::readWholeFile(elsewhere / m_name.toStdString());
    ASSERT_TRUE(bytes.ok());
    // ImplementationType carries the station name from ParGen.xml, and Length carries the four
    // inputs of the master rule.
    EXPECT_NE(bytes->find("ImplementationType=\"gw1\""), std::string::npos);
    EXPECT_NE(bytes->find("Length=\"4\""), std::string::npos);
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{m_ctx.text(1633).replace(QStringLiteral("%1"),
                                                   QDir::toNativeSeparators(written))});
}

TEST_F(GsdmlSaveStageTest, OverwriteQuestionCancelAndWriterFailure) {
    const fs::path target = m_ctx.state.Dir_Project / m_name.toStdString();
    std::ofstream(target) << "old";
    const QString inProject = path(target);

    // No: the old file stays.
    FileDialog::setNextFileName(inProject);
    MessageBox::setNextAnswer(QMessageBox::No);
    EXPECT_TRUE(saveGsdmlFile(m_ctx, nullptr, m_name).isEmpty());
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("File already exists! Do you want to overwrite the file?"));
    EXPECT_EQ(*common::readWholeFile(target), "old");

    // Cancelled dialog: nothing happens, no question.
    MessageBox::clearShown();
    FileDialog::setNextFileName(QString());
    EXPECT_TRUE(saveGsdmlFile(m_ctx, nullptr, m_name).isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    // A malformed project file: its message, and the old file untouched.
    std::ofstream(m_ctx.state.filePath(project::StepFile::ParGen)) << "<Par_Gen>";
    FileDialog::setNextFileName(inProject);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    EXPECT_TRUE(saveGsdmlFile(m_ctx, nullptr, m_name).isEmpty());
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("ParGen.xml")));
    EXPECT_EQ(*common::readWholeFile(target), "old");

    // Yes: replaced.
    std::ofstream(m_ctx.state.filePath(project::StepFile::ParGen)) << "<Par_Gen/>";
    FileDialog::setNextFileName(inProject);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    EXPECT_EQ(saveGsdmlFile(m_ctx, nullptr, m_name), inProject);
    EXPECT_NE(common::readWholeFile(target)->find("ImplementationType=\"SERIAL\""),
              std::string::npos);
}

// A name of station the PROFINET rules refuse: the step asks before writing it as it is.
TEST_F(GsdmlSaveStageTest, RefusedNameOfStationIsWrittenOnlyWhenConfirmed) {
    // The station name ends in a non-ASCII letter given as its UTF-8 bytes, which the PROFINET
    // name rules refuse.
    std::ofstream(m_ctx.state.filePath(project::StepFile::ParGen))
        << "<Par_Gen><PROFINET_NAME_STA>Station-\xC3\x9C</PROFINET_NAME_STA></Par_Gen>";
    const fs::path target = m_ctx.state.Dir_Project / m_name.toStdString();
    FileDialog::setNextFileName(path(target));
    // No to the question about the name stops the step before anything is written.
    MessageBox::setNextAnswer(QMessageBox::No);
    EXPECT_TRUE(saveGsdmlFile(m_ctx, nullptr, m_name).isEmpty());
    EXPECT_TRUE(MessageBox::lastText().startsWith(
        QStringLiteral("The name of station \"Station-\u00DC\" is not a valid PROFINET name")))
        << MessageBox::lastText().toStdString();
    EXPECT_FALSE(fs::exists(target));
    FileDialog::setNextFileName(path(target));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // Yes writes the name unchanged, with the letter as a numeric character reference in the XML.
    EXPECT_EQ(saveGsdmlFile(m_ctx, nullptr, m_name), path(target));
    EXPECT_NE(common::readWholeFile(target)->find("DNS_CompatibleName=\"Station-&#220;\""),
              std::string::npos);
}

}  // namespace
}  // namespace quillon::gui
