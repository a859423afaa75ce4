/*
 * Drives the KNX access and MQTT topic windows end to end. Each test writes a step file into the
 * fixture's temporary project folder, builds the window over the shared context and calls FormShow
 * to load it. It then edits cells through the model or the table, calls the window's button
 * handlers directly, and reads back either the saved XML or the last message box text. FormShow
 * must run before the model or table is read, and MessageBox::setNextAnswer must come before any
 * button that asks a question. The template test reaches the modal TFTopicTemplate editor through
 * checks queued on a zero-delay timer before the double click that opens it.
 */
#include <gtest/gtest.h>

#include "table_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/common/xml_file.h"
#include "core/tables/knx_access.h"
#include "core/tables/mqtt_topics.h"
#include "gui/tables/UKNXAccess.h"
#include "gui/tables/UMQTT_Set_Topic.h"
#include "gui/tables/UTopicTemplate.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;
namespace knx = tables::knx;
namespace pub = tables::pub;
namespace sub = tables::sub;

using KnxMqttFixture = TableWindowFixture;

// Position 1559 with Length 2 and Bit_Mode 7 is what the first OK press refuses; once Bit_Mode is
// No and Length is 1, the same row passes. The lower-case priority "normal" shows whether loading
// normalises the value.
TEST_F(KnxMqttFixture, KnxWindowLoadsChecksAndSaves) {
    write(ctx.state.filePath(project::StepFile::KNX_SetAccess),
          "<BACnet_to_KNX><KNX_in_Write><row Enable=\"Y\" Source_Address=\"1.1.20\" "
          "Destination_Address=\"1/2/3\" APCI=\"Write\" Priority=\"normal\" Format=\"None\" "
          "Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" On_Timer=\"N\" "
          "Poll_Time=\"\" Position=\"1559\" Bit_Mode=\"7\" Length=\"2\" Mnemonic=\"Lamp\"/>"
          "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->");
    // Construction alone sets the object name, title, description band and button tooltips from
    // the context texts; the grid gets its rows and lists only in FormShow.
    TFKNXAccess w(ctx);
    EXPECT_EQ(w.objectName(), QStringLiteral("TFKNXAccess"));
    EXPECT_EQ(w.windowTitle(), ctx.text(1700));
    EXPECT_EQ(w.titleBand()->descLabel()->text(), ctx.text(1701));
    EXPECT_EQ(w.button(QStringLiteral("Btn_PasteRow"))->toolTip(), ctx.text(1713));
    w.FormShow();
    RuleGridModel* m = w.model();
    EXPECT_EQ(w.grid()->objectName(), QStringLiteral("ACG_KNX_in_Write"));
    // The grid always offers 1024 rows, however few the file holds.
    EXPECT_EQ(m->columnCount(), 17);
    EXPECT_EQ(m->rowCount(), 1024);
    EXPECT_EQ(m->headerData(16, Qt::Horizontal, Qt::DisplayRole).toString(), ctx.text(1730));
    EXPECT_EQ(m->headerData(9, Qt::Horizontal, Qt::ToolTipRole).toString(), ctx.text(1740));
    // The Position list has exactly Max_Num_Byte entries, and the last is "1559".
    EXPECT_EQ(w.Max_Num_Byte, 1560);
    EXPECT_EQ(m->itemsAt(1, knx::Position).size(), 1560);
    EXPECT_EQ(m->itemsAt(1, knx::Position).back(), QStringLiteral("1559"));
    EXPECT_EQ(m->itemsAt(1, knx::BitMode).first(), QStringLiteral("No"));
    EXPECT_EQ(m->editorAt(1, knx::APCI), common::EditorKind::Combo);
    EXPECT_EQ(m->editorAt(1, knx::Priority), common::EditorKind::DropDown);
    // The file's "normal" is loaded as "Normal", and the save below writes it back that way.
    EXPECT_EQ(w.table().cell(1, knx::Priority), "Normal");

    // The refusal message is text 1748, the row number "1", text 1759 and the byte limit "1560"
    // joined together. The dialog result stays unaccepted, so the window stays open for
    // correction.
    w.Btn_OKClick();
    EXPECT_EQ(MessageBox::lastText(),
              ctx.text(1748) + QStringLiteral("1") + ctx.text(1759) + QStringLiteral("1560"));
    EXPECT_NE(w.result(), QDialog::Accepted);

    // Editing through setData with EditRole takes the same path a grid editor would.
    m->setData(m->cellIndex(1, knx::BitMode), QStringLiteral("No"), Qt::EditRole);
    m->setData(m->cellIndex(1, knx::Length), QStringLiteral("1"), Qt::EditRole);
    // Insert Row above: the new row has Enable "Y" and an empty Source Add, so it ends the
    // written rows; delete it again.
    w.grid()->setCurrentCell(1, 2);
    w.Btn_InsRowClick();
    EXPECT_EQ(w.table().cell(1, knx::Enable), "Y");
    // The loaded row has moved down to row 2, so the later delete of row 1 brings it back to row
    // 1.
    EXPECT_EQ(w.table().cell(2, knx::SourceAdd), "1.1.20");
    // Delete Row asks first. The queued Yes answers that question, whose text is 1760 followed by
    // the row number.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.Btn_DelRowClick();
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1760) + QStringLiteral("1"));
    // With the row corrected and the inserted row gone, OK saves and accepts the dialog.
    w.Btn_OKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(ctx.state.filePath(project::StepFile::KNX_SetAccess), doc));
    const pugi::xml_node row = common::documentRoot(doc).child("KNX_in_Write").child("row");
    EXPECT_STREQ(row.attribute("Priority").value(), "Normal");
    EXPECT_STREQ(row.attribute("Bit_Mode").value(), "No");
    // Only the one filled row is written; the empty grid rows leave no elements.
    EXPECT_FALSE(row.next_sibling());
}

