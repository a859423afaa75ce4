/*
 * Describes the two MQTT topic tables and checks their rows. makePublish and makeSubscribe build
 * the grid schemas once, behind the statics of mqttPublishSchema and mqttSubscribeSchema, and
 * mqttTopicFile joins them, publish first, under one root. checkMqttPublish and checkMqttSubscribe
 * feed one shared row check, checkTopics, with their own message texts, their template column and
 * a TopicTable value; the static_assert keeps the other checked columns at the same place in both
 * grids. Template checks rest on Error_In_Topic_Template for pairing and, for the subscribe table,
 * on templateKeywordsKnown and topicTemplateKeywords.
 */
#include "core/tables/mqtt_topics.h"

#include <algorithm>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/text/text_table.h"

namespace quillon::tables {

namespace {

// A column whose attribute the writer always stores: a row lacking it fails the load.
common::ColumnSpec required(common::ColumnSpec c) {
    c.required = true;
    return c;
}

common::ColumnSpec hidden(common::ColumnSpec c) {
    c.hidden = true;
    return c;
}

// Both tables build QoS the same way, required and listing "0", "1" and "2"; checkTopics refuses
// any other trimmed value.
common::ColumnSpec qosColumn(int header, int hint) {
    return required(
        common::listColumn(common::EditorKind::DropDown, "QoS", header, hint, 45, {"0", "1", "2"}));
}

// DataType is not required; checkTopics refuses it blank and matches "Int" and "Float" in any
// letter case, treating every other non-blank value like String and Base64.
common::ColumnSpec dataTypeColumn(int header, int hint) {
    return common::listColumn(common::EditorKind::DropDown, "DataType", header, hint, 75,
                              {"Int", "Float", "String", "Base64"});
}

// Only "$VALUE$" is offered; the stored template is checked by checkTopics, not by this list.
common::ColumnSpec templateColumn(int header, int hint) {
    return common::listColumn(common::EditorKind::Combo, "Template", header, hint, 220,
                              {"$VALUE$"});
}

common::TableSchema makePublish() {
    common::TableSchema s;
    s.gridName = "ACG_Pub";
    s.numberHeaderText = texts::MqttTopicsN;
    s.rowCount = kMqttRows;
    s.keyColumn = pub::Topic;
    // No enableColumn is set for either MQTT table, and checkTopics checks every used row without
    // asking isRowEnabled.
    s.insertWritesEnable = false;
    s.sectionName = "MQTT_Publish";
    s.columns = {
        required(common::textColumn("Topic", texts::MqttTopicsTopic,
                                    texts::MqttTopicsInsertMqttTopic, 260)),
        required(common::checkColumn("Retained", texts::MqttTopicsRetained,
                                     texts::MqttTopicsEnableDisabelRetainedValue, 60, "")),
        qosColumn(texts::MqttTopicsQoS, texts::MqttTopicsSelectQoSValue),
        dataTypeColumn(texts::MqttTopicsDataType, texts::MqttTopicsSelectTypeDataOfValue),
        common::textColumn("Dimension", texts::MqttTopicsDimension,
                           texts::MqttTopicsInsertDimensionOfValue, 70),
        common::textColumn("Position", texts::MqttTopicsPosition,
                           texts::MqttTopicsInsertIndexOfInternalData, 65),
        hidden(common::textColumn("IPAddress", texts::MqttTopicsIpAddress,
                                  texts::InsertIpAddressOfDeviceThat, 100)),
        hidden(common::textColumn("InputTemplate", texts::MqttTopicsInputTemplate,
                                  texts::InsertInputTemplateOfEthernet, 150)),
        templateColumn(texts::MqttTopicsTemplate, texts::MqttTopicsInsertTemplate),
        hidden(common::checkColumn("OnChange", texts::MqttTopicsOnChange,
                                   texts::EnableDisabelPossibilityToPublish, 65, "N")),
        required(common::textColumn("Mnemonic", texts::MqttTopicsMnemonic,
                                    texts::MqttTopicsDescriptionOfMqttTopic, 180)),
    };
    return s;
}

common::TableSchema makeSubscribe() {
    common::TableSchema s;
    s.gridName = "ACG_Sub";
    s.numberHeaderText = texts::MqttTopicsN2;
    s.rowCount = kMqttRows;
    s.keyColumn = sub::Topic;
    s.insertWritesEnable = false;
    s.sectionName = "MQTT_Subscribe";
    s.columns = {
        required(common::textColumn("Topic", texts::MqttTopicsTopic2,
                                    texts::MqttTopicsInsertMqttTopic2, 260)),
        hidden(required(common::checkColumn("Retained", texts::MqttTopicsRetained2,
                                            texts::MqttTopicsEnableDisabelRetainedValue2, 60, ""))),
        qosColumn(texts::MqttTopicsQoS2, texts::MqttTopicsSelectQoSValue2),
        dataTypeColumn(texts::MqttTopicsDataType2, texts::MqttTopicsSelectTypeDataOfValue2),
        common::textColumn("Dimension", texts::MqttTopicsDimension2,
                           texts::MqttTopicsInsertDimensionOfValue2, 70),
        common::textColumn("Position", texts::MqttTopicsPosition2,
                           texts::MqttTopicsInsertIndexOfInternalData2, 65),
        hidden(common::textColumn("IPAddress", texts::MqttTopicsIpAddress2,
                                  texts::InsertIpAddressOfDeviceWhere, 100)),
        hidden(
            common::textColumn("Port", texts::MqttTopicsPort, texts::InsertPortOfDeviceWhere, 50)),
        hidden(common::listColumn(common::EditorKind::DropDown, "EthType", texts::MqttTopicsType,
                                  texts::SelectTypeOfEthernetMessage, 50, {"TCP", "UDP"})),
        hidden(common::textColumn("InputTemplate", texts::MqttTopicsInputTemplate2,
                                  texts::InsertInputTemplateOfMqtt, 150)),
        templateColumn(texts::MqttTopicsTemplate2, texts::MqttTopicsInsertTemplate2),
        required(common::textColumn("Mnemonic", texts::MqttTopicsMnemonic2,
                                    texts::MqttTopicsDescriptionOfMqttTopic2, 240)),
    };
    return s;
}

// The texts of one table's checks.
struct MqttCheckTexts {
    // Text indexes in the order the aggregate initializers of checkMqttPublish and
    // checkMqttSubscribe list them; reordering the fields would swap the messages without any
    // compile error.
    int dataType, dimInt, dimFloat, dimOther, position, templ, qos;
    int wildcard;        // -1: topic filters may hold wildcards (subscribe)
    TopicTable Pub_Sub;  // the keywords a template may hold: see topicTemplateKeywords
};

// Every "$...$" pair of the template is a keyword of the table (an odd count is refused first).
bool templateKeywordsKnown(std::string_view text, TopicTable Pub_Sub) {
    const auto known = topicTemplateKeywords(Pub_Sub);
    std::size_t from = 0;
    // Scans "$" pairs left to right: in "a $VALUE$ b" the pair at 2 and 8 gives "$VALUE$", which
    // is known, and the scan resumes at 9 where no "$" remains, so true. "$TIME$" fails for the
    // subscribe table, whose only keyword is "$VALUE$".
    while (true) {
        const std::size_t open = text.find('$', from);
        if (open == std::string_view::npos)
            return true;
        const std::size_t close = text.find('$', open + 1);
        // An unpaired "$" makes the template unknown; checkTopics never reaches this with one,
        // since Error_In_Topic_Template is tested first and short-circuits the condition.
        if (close == std::string_view::npos)
            return false;
        const std::string_view keyword = text.substr(open, close - open + 1);
        if (std::none_of(known.begin(), known.end(),
                         [&](const TopicKeyword& k) { return keyword == k.keyword; }))
            return false;
        from = close + 1;
    }
}

// The two tables share the places of the checked columns before the template.
static_assert(pub::Topic == sub::Topic && pub::QoS == sub::QoS && pub::DataType == sub::DataType &&
              pub::Dimension == sub::Dimension && pub::Position == sub::Position);

// Checks run in a fixed order per row (wildcard, QoS, DataType, Dimension, Position, template) and
// the first failure returns; rows after usedRowCount are skipped.
common::Status checkTopics(const common::RuleTable& t, const text::TextTable& texts,
                           const MqttCheckTexts& x, int templateColumn) {
    const int used = t.usedRowCount();
    for (int r = 1; r <= used; ++r) {
        auto fail = [&](int column, int textIndex) {
            return common::cellError(
                t, r, column,
                common::rowErrorMessage(texts, texts::MqttTopicsErrorRow, r, texts.get(textIndex)));
        };
        // A published topic is a name: "+" and "#" are wildcards of topic filters only.
        if (x.wildcard >= 0 && t.cell(r, pub::Topic).find_first_of("+#") != std::string::npos)
            return fail(pub::Topic, x.wildcard);
        const std::string_view qos = common::trimmed(t.cell(r, pub::QoS));
        if (qos != "0" && qos != "1" && qos != "2")
            return fail(pub::QoS, x.qos);
        const std::string type = common::asciiUpper(common::trimmed(t.cell(r, pub::DataType)));
        if (type.empty())
            return fail(pub::DataType, x.dataType);
        // numberOr gives -1 for unreadable text, which fails every Dimension rule: Int takes 1, 2,
        // 4 or 8, Float 4 or 8, and any other type any positive size, e.g. String with 32.
        const int dim = common::numberOr(t.cell(r, pub::Dimension), -1);
        if (type == "INT") {
            if (dim != 1 && dim != 2 && dim != 4 && dim != 8)
                return fail(pub::Dimension, x.dimInt);
        } else if (type == "FLOAT") {
            if (dim != 4 && dim != 8)
                return fail(pub::Dimension, x.dimFloat);
        } else if (dim <= 0) {
            return fail(pub::Dimension, x.dimOther);
        }
        const int position = common::numberOr(t.cell(r, pub::Position), -1);
        // Position must be 0 to 1439 inclusive; blank or non-numeric text reads as -1 and fails.
        if (position < 0 || position > kMqttMaxPosition)
            return fail(pub::Position, x.position);
        const std::string_view templ = common::trimmed(t.cell(r, templateColumn));
        // Publish templates only need paired "$"; subscribe templates must also use only the
        // subscribe keywords, e.g. "$DESC$" passes for publish but fails for subscribe.
        if (Error_In_Topic_Template(templ) ||
            (x.Pub_Sub == TopicTable::Subscribe &&
             !templateKeywordsKnown(templ, TopicTable::Subscribe)))
            return fail(templateColumn, x.templ);
    }
    return std::nullopt;
}

}  // namespace

// Each schema is built once on its first call; mqttTopicFile keeps their addresses.
const common::TableSchema& mqttPublishSchema() {
    static const common::TableSchema s = makePublish();
    return s;
}

const common::TableSchema& mqttSubscribeSchema() {
    static const common::TableSchema s = makeSubscribe();
    return s;
}

const common::FileSchema& mqttTopicFile() {
    static const common::FileSchema f{
        "MQTT_Set_Topic", "", {&mqttPublishSchema(), &mqttSubscribeSchema()}};
    return f;
}

common::Status checkMqttPublish(const common::RuleTable& table, const text::TextTable& texts) {
    // The positional initializer fills MqttCheckTexts in field order, ending with the wildcard
    // text and TopicTable::Publish.
    return checkTopics(
        table, texts,
        {texts::MqttPublishDataTypeMust, texts::MqttPublishDimensionMustBeEqualTo1,
         texts::MqttPublishDimensionMustBeEqualTo4, texts::MqttPublishDimensionMustBeMajor,
         texts::MqttPublishPositionMustBe, texts::MqttPublishTemplateNotCorrect,
         texts::MqttPublishQoSMustBe, texts::MqttPublishPublishedTopicCannot, TopicTable::Publish},
        pub::Template);
}

common::Status checkMqttSubscribe(const common::RuleTable& table, const text::TextTable& texts) {
    // -1 in the wildcard slot lets subscribe topics hold "+" and "#" filters.
    return checkTopics(
        table, texts,
        {texts::MqttSubscribeDataTypeMust, texts::MqttSubscribeDimensionMustBeEqualTo1,
         texts::MqttSubscribeDimensionMustBeEqualTo4, texts::MqttSubscribeDimensionMustBeMajor,
         texts::MqttSubscribePositionMustBe, texts::MqttSubscribeTemplateNotCorrect,
         texts::MqttSubscribeQoSMustBe, -1, TopicTable::Subscribe},
        sub::Template);
}

common::Status checkMqttTopicFile(const common::XmlFile& file, const text::TextTable& texts) {
    // The checks are listed publish first, the same order as the tables of mqttTopicFile.
    return common::checkRuleFile(file, mqttTopicFile(), {&checkMqttPublish, &checkMqttSubscribe},
                                 texts);
}

bool Error_In_Topic_Template(std::string_view text) {
    // Counts "$" only: "$VALUE$" has 2 and passes, "$VALUE" has 1 and fails, and empty text has 0
    // and passes.
    return std::count(text.begin(), text.end(), '$') % 2 != 0;
}

std::vector<TopicKeyword> topicTemplateKeywords(TopicTable Pub_Sub) {
    // Subscribe templates get only "$VALUE$"; publish adds "$DESC$" and "$TIME$". A new vector is
    // returned on each call.
    if (Pub_Sub == TopicTable::Subscribe)
        return {{"$VALUE$", texts::ModbusTcpValuesOfRegisters}};
    return {{"$VALUE$", texts::ModbusTcpValuesOfRegisters},
            {"$DESC$", texts::ModbusTcpDescription},
            {"$TIME$", texts::ModbusTcpTimestampOfFrame}};
}

}  // namespace quillon::tables
