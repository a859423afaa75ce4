#include <gtest/gtest.h>

#include <QMessageBox>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "gui/generators/canopen_eds_job.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

struct EdsStepTest : ::testing::Test {
    fs::path dir;
    AppContext ctx;

    void SetUp() override {
        dir = fs::temp_directory_path() / "quillon_canopen_eds_step";
        fs::remove_all(dir);
        fs::create_directories(dir);
        ctx.state.Dir_Project = dir;
        MessageBox::clearShown();
    }
    void TearDown() override {
        MessageBox::clearShown();
        fs::remove_all(dir);
    }
    QString path(const fs::path& p) const { return QString::fromStdString(p.string()); }
};

TEST_F(EdsStepTest, SaveDialogOverwriteQuestionAndRefusals) {
    // Cancelled dialog: nothing written, nothing asked; the dialog opens in the project.
    FileDialog::setNextFileName(QString());
    EXPECT_TRUE(Build_EDS_File(ctx, nullptr).isEmpty());
    EXPECT_EQ(FileDialog::lastDirectory(), path(dir));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    // A name without extension gets ".eds".
    FileDialog::setNextFileName(path(dir / "gateway"));
    EXPECT_EQ(Build_EDS_File(ctx, nullptr), path(dir / "gateway.eds"));
    const auto eds = common::readWholeFile(dir / "gateway.eds");
    ASSERT_TRUE(eds.ok());
    EXPECT_NE(eds->find("[ManufacturerObjects]\r\nSupportedObjects=0\r\n"), std::string::npos);

    // Existing file, No: left as it was.
    std::ofstream(dir / "gateway.eds") << "old";
    FileDialog::setNextFileName(path(dir / "gateway.eds"));
    MessageBox::setNextAnswer(QMessageBox::No);
    EXPECT_TRUE(Build_EDS_File(ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1103));
    EXPECT_EQ(*common::readWholeFile(dir / "gateway.eds"), "old");

    // A project file that is not well-formed: the parser's message before any dialog, nothing
    // written.
    std::ofstream(ctx.state.filePath(project::StepFile::SDO_Server_CANopen))
        << "<SDO_Server_CANopen>\n<SDO_Read>";
    EXPECT_TRUE(Build_EDS_File(ctx, nullptr).isEmpty());
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("SDO_Server_CANopen.xml, line ")));
    EXPECT_EQ(*common::readWholeFile(dir / "gateway.eds"), "old");

    // A table its check refuses (a COB-ID above 0x7FF): the check's message before any dialog
    // (the queued cancel is left for the next run), nothing written.
    MessageBox::clearShown();
    fs::remove(ctx.state.filePath(project::StepFile::SDO_Server_CANopen));
    const auto writeCobId = [&](const char* cobId) {
        std::ofstream(ctx.state.filePath(project::StepFile::PDO_CANopen))
            << "<PDO_CANopen><Receive_PDO><row COB-ID=\"" << cobId
            << "\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
               "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
               "Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"\"/></Receive_PDO></PDO_CANopen>";
    };
    writeCobId("0x9FF");
    FileDialog::setNextFileName(QString());
    EXPECT_TRUE(Build_EDS_File(ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{QStringLiteral("PDO_CANopen.xml: Error row 1!! [Receive PDO] COB-ID "
                                         "must be between 0x000 and 0x7FF")});
    writeCobId("0x181");
    EXPECT_TRUE(Build_EDS_File(ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(*common::readWholeFile(dir / "gateway.eds"), "old");

    // Yes: replaced.
    FileDialog::setNextFileName(path(dir / "gateway.eds"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    EXPECT_EQ(Build_EDS_File(ctx, nullptr), path(dir / "gateway.eds"));
    EXPECT_TRUE(common::readWholeFile(dir / "gateway.eds")->starts_with("[FileInfo]\r\n"));
}

}  // namespace
}  // namespace quillon::gui