TEST_F(KnxMqttFixture, KnxWindowRefusesARowLackingARequiredAttribute) {
    // The row carries only Source_Address, so the load fails before any table is offered.
    write(ctx.state.filePath(project::StepFile::KNX_SetAccess),
          "<BACnet_to_KNX><KNX_in_Write><row Source_Address=\"1.1.1\"/></KNX_in_Write>"
          "</BACnet_to_KNX>");
    // The file's bytes are kept to prove that the failed load writes nothing back.
    const std::string before =
        common::readWholeFile(ctx.state.filePath(project::StepFile::KNX_SetAccess)).value();
    TFKNXAccess w(ctx);
    int rejected = 0;
    // Counting rejected signals shows that the window rejects itself rather than staying open.
    QObject::connect(&w, &QDialog::rejected, [&rejected] { ++rejected; });
    w.FormShow();
    // Events are processed first, so any queued message or close has run before the checks.
    QApplication::processEvents();
    // The message names the section and the 1-based row of the offending element.
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("KNX_in_Write row 1")));
    EXPECT_EQ(rejected, 1);  // the window closes instead of offering an empty table
    EXPECT_EQ(common::readWholeFile(ctx.state.filePath(project::StepFile::KNX_SetAccess)).value(),
              before);
}

TEST_F(KnxMqttFixture, MqttWindowPagesHiddenColumnsAndRowOperations) {
    write(ctx.state.filePath(project::StepFile::MQTT_Set_Topic),
          "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a/b\" Retained=\"N\" QoS=\"1\" "
          "DataType=\"Int\" Dimension=\"2\" Position=\"0\" IPAddress=\"10.0.0.9\" "
          "InputTemplate=\"in\" Template=\"$VALUE$\" OnChange=\"Y\" Mnemonic=\"x\"/>"
          "</MQTT_Publish><MQTT_Subscribe><row Topic=\"c/d\" Retained=\"N\" QoS=\"0\" "
          "DataType=\"Float\" Dimension=\"4\" Position=\"1439\" IPAddress=\"\" Port=\"502\" "
          "EthType=\"UDP\" InputTemplate=\"\" Template=\"$VALUE$\" Mnemonic=\"y\"/>"
          "</MQTT_Subscribe></MQTT_Set_Topic>");
    // The tab captions come from texts 1833 and 1834, one page for publish and one for subscribe.
    TFMQTT_Set_Topic w(ctx);
    auto* tabs = w.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), ctx.text(1833));
    EXPECT_EQ(tabs->tabText(1), ctx.text(1834));
    // Page 1 and an empty Working_Mode are set beforehand to show that FormShow resets both.
    w.setCurrentTable(1);
    w.Working_Mode = WorkingMode::None;
    w.FormShow();
    EXPECT_EQ(w.currentTable(), 0);  // opening selects the publish page
    EXPECT_EQ(w.Working_Mode, WorkingMode::Opened);
    EXPECT_EQ(w.grid(0)->objectName(), QStringLiteral("ACG_Pub"));
    EXPECT_EQ(w.model(0)->columnCount(), 12);
    EXPECT_EQ(w.model(1)->columnCount(), 13);
    // These columns are hidden, not dropped; the publish IPAddress still reaches the saved file at
    // the end.
    for (int c : {pub::IPAddress, pub::InputTemplate, pub::OnChange})
        EXPECT_TRUE(w.grid(0)->isColumnHidden(c)) << c;
    for (int c : {sub::Retained, sub::IPAddress, sub::Port, sub::EthType, sub::InputTemplate})
        EXPECT_TRUE(w.grid(1)->isColumnHidden(c)) << c;
    EXPECT_FALSE(w.grid(0)->isColumnHidden(pub::Retained));
    EXPECT_EQ(w.model(0)->editorAt(1, pub::Template), common::EditorKind::Combo);
    // A column hidden in the view, such as Port, still holds its loaded value in the table.
    EXPECT_EQ(w.table(1).cell(1, sub::Port), "502");

    // Insert Row while the subscribe page is shown: the subscribe table, no enable flag.
    w.setCurrentTable(1);
    w.grid(1)->setCurrentCell(1, 1);
    // Insert Row acts only on the page being shown: the subscribe row moves down and the publish
    // row stays put.
    w.Btn_InsRowClick();
    EXPECT_EQ(w.table(1).cell(1, sub::Topic), "");
    EXPECT_EQ(w.table(1).cell(2, sub::Topic), "c/d");
    EXPECT_EQ(w.table(0).cell(1, pub::Topic), "a/b");
    // Every column from 1 on is empty in an inserted subscribe row, unlike KNX, where Enable
    // starts as "Y".
    for (int c = 1; c < w.table(1).columnCount(); ++c)
        EXPECT_EQ(w.table(1).cell(1, c), "") << c;
    w.table(1).setCell(1, sub::Topic, "e/f");
    w.Btn_OKClick();  // a new row has no QoS yet
    // The refusal is text 1851, the row number and text 1110.
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1851) + QStringLiteral("1") + ctx.text(1110));
    w.table(1).setCell(1, sub::QoS, "0");
    w.table(1).setCell(1, sub::DataType, "Int");
    w.table(1).setCell(1, sub::Dimension, "3");
    // Int with Dimension 3 is refused with text 1858; changing Dimension to 4 and Position to 7
    // lets the save go through.
    w.Btn_OKClick();  // publish passes; the subscribe row 1 fails
    EXPECT_EQ(MessageBox::lastText(), ctx.text(1851) + QStringLiteral("1") + ctx.text(1858));
    w.table(1).setCell(1, sub::Dimension, "4");
    w.table(1).setCell(1, sub::Position, "7");
    w.Btn_OKClick();
    // ASSERT stops the test here, since the XML checks below only make sense after a save.
    ASSERT_EQ(w.result(), QDialog::Accepted);
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(ctx.state.filePath(project::StepFile::MQTT_Set_Topic), doc));
    const pugi::xml_node root = common::documentRoot(doc);
    EXPECT_STREQ(root.child("MQTT_Publish").child("row").attribute("IPAddress").value(),
                 "10.0.0.9");
    // The last subscribe row is the loaded c/d row, now second, and its hidden EthType is saved
    // unchanged.
    EXPECT_STREQ(root.child("MQTT_Subscribe").last_child().attribute("EthType").value(), "UDP");
}

