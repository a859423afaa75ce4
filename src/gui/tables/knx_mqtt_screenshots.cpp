/*
 * Writes example rows for the screenshot mode and opens the topic template editor on a sample.
 * Each writer builds RuleTables from the core schemas, sets rows starting at row 1, and saves them
 * to the active project's file for that step. The save result is discarded, so a failed write
 * leaves the window showing whatever the file held before.
 */
#include "gui/tables/knx_mqtt_screenshots.h"

#include "core/tables/knx_access.h"
#include "core/tables/mqtt_topics.h"
#include "gui/tables/UTopicTemplate.h"

namespace quillon::gui {

void writeSampleKnxAccess(const AppContext& ctx) {
    using namespace tables;
    common::RuleTable t(knxAccessSchema());
    // Cells follow the order of knxAccessSchema, one string per column, and the last cell is the
    // free description.
    t.setRowCells(1, {"Y", "1.1.20", "1/2/3", "Write", "Normal", "None", "N", "N", "Y", "Y", "N",
                      "", "0", "No", "2", "Hall lights"});
    t.setRowCells(2, {"Y", "1.1.20", "2/1/10", "Write", "Low", "Float16 to Int * 10", "N", "Y", "N",
                      "N", "Y", "5000", "2", "No", "2", "Outside temperature"});
    t.setRowCells(3, {"Y", "1.1.21", "3/0/1", "Read", "Urgent", "None", "N", "N", "Y", "Y", "N", "",
                      "4", "3", "1", "Alarm contact"});
    // Disabled row ("N" in the first cell), so a switched-off telegram appears in the screenshot
    // too.
    t.setRowCells(4, {"N", "1.1.22", "1.1.30", "128", "System", "Swap16", "Y", "N", "N", "Y", "N",
                      "", "10", "No", "20", "Display text (spare)"});
    (void)common::saveRuleFile(ctx.state.filePath(project::StepFile::KNX_SetAccess),
                               knxAccessFile(), {&t});
}

void writeSampleMqttTopics(const AppContext& ctx) {
    using namespace tables;
    common::RuleTable p(mqttPublishSchema());
    // The ninth cell is the payload template. It mixes literal JSON with the $VALUE$ and $TIME$
    // placeholders, while the counter row below uses a bare $VALUE$.
    p.setRowCells(1, {"plant/hall2/temperature", "N", "1", "Float", "4", "0", "", "",
                      "{\"value\": $VALUE$, \"time\": \"$TIME$\"}", "N", "Hall temperature"});
    p.setRowCells(2, {"plant/hall2/counter", "Y", "0", "Int", "4", "4", "", "", "$VALUE$", "N",
                      "Piece counter"});
    p.setRowCells(3, {"plant/hall2/state", "Y", "2", "String", "16", "8", "", "", "$DESC$: $VALUE$",
                      "N", "Machine state"});
    // Subscribe rows use their own schema, with the payload template in the eleventh cell.
    common::RuleTable s(mqttSubscribeSchema());
    s.setRowCells(1, {"plant/hall2/setpoint", "N", "1", "Float", "4", "100", "", "", "TCP", "",
                      "$VALUE$", "Temperature setpoint"});
    s.setRowCells(2, {"plant/hall2/command", "N", "0", "Int", "2", "104", "", "", "TCP", "",
                      "$VALUE$", "Start/stop command"});
    (void)common::saveRuleFile(ctx.state.filePath(project::StepFile::MQTT_Set_Topic),
                               mqttTopicFile(), {&p, &s});
}

// FormShow reads TopicTemplate and Pub_Sub, so they are set before the window is shown. show() is
// used instead of a modal run, so control returns and the caller gets the window to capture.
QWidget* showSampleTopicTemplate(TFTopicTemplate& window) {
    window.TopicTemplate = true;
    window.Working_Mode = WorkingMode::Opened;
    window.Pub_Sub = tables::TopicTable::Publish;
    window.setTemplateText(QStringLiteral(
        "{\n  \"value\": $VALUE$,\n  \"desc\": \"$DESC$\",\n  \"time\": \"$TIME$\"\n}"));
    window.show();
    return &window;
}

}  // namespace quillon::gui
