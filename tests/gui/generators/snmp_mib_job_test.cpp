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
    ctx.state.files.File_SNMP_Trap = dir / "SNMP_Trap.xml";
    MessageBox::clearShown();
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
    std::ofstream(ctx.state.files.File_SNMP_Trap, std::ios::binary)
        << "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Type=\"Int\" Description=\"speed\"/>"
           "</SNMP_Trap_Read></SNMP_Trap>";
    std::ofstream(target, std::ios::binary) << "old";
    FileDialog::setNextFileName(base + QStringLiteral(".mib"));
    MessageBox::setNextAnswer(QMessageBox::No);
    EXPECT_TRUE(SNMP_MIB(ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{ctx.text(1103)});
    EXPECT_EQ(*readWholeFile(target), "old");
    FileDialog::setNextFileName(base + QStringLiteral(".mib"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    EXPECT_FALSE(SNMP_MIB(ctx, nullptr).isEmpty());
    EXPECT_NE(readWholeFile(target)->find("trapval1 NOTIFICATION-TYPE OBJECTS { speed }"),
              std::string::npos);

    // A description the MIB cannot carry: an error box naming the table and row.
    MessageBox::clearShown();
    std::ofstream(ctx.state.files.File_SNMP_Trap, std::ios::binary)
        << "<SNMP_Trap><SNMP_Trap_Write><row Enable=\"N\"/><row Enable=\"Y\" "
           "Description=\"traps\"/></SNMP_Trap_Write></SNMP_Trap>";
    FileDialog::setNextFileName(QString::fromStdString((dir / "other.mib").string()));
    EXPECT_TRUE(SNMP_MIB(ctx, nullptr).isEmpty());
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Error row 2!! [SNMP Write] ") +
                                          ctx.text(2462) + QStringLiteral("traps"));
    EXPECT_FALSE(fs::exists(dir / "other.mib"));
    MessageBox::clearShown();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillon::gui