TEST_F(KnxMqttFixture, TemplateWindowFromATemplateCell) {
    // No file is written, so the window opens a new, empty project.
    TFMQTT_Set_Topic w(ctx);
    w.FormShow();
    w.table(0).setCell(2, pub::Template, "$VALUE$");
    // The editor the topic window makes for this double click.
    const auto whenOpen = [&w](std::function<void(TFTopicTemplate&)> step) {
        // The timer fires once the blocking double click has opened its dialog and runs the event
        // loop. The queued step finds the editor as a child of w and must close it, or the double
        // click never returns. ASSERT_NE leaves only the lambda.
        QTimer::singleShot(0, &w, [&w, step] {
            auto* t = w.findChild<TFTopicTemplate*>();
            ASSERT_NE(t, nullptr);
            step(*t);
        });
    };

    // OK: the cell takes the edited text; the publish keywords are listed, descriptions
    // read-only.
    whenOpen([&](TFTopicTemplate& t) {
        // A double click on table 0 opens the editor in publish mode.
        EXPECT_EQ(t.Pub_Sub, tables::TopicTable::Publish);
        EXPECT_EQ(t.windowTitle(), ctx.text(1901));
        EXPECT_EQ(t.titleBand()->descLabel()->text(), ctx.text(1903));
        EXPECT_EQ(t.editor()->toPlainText(), QStringLiteral("$VALUE$"));
        QTableWidget* k = t.keywords();
        // Publish offers three keywords, with $TIME$ third. The keyword column can be edited but
        // the description column cannot.
        EXPECT_EQ(k->rowCount(), 3);
        EXPECT_EQ(k->item(2, 0)->text(), QStringLiteral("$TIME$"));
        EXPECT_EQ(k->item(1, 1)->text(), ctx.text(1921));
        EXPECT_FALSE(k->item(0, 1)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(k->item(0, 0)->flags() & Qt::ItemIsEditable);
        t.editor()->setPlainText(QStringLiteral("$VALUE$ at $TIME$"));
        t.findChild<QAbstractButton*>(QStringLiteral("Btn_OK"))->click();
    });
    // The arguments are table, row and column; the OK in the queued step writes the edited text
    // into that cell.
    w.ACG_MQTT_DblClickCell(0, 2, pub::Template);
    EXPECT_EQ(w.table(0).cell(2, pub::Template), "$VALUE$ at $TIME$");

    // Cancel leaves the cell; the subscribe template lists only $VALUE$.
    w.table(1).setCell(1, sub::Template, "old");
    whenOpen([&](TFTopicTemplate& t) {
        // Table 1 opens the editor in subscribe mode, with a single keyword.
        EXPECT_EQ(t.Pub_Sub, tables::TopicTable::Subscribe);
        EXPECT_EQ(t.keywords()->rowCount(), 1);
        EXPECT_EQ(t.keywords()->item(0, 0)->text(), QStringLiteral("$VALUE$"));
        t.editor()->setPlainText(QStringLiteral("new"));
        t.findChild<QAbstractButton*>(QStringLiteral("Btn_Cancel"))->click();
    });
    w.ACG_MQTT_DblClickCell(1, 1, sub::Template);
    EXPECT_EQ(w.table(1).cell(1, sub::Template), "old");

    // Other cells open nothing (a double click that opened a window would wait for it here).
    w.ACG_MQTT_DblClickCell(0, 2, pub::Mnemonic);
    // No TFTopicTemplate child remains either, so the earlier editors did not stay attached to w.
    EXPECT_EQ(w.findChild<TFTopicTemplate*>(), nullptr);

    // Made for a template, a language switch gives the window its own captions back.
    TFTopicTemplate t(ctx);
    EXPECT_EQ(t.windowTitle(), ctx.text(1900));
    t.TopicTemplate = true;
    t.FormShow();
    EXPECT_EQ(t.windowTitle(), ctx.text(1901));
    t.Set_Lang();
    EXPECT_EQ(t.windowTitle(), ctx.text(1900));
    EXPECT_EQ(t.titleBand()->descLabel()->text(), ctx.text(1902));
    // Without a template column there is no keyword: one empty row.
    t.TopicTemplate = false;
    t.FormShow();
    // The keyword table still keeps one row, with an empty keyword cell.
    EXPECT_EQ(t.keywords()->rowCount(), 1);
    EXPECT_EQ(t.keywords()->item(0, 0)->text(), QString());
}

}  // namespace
}  // namespace quillon::gui
