/*
 * Drives BACnet_EDE_File through its save dialog and message boxes, with the file names and
 * answers queued beforehand on FileDialog and MessageBox instead of shown to a user. Each case
 * checks the returned path, the texts shown and the files on disk: a cancelled dialog, extension
 * handling, the overwrite question, a mnemonic that would break the file, and a table refused by
 * its check. All cases run in order in one temporary project folder, and later ones rely on files
 * and queued answers left by earlier ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "gui/generators/bacnet_ede_job.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

TEST(BacnetEdeStep, SaveDialogQuestionAndRefusal) {
    const fs::path dir = fs::temp_directory_path() / "quillon_bacnet_ede_step";
    fs::remove_all(dir);
    fs::create_directories(dir);
    AppContext ctx;
    ctx.state.Dir_Project = dir;
    ctx.state.Name_Project = "Plant1";
    MessageBox::clearShown();
    const QString base = QString::fromStdString((dir / "plant").string());

    // Cancelled: nothing written, no question.
    FileDialog::setNextFileName(QString());
    // An empty name from the dialog means cancelled: an empty path comes back, and the dialog had
    // been opened in the project folder.
    EXPECT_TRUE(BACnet_EDE_File(ctx, nullptr).isEmpty());
    EXPECT_EQ(FileDialog::lastDirectory(), QString::fromStdString(dir.string()));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    // ".CSV" in any case is kept; another extension gets ".csv" added.
    FileDialog::setNextFileName(base + QStringLiteral(".CSV"));
    EXPECT_EQ(BACnet_EDE_File(ctx, nullptr), base + QStringLiteral(".CSV"));
    FileDialog::setNextFileName(base + QStringLiteral(".txt"));
    // ".txt" is not ".csv", so ".csv" is appended: plant.txt becomes plant.txt.csv, the file the
    // overwrite cases below reuse.
    EXPECT_EQ(BACnet_EDE_File(ctx, nullptr), base + QStringLiteral(".txt.csv"));
    const fs::path target = dir / "plant.txt.csv";
    ASSERT_TRUE(fs::exists(target));

    // An existing file: question 1103; only Yes replaces it.
    std::ofstream(target, std::ios::binary) << "old";
    // No and Cancel both refuse the overwrite: each run returns empty and the file still holds
    // "old".
    for (const auto answer : {QMessageBox::No, QMessageBox::Cancel}) {
        FileDialog::setNextFileName(base + QStringLiteral(".txt.csv"));
        MessageBox::setNextAnswer(answer);
        EXPECT_TRUE(BACnet_EDE_File(ctx, nullptr).isEmpty());
        EXPECT_EQ(*common::readWholeFile(target), "old");
    }
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1103));
    FileDialog::setNextFileName(base + QStringLiteral(".txt.csv"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    EXPECT_FALSE(BACnet_EDE_File(ctx, nullptr).isEmpty());
    EXPECT_TRUE(common::readWholeFile(target)->starts_with("#Engineering-Data-Exchange\r\n"));

    // A text that would corrupt the file: an error box, nothing written.
    MessageBox::clearShown();
    // Writes the BACnet slave table as a one-row file, varying only Position, Length and Mnemonic.
    const auto writeRow = [&](const char* position, const char* length, const char* mnemonic) {
        std::ofstream(ctx.state.filePath(project::StepFile::BACnet_Slave_SetAccess),
                      std::ios::binary)
            << "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"1\" "
            << "Position=\"" << position << "\" Bit=\"0\" Length=\"" << length
            << "\" Swap=\"N\" Mnemonic=\"" << mnemonic
            << "\"/></BACnet_in_Read></BACnet_to_Modbus>";
    };
    // The semicolon in the mnemonic makes the export refuse with a message naming the table, row
    // and column, before anything is written to other.csv.
    writeRow("0", "2", "a;b");
    FileDialog::setNextFileName(QString::fromStdString((dir / "other.csv").string()));
    EXPECT_TRUE(BACnet_EDE_File(ctx, nullptr).isEmpty());
    EXPECT_NE(MessageBox::lastText().indexOf(QStringLiteral("BACnet_in_Read row 1, Mnemonic")), -1)
        << MessageBox::lastText().toStdString();
    EXPECT_FALSE(fs::exists(dir / "other.csv"));

    // A table its check refuses: the check's message before any dialog (the queued cancel is
    // left for the next run), nothing written.
    MessageBox::clearShown();
    // Position 1548 with Length 3 is refused by the table's check before the save dialog opens, so
    // the queued empty file name stays unused.
    writeRow("1548", "3", "m");
    FileDialog::setNextFileName(QString());
    EXPECT_TRUE(BACnet_EDE_File(ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{QStringLiteral("BACnet_Slave_SetAccess.xml: Error row 1!! [BACnet in "
                                         "Read] Too many bytes to save starting from the Position "
                                         "indicate")});
    // With a valid row, the empty name still queued from above now cancels this run: nothing is
    // returned and no new message appears, so only the earlier box is counted.
    writeRow("0", "2", "m");
    EXPECT_TRUE(BACnet_EDE_File(ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    MessageBox::clearShown();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillon::gui
