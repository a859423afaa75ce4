/*
 * Tests the MQTT publish and subscribe topic tables: checkMqttPublish and checkMqttSubscribe on
 * tables from their own schemas, Error_In_Topic_Template and topicTemplateKeywords for payload
 * templates, and loadRuleFile, saveRuleFile and checkMqttTopicFile over one file that holds both
 * tables. Each check case runs once per table with its own expected text index, and messages read
 * text 1851, the row number, then the check's text. The file tests show that hidden columns come
 * back byte for byte and that saving refuses rows it would drop.
 */
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/tables/mqtt_topics.h"
#include "core/text/text_table.h"

namespace quillon::tables {
namespace {

namespace fs = std::filesystem;
using quillon::testing::TempDir;
using quillon::testing::writeText;

// Reads the file as raw bytes so the round-trip comparison sees tabs, newlines and UTF-8 bytes
// exactly.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Data type matches in any letter case and ignores surrounding blanks. In these cases Float passes
// only with 8, Int with 4 or 8 but not 3, and Base64 fails with 0. Position accepts 0 to 1439, so
// both 1440 and -1 give 1856 or 1861.
TEST(MqttTopics, ChecksOfBothTables) {
    const text::TextTable texts;
    struct Case {
        const char* type;
        const char* dim;
        const char* position;
        const char* templ;
        // The two text fields are needed because the tables use different texts for the same
        // check, and their template checks accept different keywords.
        int pubText;  // -1: passes
        int subText;
    };
    const Case cases[] = {
        {"Float", "2", "0", "", 1854, 1859},
        {"float", "8", "0", "", -1, -1},
        {"String", "20", "0", "", -1, -1},
        {"Base64", "0", "0", "", 1855, 1860},
        {"int", "3", "0", "", 1853, 1858},
        {" Int ", "8", "1439", "$VALUE$", -1, -1},
        {"Int", "4", "1440", "", 1856, 1861},
        {"Int", "4", "-1", "", 1856, 1861},
        {"", "4", "0", "", 1852, 1857},
        {"   ", "4", "0", "", 1852, 1857},
        {"Int", "4", "0", "$VALUE$ at $TIME", 1878, 1880},
        // A subscribed payload fills only $VALUE$.
        {"Int", "4", "0", "$FOO$", -1, 1880},
        {"Int", "4", "0", "{\"v\": $VALUE$, \"d\": \"$DESC$\"}", -1, 1880},
        {"Int", "4", "0", "{\"v\": $VALUE$, \"w\": $VALUE$}", -1, -1},
    };
    for (const auto& c : cases) {
        for (const bool publish : {true, false}) {
            // Topic, QoS, DataType, Dimension and Position are written with pub:: indexes in both
            // tables; only Template picks its index by table.
            common::RuleTable t(publish ? mqttPublishSchema() : mqttSubscribeSchema());
            t.setCell(1, pub::Topic, "plant/line1");
            t.setCell(1, pub::QoS, "2");
            t.setCell(1, pub::DataType, c.type);
            t.setCell(1, pub::Dimension, c.dim);
            t.setCell(1, pub::Position, c.position);
            t.setCell(1, publish ? pub::Template : sub::Template, c.templ);
            const int text = publish ? c.pubText : c.subText;
            const auto got = publish ? checkMqttPublish(t, texts) : checkMqttSubscribe(t, texts);
            // A negative text index stands for a pass and is compared with the empty message from
            // value_or.
            EXPECT_EQ(got.value_or(common::Error{}).message,
                      text < 0 ? "" : texts.get(1851) + "1" + texts.get(text))
                << (publish ? "publish " : "subscribe ") << c.type << "/" << c.dim << "/"
                << c.position << "/" << c.templ;
        }
    }
}

// QoS must be 0, 1 or 2, with blanks around it allowed; empty, negative, too large or non-numeric
// values fail. The wildcards + and # are refused only in published topics, and the subscribe table
// accepts them.
TEST(MqttTopics, QosAndPublishedTopicWildcards) {
    const text::TextTable texts;
    struct Case {
        const char* topic;
        const char* qos;
        int pubText;  // -1: passes
        int subText;
    };
    const Case cases[] = {
        {"plant/line1", "0", -1, -1},
        {"plant/line1", " 1 ", -1, -1},
        {"plant/line1", "3", 1109, 1110},
        {"plant/line1", "-1", 1109, 1110},
        {"plant/line1", "", 1109, 1110},
        {"plant/line1", "x", 1109, 1110},
        {"plant/+/temp", "1", 1111, -1},
        {"plant/#", "1", 1111, -1},
        {"#", "1", 1111, -1},
    };
    for (const auto& c : cases) {
        for (const bool publish : {true, false}) {
            common::RuleTable t(publish ? mqttPublishSchema() : mqttSubscribeSchema());
            // setRowCells fills the columns in order: Topic, Retained, QoS, DataType, Dimension
            // and Position.
            t.setRowCells(1, {c.topic, "N", c.qos, "Int", "2", "0"});
            const int text = publish ? c.pubText : c.subText;
            const auto got = publish ? checkMqttPublish(t, texts) : checkMqttSubscribe(t, texts);
            EXPECT_EQ(got.value_or(common::Error{}).message,
                      text < 0 ? "" : texts.get(1851) + "1" + texts.get(text))
                << (publish ? "publish " : "subscribe ") << c.topic << "/" << c.qos;
        }
    }
}

// In these cases a template with one or three $ fails, while one with two, or an empty one,
// passes.
TEST(MqttTopics, TemplateDollarCountAndKeywords) {
    EXPECT_FALSE(Error_In_Topic_Template(""));
    EXPECT_FALSE(Error_In_Topic_Template("$VALUE$"));
    EXPECT_TRUE(Error_In_Topic_Template("$VALUE$ at $TIME"));
    EXPECT_TRUE(Error_In_Topic_Template("$"));
    // Publish offers three keywords, $VALUE$, $DESC$ and a third checked only by its text index
    // 1922; subscribe offers only $VALUE$, which is why the subscribe check refuses $FOO$ and
    // $DESC$.
    const auto pubKeys = topicTemplateKeywords(TopicTable::Publish);
    ASSERT_EQ(pubKeys.size(), 3u);
    EXPECT_STREQ(pubKeys[0].keyword, "$VALUE$");
    EXPECT_STREQ(pubKeys[1].keyword, "$DESC$");
    EXPECT_EQ(pubKeys[2].descriptionText, 1922);
    const auto subKeys = topicTemplateKeywords(TopicTable::Subscribe);
    ASSERT_EQ(subKeys.size(), 1u);
    EXPECT_STREQ(subKeys[0].keyword, "$VALUE$");
}

// Hidden columns are not shown or checked but come back exactly as read; writing stops at the
// first empty Topic; the file has the root only, without a version comment.
TEST(MqttTopics, RoundTripKeepsHiddenColumns) {
    TempDir dir;
    const text::TextTable texts;
    const fs::path path = dir.path / "MQTT_Set_Topic.xml";
    // The hidden columns carry escaped quotes, an angle bracket and an ampersand, a padded
    // IPAddress, a value that is no address, a negative Port and an odd EthType, none of which are
    // checked; all must come back unchanged.
    const std::string original =
        "<MQTT_Set_Topic>\n"
        "\t<MQTT_Publish>\n"
        "\t\t<row Topic=\"plant/temp\" Retained=\"N\" QoS=\"1\" DataType=\"Float\" "
        "Dimension=\"4\" Position=\"10\" IPAddress=\" 10.0.0.7 \" InputTemplate=\"&lt;a "
        "b=&quot;1&quot;> &amp; \xC3\xA9\" "
        "Template=\"$VALUE$\" OnChange=\"maybe\" Mnemonic=\"Temp\" />\n"
        "\t</MQTT_Publish>\n"
        "\t<MQTT_Subscribe>\n"
        "\t\t<row Topic=\"plant/cmd\" Retained=\"x\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" "
        "Position=\"20\" IPAddress=\"not an address\" Port=\"-5\" EthType=\"SCTP\" "
        "InputTemplate=\"\" Template=\"$VALUE$\" Mnemonic=\"Cmd\" />\n"
        "\t</MQTT_Subscribe>\n"
        "</MQTT_Set_Topic>\n";
    writeText(path, original);
    common::RuleTable pubT(mqttPublishSchema());
    common::RuleTable subT(mqttSubscribeSchema());
    auto r = common::loadRuleFile(path, mqttTopicFile(), {&pubT, &subT});
    ASSERT_TRUE(r) << r.error().message;
    // The loader stores the unescaped text, so the saver must escape it again to reproduce the
    // file.
    EXPECT_EQ(pubT.cell(1, pub::InputTemplate), "<a b=\"1\"> & \xC3\xA9");
    EXPECT_EQ(subT.cell(1, sub::EthType), "SCTP");
    EXPECT_FALSE(checkMqttTopicFile(common::XmlFile::read(path), texts));
    ASSERT_FALSE(common::saveRuleFile(path, mqttTopicFile(), {&pubT, &subT}));
    // Byte-for-byte equality also pins down the tab indentation, the space before />, the trailing
    // newline and the missing version comment.
    EXPECT_EQ(readText(path), original);

    // A Topic below an empty one, or a row without Topic, would be lost: refused. Cleared
    // rows are not written; a missing OnChange reads "N".
    pubT.setCell(3, pub::Topic, "plant/lost");
    // A Topic made only of a blank counts as empty and would drop the subscribe row.
    subT.setCell(1, sub::Topic, " ");
    EXPECT_TRUE(common::saveRuleFile(path, mqttTopicFile(), {&pubT, &subT}));
    pubT.clearRow(3);
    // Clearing row 3 alone still fails, because the blank subscribe Topic is refused on its own.
    EXPECT_TRUE(common::saveRuleFile(path, mqttTopicFile(), {&pubT, &subT}));
    subT.clearRow(1);
    ASSERT_FALSE(common::saveRuleFile(path, mqttTopicFile(), {&pubT, &subT}));
    pugi::xml_document doc;
    ASSERT_TRUE(common::loadXmlFile(path, doc));
    EXPECT_FALSE(doc.first_child().next_sibling());  // no version comment
    const pugi::xml_node root = common::documentRoot(doc);
    EXPECT_EQ(std::distance(root.child("MQTT_Publish").children().begin(),
                            root.child("MQTT_Publish").children().end()),
              1);
    // After clearing, the subscribe section is written with no rows at all.
    EXPECT_FALSE(root.child("MQTT_Subscribe").first_child());
}

// A missing MQTT_Publish section loads as an empty table and a missing Port reads empty. The file
// check then reports the subscribe row's Int dimension of 3 with text 1858.
TEST(MqttTopics, MissingSectionsAndRequiredAttributes) {
    TempDir dir;
    const text::TextTable texts;
    const fs::path path = dir.path / "MQTT_Set_Topic.xml";
    writeText(path,
              "<MQTT_Set_Topic><MQTT_Subscribe><row Topic=\"a\" Retained=\"N\" QoS=\"0\" "
              "DataType=\"Int\" Dimension=\"3\" Position=\"0\" Mnemonic=\"\"/></MQTT_Subscribe>"
              "</MQTT_Set_Topic>");
    common::RuleTable pubT(mqttPublishSchema());
    common::RuleTable subT(mqttSubscribeSchema());
    auto r = common::loadRuleFile(path, mqttTopicFile(), {&pubT, &subT});
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(pubT.usedRowCount(), 0);  // no publish section: an empty table
    EXPECT_EQ(subT.cell(1, sub::Port), "");
    auto st = checkMqttTopicFile(common::XmlFile::read(path), texts);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->message, texts.get(1851) + "1" + texts.get(1858));

    // QoS has no default, so a row without it fails the file check with the loader's message.
    writeText(path,
              "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"N\" Mnemonic=\"\"/>"
              "</MQTT_Publish></MQTT_Set_Topic>");
    st = checkMqttTopicFile(common::XmlFile::read(path), texts);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->message,
              path.string() + ", MQTT_Publish row 1: the attribute \"QoS\" is missing");
}

}  // namespace
}  // namespace quillon::tables
