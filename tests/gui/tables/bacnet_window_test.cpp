#include <gtest/gtest.h>

#include "table_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/tables/bacnet_tables.h"
#include "gui/tables/UBACnetSlaveSetAccess.h"
#include "gui/tables/UBACnet_Eng_Unit.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;
using namespace tables::bacnet_col;

using BacnetFixture = TableWindowFixture;

TEST_F(BacnetFixture, ShowingFollowsTheLimitAndTheFile) {
    TFBACnetSlaveSetAccess w(ctx);
    w.FormShow();
    EXPECT_EQ(w.model(0)->rowCount(), 2000);
    EXPECT_TRUE(w.grid(1)->isColumnHidden(Swap));
    EXPECT_EQ(w.model(0)->itemsAt(1, Position).size(), 1550);

    write(ctx.state.filePath(project::StepFile::ParGen),
          "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>");
    write(ctx.state.filePath(project::StepFile::BACnet_Slave_SetAccess),
          "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
          "Position=\"0\" Bit=\"0\" Length=\"2\" Mnemonic=\"t\"/></BACnet_in_Read>"
          "<BACnet_in_Write/></BACnet_to_Modbus>");
    w.FormShow();
    EXPECT_TRUE(w.Desc_Lenght());
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(w.model(t)->rowCount(), 1000);
        EXPECT_TRUE(w.grid(t)->isColumnHidden(Swap));
    }
    EXPECT_EQ(w.table(0).cell(1, Swap), "N");  // missing Swap reads "N"
    EXPECT_EQ(w.table(0).cell(1, Mnemonic), "t");

    // Choosing a type in the write table sets Length; in the read table it does not.
    RuleGridModel* m = w.model(1);
    m->setData(m->cellIndex(1, DataType), QStringLiteral("Large Analog Value"), Qt::EditRole);
    EXPECT_EQ(w.table(1).cell(1, Length), "8");
    w.model(0)->setData(w.model(0)->cellIndex(1, DataType), QStringLiteral("Large Analog Value"),
                        Qt::EditRole);
    EXPECT_EQ(w.table(0).cell(1, Length), "2");
}

// A ParGen.xml that is not well-formed leaves the row limit unknown: the window does not open
// with a guess, it names the file and the parser's message and closes.
TEST_F(BacnetFixture, MalformedParGenStopsTheWindow) {
    write(ctx.state.filePath(project::StepFile::ParGen),
          "<ParGen><BACnet_Desc_Chars_Limit>1</ParGen>");
    TFBACnetSlaveSetAccess w(ctx);
    w.show();  // showing loads the tables
    QApplication::processEvents();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().startsWith(
        qs(ctx.state.filePath(project::StepFile::ParGen).string())))
        << ss(MessageBox::lastText());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(fs::exists(ctx.state.filePath(project::StepFile::BACnet_Slave_SetAccess)));
}

TEST_F(BacnetFixture, UnitPicker) {
    TFBACnet_Eng_Unit picker(ctx, nullptr);
    auto* type = picker.findChild<QComboBox*>(QStringLiteral("CB_Select_Type"));
    auto* unit = picker.findChild<QComboBox*>(QStringLiteral("CB_Select_Unit"));
    ASSERT_TRUE(type && unit);
    EXPECT_EQ(type->count(), 23);
    EXPECT_EQ(type->currentText(), QStringLiteral("Acceleration"));
    picker.FormShow();
    EXPECT_EQ(unit->currentText(), QStringLiteral("meters-per-second-per-second"));

    type->setCurrentIndex(22);  // Other
    picker.CB_Select_TypeSelect();
    unit->setCurrentIndex(unit->findText(QStringLiteral("per-mille")));
    picker.Btn_Select_Eng_UnitClick();
    EXPECT_EQ(picker.unitText(), QStringLiteral("207"));
    EXPECT_EQ(picker.label5Text(), QStringLiteral("-> per-mille"));
    // Typing leaves Label5 as it was.
    picker.findChild<QLineEdit*>(QStringLiteral("E_Selected_EU"))->setText(QStringLiteral("300"));
    EXPECT_EQ(picker.label5Text(), QStringLiteral("-> per-mille"));
    picker.setUnit(QStringLiteral("abc"));
    EXPECT_EQ(picker.label5Text(), QStringLiteral("-> unknown"));

    // A double click on a unit cell opens a picker of its own on the cell's text, with the
    // category chosen last in this run; OK writes its number back.
    TFBACnetSlaveSetAccess w(ctx);
    w.FormShow();
    w.table(0).setCell(3, EngUnit, "62");
    QString shownUnit, shownType;
    QTimer::singleShot(0, &w, [&] {
        auto* opened = w.findChild<TFBACnet_Eng_Unit*>();
        ASSERT_NE(opened, nullptr);
        shownUnit = opened->unitText();
        shownType = opened->findChild<QComboBox*>(QStringLiteral("CB_Select_Type"))->currentText();
        opened->findChild<QLineEdit*>(QStringLiteral("E_Selected_EU"))
            ->setText(QStringLiteral("300"));
        opened->accept();
    });
    emit w.grid(0)->cellDoubleClicked(3, EngUnit);
    EXPECT_EQ(shownUnit, QStringLiteral("62"));
    EXPECT_EQ(shownType, QStringLiteral("Other"));
    EXPECT_EQ(w.table(0).cell(3, EngUnit), "300");
    EXPECT_EQ(w.findChild<TFBACnet_Eng_Unit*>(), nullptr);
}

}  // namespace
}  // namespace quillon::gui
