/*
 * Sets up the two-page rule window for MQTT_Set_Topic.xml, with publish as table 0 and subscribe
 * as table 1, and routes double clicks on Template cells into the topic template editor.
 * prepareTables resets Working_Mode and the current page on every opening. The editor receives
 * that mode and the page's topic kind, and the accepted text is written straight into the table.
 */
#include "gui/tables/UMQTT_Set_Topic.h"

#include "core/tables/mqtt_topics.h"
#include "gui/tables/UTopicTemplate.h"
#include "gui/widgets/rule_grid_model.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup mqttSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFMQTT_Set_Topic");
    s.clientSize = {1100, 337};
    s.captionText = texts::MqttTopicsSetMqttTopics;
    s.descText = texts::MqttTopicsSetMqttTopics2;
    s.buttons = {texts::MqttTopicsOk,
                 texts::MqttTopicsCancel,
                 texts::MqttTopicsDeleteRow,
                 texts::MqttTopicsInsertRow,
                 texts::MqttTopicsCopyRow,
                 texts::MqttTopicsPasteRow,
                 texts::MqttTopicsConfirmAndSaveMqttSet,
                 texts::MqttTopicsExitWithoutSaveMqttSet,
                 texts::MqttTopicsDeleteSelectedRowInTable,
                 texts::MqttTopicsInsertRowInTable,
                 texts::MqttTopicsCopyAllFieldsOfSelected,
                 texts::MqttTopicsPasteCopiedFieldsInSelected};
    s.file = &registry::projectFileEntry(project::StepFile::MQTT_Set_Topic);
    s.tables = {{texts::MqttTopicsAreYouSureToDelete, texts::MqttPublish,
                 QStringLiteral("TS_MQTT_Publish")},
                {texts::MqttTopicsAreYouSureToDelete, texts::MqttSubscribe,
                 QStringLiteral("TS_MQTT_Subscribe")}};
    return s;
}

}  // namespace

TFMQTT_Set_Topic::TFMQTT_Set_Topic(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, mqttSetup(), {}, parent) {}

void TFMQTT_Set_Topic::prepareTables() {
    Working_Mode = WorkingMode::Opened;
    setCurrentTable(0);
}

void TFMQTT_Set_Topic::ACG_MQTT_DblClickCell(int tableIndex, int gridRow, int gridColumn) {
    // The Template column differs per page and is picked before the range check; any index other
    // than 0 is read as subscribe here, and tableCount then rejects indices outside the window.
    const int templateColumn = tableIndex == 0 ? tables::pub::Template : tables::sub::Template;
    if (gridRow < 1 || gridColumn != templateColumn || tableIndex < 0 || tableIndex >= tableCount())
        return;
    TFTopicTemplate editor(m_ctx, this);
    editor.TopicTemplate = true;
    editor.Working_Mode = Working_Mode;
    // The page index decides whether the editor works on a publish or a subscribe template.
    editor.Pub_Sub = tableIndex == 0 ? tables::TopicTable::Publish : tables::TopicTable::Subscribe;
    editor.setTemplateText(qs(table(tableIndex).cell(gridRow, gridColumn)));
    if (editor.exec() != QDialog::Accepted)
        return;
    // The cell is set on the table directly, not through the model, so refresh is needed for the
    // grid to show the new text instead of the old one.
    table(tableIndex).setCell(gridRow, gridColumn, ss(editor.templateText()));
    model(tableIndex)->refresh();
}

}  // namespace quillon::gui
