/*
 * Runs the SNMP MIB step through one scenario in a fixed folder under the system temp directory,
 * emptied at the start and removed at the end. The scenario covers cancel, a first write without a
 * trap table, the overwrite question, and a trap table its check refuses. Dialog names and box
 * answers are queued on the seams before each SNMP_MIB call, which returns the written path or an
 * empty string.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "gui/generators/snmp_mib_job.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

TEST(SnmpMibStep, SaveDialogQuestionAndRefusal) {
    const fs::path dir = fs::temp_directory_path() / "quillon_snmp_mib_step";
    fs::remove_all(dir);
    fs::create_directories(dir);
    AppContext ctx;
    ctx.state.Dir_Project = dir;
    MessageBox::clearShown();
    // The chosen name has no extension; the step appends ".mib" to it.
    const QString base = QString::fromStdString((dir / "plant").string());

    // Cancelled: nothing written, no question.
    FileDialog::setNextFileName(QString());
    EXPECT_TRUE(SNMP_MIB(ctx, nullptr).isEmpty());
    EXPECT_EQ(FileDialog::lastDirectory(), QString::fromStdString(dir.string()));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    // Without SNMP_Trap.xml: the fixed parts, under the name given plus ".mib".
    FileDialog::setNextFileName(base);
    EXPECT_EQ(SNMP_MIB(ctx, nullptr), base + QStringLiteral(".mib"));
    const fs::path target = dir / "plant.mib";
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{ctx.text(1633).replace(
                  QStringLiteral("%1"), QDir::toNativeSeparators(base + QStringLiteral(".mib")))});
    MessageBox::clearShown();

    // An existing file: question 1103 only; No keeps it, Yes replaces it.
    std::ofstream(ctx.state.filePath(project::StepFile::SNMP_Trap), std::ios::binary)
        << "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" "
           "Position=\"0\" Bit=\"0\" NumBits=\"16\" IP_Address=\"127.0.0.1\" "
           "Conversion=\"None\" Description=\"speed\"/></SNMP_Trap_Read></SNMP_Trap>";
    // The trap table is written first, so the Yes run below has a readable row to turn into a
    // notification.
    std::ofstream(target, std::ios::binary) << "old";
    FileDialog::setNextFileName(base + QStringLiteral(".mib"));
    MessageBox::setNextAnswer(QMessageBox::No);
    EXPECT_TRUE(SNMP_MIB(ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{ctx.text(1103)});
    EXPECT_EQ(*common::readWholeFile(target), "old");
    FileDialog::setNextFileName(base + QStringLiteral(".mib"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    EXPECT_FALSE(SNMP_MIB(ctx, nullptr).isEmpty());
    // The enabled read row's description becomes the object named in the first trap notification.
    EXPECT_NE(common::readWholeFile(target)->find("trapval1 NOTIFICATION-TYPE OBJECTS { speed }"),
              std::string::npos);

    // A table its check refuses (a description the MIB cannot carry): the check's message in an
    // error box before any dialog (the queued cancel is left for the next run), nothing written.
    MessageBox::clearShown();
    // Row 1 is disabled and row 2 enabled, so the refusal names row 2 of the write table.
    const auto writeDescription = [&](const char* description) {
        std::ofstream(ctx.state.filePath(project::StepFile::SNMP_Trap), std::ios::binary)
            << "<SNMP_Trap><SNMP_Trap_Write><row Enable=\"N\" Community_Name=\"public\"/>"
               "<row Enable=\"Y\" "
               "Community_Name=\"public\" Type=\"Int\" Position=\"0\" Bit=\"0\" "
               "NumBits=\"16\" Conversion=\"None\" Description=\""
            << description << "\"/></SNMP_Trap_Write></SNMP_Trap>";
    };
    writeDescription("traps");
    FileDialog::setNextFileName(QString());
    EXPECT_TRUE(SNMP_MIB(ctx, nullptr).isEmpty());
    // The message is the file, row and table prefix, then text 2462, then the refused description.
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{QStringLiteral("SNMP_Trap.xml: Error row 2!! [SNMP Write] ") +
                          ctx.text(2462) + QStringLiteral("traps")});
    // A description the check accepts lets the step reach its dialog, which takes the cancel
    // queued earlier. The step returns empty and adds no message.
    writeDescription("level");
    EXPECT_TRUE(SNMP_MIB(ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    MessageBox::clearShown();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillon::gui
