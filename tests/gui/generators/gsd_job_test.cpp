/*
 * Drives the PROFIBUS GSD step through its file-dialog and message-box seams, against a throwaway
 * project named Plant1 in a temporary folder. Each test queues the dialog's next file name and the
 * boxes' next answers, then calls PROFIBUS_GSD. It then checks the returned path, the texts the
 * boxes recorded and the bytes on disk; the returned path is empty on cancel, refusal or failure.
 * SetUp writes ParGen.xml with 64 input and 130 output bytes, the counts the out130_in64.gsd
 * fixture is named for, and each successful write must equal that fixture byte for byte.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/project/projects.h"
#include "gui/generators/gsd_job.h"
#include "gui/platform/web_links.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

// Passed as the directory of a dummy save dialog. Any real dialog the step opens replaces it in
// FileDialog::lastDirectory, so a test can show that no dialog opened.
const QString kNoDialog = QStringLiteral("<no dialog>");

class GsdJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_tmp.isValid());
        const fs::path root(m_tmp.path().toStdString());
        m_ctx.state.Dir_Projects = root / "PROJECTS";
        fs::create_directories(m_ctx.state.Dir_Projects / "Plant1");
        project::openProject(m_ctx.state, "Plant1");
        writeCounts("64", "130");
        MessageBox::clearShown();
    }
    // Overwrites ParGen.xml with the two PROFINET byte counts as raw text; tests that need a
    // refusal write their own file instead.
    void writeCounts(const std::string& in, const std::string& out) const {
        std::ofstream(m_ctx.state.filePath(project::StepFile::ParGen))
            << "<Par_Gen><PROFINET_NB_IN>" << in << "</PROFINET_NB_IN><PROFINET_NB_OUT>" << out
            << "</PROFINET_NB_OUT></Par_Gen>";
    }
    // Marks the dialog seam so that a later check can tell whether a dialog was opened.
    static void markNoDialog() {
        FileDialog::setNextFileName(QString());
        FileDialog::getSaveFileName(nullptr, {}, kNoDialog, {});
    }
    fs::path inProject(const std::string& name) const { return m_ctx.state.Dir_Project / name; }
    static QString path(const fs::path& p) { return QString::fromStdString(p.string()); }
    // Reads the expected output from the fixtures folder that the build passes in as
    // QUILLON_FIXTURES; the dereference relies on the fixture being present.
    static std::string golden() {
        return *common::readWholeFile(fs::path(QUILLON_FIXTURES) / "gsd" / "out130_in64.gsd");
    }

    QTemporaryDir m_tmp;
    AppContext m_ctx;
};

TEST_F(GsdJobTest, WritesTheChosenFileWithTheGsdRule) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The step appends ".gsd" unless the name already ends in it, in any case: "gateway" becomes
    // "gateway.gsd", "GATEWAY.GSD" is kept and "gateway.txt" becomes "gateway.txt.gsd".
    const Case cases[] = {
        {"gateway", "gateway.gsd"},
        {"GATEWAY.GSD", "GATEWAY.GSD"},
        {"gateway.txt", "gateway.txt.gsd"},
    };
    for (const Case& c : cases) {
        FileDialog::setNextFileName(path(inProject(c.chosen)));
        EXPECT_EQ(PROFIBUS_GSD(m_ctx, nullptr), path(inProject(c.written))) << c.chosen;
        EXPECT_EQ(FileDialog::lastDirectory(), path(m_ctx.state.Dir_Project));
        const auto bytes = common::readWholeFile(inProject(c.written));
        ASSERT_TRUE(bytes.ok()) << c.written;
        EXPECT_EQ(*bytes, golden());
    }
    // The extension is added before writing, so nothing lands under the name exactly as chosen.
    EXPECT_FALSE(fs::exists(inProject("gateway.txt")));
    // Each success ends with a confirmation naming the file written.
    QStringList written;
    // Builds the expected confirmations in case order: text 1633 with %1 replaced by the written
    // path in native separators.
    for (const Case& c : cases)
        written << m_ctx.text(1633).replace(QStringLiteral("%1"),
                                            QDir::toNativeSeparators(path(inProject(c.written))));
    EXPECT_EQ(MessageBox::shownTexts(), written);

    // Its Open Folder button opens the file's folder.
    QUrl opened;
    setOpenWebAddressHandler([&](const QUrl& url) {
        opened = url;
        return true;
    });
    FileDialog::setNextFileName(path(inProject("gateway")));
    // gateway.gsd exists from the loop above, so the first queued answer goes to the overwrite
    // question. The second goes to the confirmation, whose Open answer opens the folder.
    MessageBox::setNextAnswer(QMessageBox::Yes);  // the overwrite question
    MessageBox::setNextAnswer(QMessageBox::Open);
    EXPECT_FALSE(PROFIBUS_GSD(m_ctx, nullptr).isEmpty());
    // Clears the handler before opened goes out of scope, so no later test calls into a dead
    // capture.
    setOpenWebAddressHandler(nullptr);
    EXPECT_EQ(opened, QUrl::fromLocalFile(path(m_ctx.state.Dir_Project)));
}

TEST_F(GsdJobTest, OverwriteQuestionAndCancel) {
    const fs::path target = inProject("gateway.gsd");
    std::ofstream(target) << "old";

    // Cancelled dialog: nothing written, no question.
    FileDialog::setNextFileName(QString());
    EXPECT_TRUE(PROFIBUS_GSD(m_ctx, nullptr).isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    // No: the old file stays.
    FileDialog::setNextFileName(path(inProject("gateway")));
    MessageBox::setNextAnswer(QMessageBox::No);
    EXPECT_TRUE(PROFIBUS_GSD(m_ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::lastText(), m_ctx.text(1103));
    EXPECT_EQ(*common::readWholeFile(target), "old");

    // Yes: replaced whole.
    FileDialog::setNextFileName(path(target));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    EXPECT_EQ(PROFIBUS_GSD(m_ctx, nullptr), path(target));
    EXPECT_EQ(*common::readWholeFile(target), golden());
}

// Refusals come before the save dialog and write nothing.
TEST_F(GsdJobTest, RefusalsOpenNoDialog) {
    struct Case {
        const char* parGen;  // nullptr: no ParGen.xml
        QString message;
    };
    // Each case gives one refusal: no ParGen.xml, an input count of 245, an output count of -5,
    // and a file the parser rejects, whose message names the file and line. The expected text only
    // has to be contained in the box's text.
    const Case cases[] = {
        {nullptr, m_ctx.text(1104)},
        {"<Par_Gen><PROFINET_NB_IN>245</PROFINET_NB_IN></Par_Gen>", m_ctx.text(538)},
        {"<Par_Gen><PROFINET_NB_OUT>-5</PROFINET_NB_OUT></Par_Gen>", m_ctx.text(539)},
        {"<Par_Gen><PROFINET_NB_IN>", QStringLiteral("ParGen.xml, line 1")},
    };
    for (const Case& c : cases) {
        fs::remove(m_ctx.state.filePath(project::StepFile::ParGen));
        if (c.parGen)
            std::ofstream(m_ctx.state.filePath(project::StepFile::ParGen)) << c.parGen;
        MessageBox::clearShown();
        // Queues a cancel and records kNoDialog as the last directory, so the check below fails if
        // the step reached its save dialog.
        markNoDialog();
        EXPECT_TRUE(PROFIBUS_GSD(m_ctx, nullptr).isEmpty());
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_TRUE(MessageBox::lastText().contains(c.message))
            << MessageBox::lastText().toStdString();
        EXPECT_EQ(FileDialog::lastDirectory(), kNoDialog);
    }
    fs::remove(m_ctx.state.filePath(project::StepFile::ParGen));
    // With ParGen.xml removed, any entry left in the project folder was written by a refused run.
    for (const auto& e : fs::directory_iterator(m_ctx.state.Dir_Project))
        ADD_FAILURE() << "written: " << e.path();
}

TEST_F(GsdJobTest, WriteFailureIsReported) {
    // A folder already holds the target name, so the step sees an existing file, asks (answered
    // Yes) and then fails to write.
    const fs::path folder = inProject("taken.gsd");
    fs::create_directories(folder);
    FileDialog::setNextFileName(path(folder));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    EXPECT_TRUE(PROFIBUS_GSD(m_ctx, nullptr).isEmpty());
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("taken.gsd")))
        << MessageBox::lastText().toStdString();
    EXPECT_TRUE(fs::is_directory(folder));
    // The failed write leaves no temporary sibling named after the target.
    EXPECT_FALSE(fs::exists(inProject("taken.gsd.tmp")));
}

}  // namespace
}  // namespace quillon::gui
