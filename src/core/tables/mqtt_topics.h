#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/common/xml_file.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::tables {

// The MQTT topic tables (MQTT_Set_Topic.xml): the topics the gateway publishes and those it
// subscribes to, each tied to a value of the internal data array and a payload template.
inline constexpr int kMqttRows = 1024;
inline constexpr int kMqttMaxPosition =
    1439;  // positions 0..1439, as texts::MqttPublishPositionMustBe and
           // texts::MqttSubscribePositionMustBe say

// Grid columns of ACG_Pub (IPAddress, InputTemplate and OnChange are hidden).
namespace pub {
inline constexpr int Topic = 1, Retained = 2, QoS = 3, DataType = 4, Dimension = 5, Position = 6,
                     IPAddress = 7, InputTemplate = 8, Template = 9, OnChange = 10, Mnemonic = 11;
}
// Grid columns of ACG_Sub (Retained, IPAddress, Port, EthType and InputTemplate are hidden).
namespace sub {
inline constexpr int Topic = 1, Retained = 2, QoS = 3, DataType = 4, Dimension = 5, Position = 6,
                     IPAddress = 7, Port = 8, EthType = 9, InputTemplate = 10, Template = 11,
                     Mnemonic = 12;
}

const common::TableSchema& mqttPublishSchema();
const common::TableSchema& mqttSubscribeSchema();
// Root MQTT_Set_Topic without a version comment; sections MQTT_Publish, MQTT_Subscribe.
const common::FileSchema& mqttTopicFile();

// Controllo_dati of each table: the first failure's message ("Error row 3!! ..."), or nothing.
// Besides the value checks: QoS, trimmed, is "0", "1" or "2"; a published Topic holds no
// wildcard ("+", "#"); a subscribe template holds no keyword but "$VALUE$".
common::Status checkMqttPublish(const common::RuleTable& table, const text::TextTable& texts);
common::Status checkMqttSubscribe(const common::RuleTable& table, const text::TextTable& texts);

// Publish rows first, then subscribe rows: nothing when the file is missing or passes.
common::Status checkMqttTopicFile(const common::XmlFile& file, const text::TextTable& texts);

// True when the template holds an odd number of "$" (an unclosed keyword). The keywords
// themselves are not checked here: the subscribe table's check also refuses a keyword other than
// those of topicTemplateKeywords(TopicTable::Subscribe).
bool Error_In_Topic_Template(std::string_view text);

// A keyword a template may use, with the text index of its description.
struct TopicKeyword {
    const char* keyword;
    int descriptionText;
};
// The two tables of MQTT_Set_Topic.xml, in the order of the window's pages (the template
// editor's Pub_Sub).
enum class TopicTable { Publish = 0, Subscribe = 1 };

// The keywords offered for a template of the publish or the subscribe table.
std::vector<TopicKeyword> topicTemplateKeywords(TopicTable Pub_Sub);

}  // namespace quillon::tables
