// Loads arbitrary bytes as the KNX access file (first byte even) or the MQTT topic file (odd):
// the required-attribute scan, the load with its read defaults, the checks, the write-back and
// the row operations.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/common/rule_table.h"
#include "core/common/xml_file.h"
#include "core/tables/knx_access.h"
#include "core/tables/mqtt_topics.h"
#include "core/text/text_table.h"

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte selects the file, so an empty input has nothing to read.
    if (size == 0)
        return 0;
    static const text::TextTable texts;
    // An even first byte gives the KNX file and an odd one the MQTT file, e.g. 0x41 (65) gives
    // MQTT. The XML is parsed from the second byte on, so the selector is not part of the
    // document.
    const bool knx = data[0] % 2 == 0;
    const common::FileSchema& file = knx ? tables::knxAccessFile() : tables::mqttTopicFile();
    pugi::xml_document doc;
    if (!doc.load_buffer(data + 1, size - 1, pugi::parse_default | pugi::parse_comments,
                         pugi::encoding_auto))
        return 0;
    const pugi::xml_node root = common::documentRoot(doc);
    if (!root)
        return 0;

    // One table per schema, in the file's order; the checks below reach them by that index (KNX
    // tables[0], MQTT tables[0] and tables[1]).
    std::vector<common::RuleTable> tables;
    for (const common::TableSchema* s : file.tables)
        tables.emplace_back(*s);
    pugi::xml_document out;
    pugi::xml_node outRoot =
        common::startProjectDocument(out, file.rootName.c_str(), file.versionComment);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const common::TableSchema& s = *file.tables[i];
        // A missing section is neither scanned nor loaded, but the freshly built table is still
        // saved into a new section of the output below.
        if (const pugi::xml_node container = root.child(s.sectionName.c_str())) {
            (void)common::findMissingRequired("fuzz.xml", s, container);
            tables[i].loadRows(container);
        }
        pugi::xml_node target = outRoot.append_child(s.sectionName.c_str());
        tables[i].saveRows(target);
    }
    if (knx) {
        (void)tables::checkKnxAccess(tables[0], texts);
    } else {
        (void)tables::checkMqttPublish(tables[0], texts);
        (void)tables::checkMqttSubscribe(tables[1], texts);
    }
    (void)common::xmlToString(out);

    common::RuleTable& t = tables.back();
    std::vector<std::string> clip;
    // Gives a row from 1 to rowCount(), e.g. size 10 with 4 rows: 10 % 4 = 2, row 3. This needs
    // rowCount() above zero.
    const int row = 1 + static_cast<int>(size % static_cast<size_t>(t.rowCount()));
    common::Grid_Copy_Row(t, row, clip);
    // Copies the chosen row, inserts at it using the schema's own insertWritesEnable setting,
    // pastes the copy over the last row with a confirmation that always agrees, then deletes the
    // chosen row.
    common::Grid_Insert_Row(t, row, t.schema().insertWritesEnable);
    common::Grid_Paste_Row(t, t.rowCount(), true, clip, [] { return true; });
    common::Grid_Delete_Row(t, row);
    return 0;
}
