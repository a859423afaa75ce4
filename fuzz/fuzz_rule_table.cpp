// Loads arbitrary bytes as a rule-table file under one of several schemas (the first byte
// chooses), runs the table's checks and writes the table back.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "core/common/rule_table.h"
#include "core/common/xml_file.h"
#include "core/tables/can_frames.h"
#include "core/tables/canopen_tables.h"
#include "core/text/text_table.h"

namespace {

using namespace quillon;

// A small two-section file with a hidden fixed column and a read hook.
const common::FileSchema& sectionedFile() {
    // Section "Read" with 4 rows and four columns: Enable, Key, a hidden Fixed check column and
    // Note. The function-local statics are built once, on the first call.
    static const common::TableSchema a = [] {
        common::TableSchema s;
        s.gridName = "A";
        s.rowCount = 4;
        s.keyColumn = 2;
        s.enableColumn = 1;
        s.sectionName = "Read";
        // The hidden column's value is pinned to "N", the same as its default.
        common::ColumnSpec fixed = common::checkColumn("Fixed", -1, -1, 40, "N");
        fixed.hidden = true;
        fixed.fixedValue = "N";
        s.columns = {common::checkColumn("Enable", -1, -1, 40, "Y"),
                     common::textColumn("Key", -1, -1, 40), fixed,
                     common::textColumn("Note", -1, -1, 40, "x")};
        // When a loaded element has no Note attribute, the fourth cell takes the first cell's
        // value, e.g. an element with Enable="Y" and no Note loads with Note "Y".
        s.afterLoadRow = [](std::vector<std::string>& cells, const pugi::xml_node& e) {
            if (!e.attribute("Note"))
                cells[3] = cells[0];
        };
        return s;
    }();
    // Copies A whole, columns and read hook included, and changes only the section name to "Write"
    // and the row count to 2. A is already built at this point because it is declared first.
    static const common::TableSchema b = [] {
        common::TableSchema s = a;
        s.sectionName = "Write";
        s.rowCount = 2;
        return s;
    }();
    // Root name "Two", the version comment, then the two sections in the order A, B.
    static const common::FileSchema f{"Two", "SW_VERSION = 1.000", {&a, &b}};
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const text::TextTable texts;
    // The first byte modulo 6 picks the schema: 0 CAN receive, 1 CAN transmit, 3 PDO, 4 SDO
    // client, 5 SDO server, and 2 falls through to the two-section file, e.g. first byte 8 gives
    // 2.
    const int which = data[0] % 6;
    const common::FileSchema& file = which == 0   ? tables::canReceiveFile()
                                     : which == 1 ? tables::canTransmitFile()
                                     : which == 3 ? tables::pdoFile()
                                     : which == 4 ? tables::sdoClientFile()
                                     : which == 5 ? tables::sdoServerFile()
                                                  : sectionedFile();
    pugi::xml_document doc;
    // Parsed from the second byte on, so the selector byte is not part of the XML. Comments are
    // kept, as are text nodes that hold only whitespace.
    const auto parsed =
        doc.load_buffer(data + 1, size - 1,
                        pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single,
                        pugi::encoding_auto);
    if (!parsed)
        return 0;
    const pugi::xml_node root = common::documentRoot(doc);
    if (!root)
        return 0;

    std::vector<common::RuleTable> tables;
    for (const common::TableSchema* s : file.tables)
        tables.emplace_back(*s);
    pugi::xml_document out;
    pugi::xml_node outRoot =
        common::startProjectDocument(out, file.rootName.c_str(), file.versionComment);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const common::TableSchema& s = *file.tables[i];
        // A schema with an empty section name reads its rows from the root itself and, below,
        // writes them straight into the output root.
        const pugi::xml_node container =
            s.sectionName.empty() ? root : root.child(s.sectionName.c_str());
        if (container) {
            (void)common::findMissingRequired("fuzz.xml", s, container);
            tables[i].loadRows(container);
        }
        pugi::xml_node target =
            s.sectionName.empty() ? outRoot : outRoot.append_child(s.sectionName.c_str());
        tables[i].saveRows(target);
    }
    // The two-section file (which 2) gets no check. Cases 3, 4 and 5 also check tables[1], so they
    // rely on their files listing two tables.
    if (which == 0)
        (void)tables::checkCanReceive(tables[0], texts);
    if (which == 1)
        (void)tables::checkCanTransmit(tables[0], texts);
    if (which == 3) {
        (void)tables::checkPdoReceive(tables[0], texts);
        (void)tables::checkPdoTransmit(tables[1], texts);
    }
    if (which == 4) {
        (void)tables::checkSdoClientRead(tables[0], texts);
        (void)tables::checkSdoClientWrite(tables[1], texts);
    }
    if (which == 5) {
        (void)tables::checkSdoServerRead(tables[0], texts);
        (void)tables::checkSdoServerWrite(tables[1], texts);
    }
    (void)common::xmlToString(out);

    // Row operations on what was loaded.
    common::RuleTable& t = tables[0];
    std::vector<std::string> clip;
    // Gives a row from 1 to rowCount(), e.g. size 9 with 4 rows: 9 % 4 = 1, row 2.
    const int row = 1 + static_cast<int>(size % static_cast<size_t>(t.rowCount()));
    common::Grid_Copy_Row(t, row, clip);
    // Unlike the KNX/MQTT harness, the insert here always passes true rather than the schema's
    // insertWritesEnable.
    common::Grid_Insert_Row(t, row, true);
    // Pastes the copied row over the last row; the confirmation callback always agrees.
    common::Grid_Paste_Row(t, t.rowCount(), true, clip, [] { return true; });
    common::Grid_Delete_Row(t, row);
    return 0;
}
