#pragma once
#include "gui/widgets/app_context.h"

class QWidget;

namespace quillon::gui {

class TFTopicTemplate;

// Representative data for the screenshot mode of the KNX and MQTT windows: a few telegrams
// and topics written into the active configuration, and the template editor opened on a
// publish template.
void writeSampleKnxAccess(const AppContext& ctx);
void writeSampleMqttTopics(const AppContext& ctx);
QWidget* showSampleTopicTemplate(TFTopicTemplate& window);

}  // namespace quillon::gui
