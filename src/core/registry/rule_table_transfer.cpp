/*
 * Moves one rule table between its step file and CSV text. ruleTableInfos lists each transferable
 * table with its file and its index within that file, and findRuleTable and ruleTablesOf select
 * entries from it. ruleFileSchema first sizes the BACnet framing from ParGen.xml, so export and
 * import read the file as its window does. exportRuleTable loads the file and renders one table as
 * CSV. importRuleTable parses the CSV and checks it alongside the file's other tables. It then
 * writes a new file whole, or replaces just that table's rows in the existing document.
 */
#include "core/registry/rule_table_transfer.h"

#include <algorithm>
#include <system_error>

#include "core/common/xml_file.h"
#include "core/registry/project_file_registry.h"
#include "core/tables/bacnet_tables.h"

namespace quillon::registry {

namespace {

// The element holding a table's rows, made (in the file's order of sections) when missing.
pugi::xml_node rowContainer(pugi::xml_node root, const common::FileSchema& schema,
                            std::size_t index) {
    // index must be below the schema's table count.
    const common::TableSchema& table = *schema.tables[index];
    if (table.sectionName.empty())
        return root;
    if (pugi::xml_node found = root.child(table.sectionName.c_str()))
        return found;
    // Keeps the sections in schema order: with tables [read, write], a missing read section goes
    // before an existing write section. With no later section present, it is appended at the end.
    for (std::size_t later = index + 1; later < schema.tables.size(); ++later)
        if (pugi::xml_node next = root.child(schema.tables[later]->sectionName.c_str()))
            return root.insert_child_before(table.sectionName.c_str(), next);
    return root.append_child(table.sectionName.c_str());
}

}  // namespace

const std::vector<RuleTableInfo>& ruleTableInfos() {
    // A file with two tables has an entry for each, with indexes 0 and 1 under the same variant.
    static const std::vector<RuleTableInfo> kInfos = {
        {"can-receive", project::StepFile::CAN_Rec_Frames, 0, 31407, 1400, -1},
        {"can-send", project::StepFile::CAN_Send_Frames, 0, 31407, 1300, -1},
        {"snmp-read", project::StepFile::SNMP_Trap, 0, 31402, 1200, 1208},
        {"snmp-write", project::StepFile::SNMP_Trap, 1, 31402, 1200, 1209},
        {"bacnet-read", project::StepFile::BACnet_Slave_SetAccess, 0, 31423, 1500, 1508},
        {"bacnet-write", project::StepFile::BACnet_Slave_SetAccess, 1, 31423, 1500, 1509},
        {"knx", project::StepFile::KNX_SetAccess, 0, 31425, 1700, -1},
        {"mqtt-publish", project::StepFile::MQTT_Set_Topic, 0, 31427, 1800, 1833},
        {"mqtt-subscribe", project::StepFile::MQTT_Set_Topic, 1, 31427, 1800, 1834},
        {"pdo-receive", project::StepFile::PDO_CANopen, 0, 31409, 2000, 2014},
        {"pdo-transmit", project::StepFile::PDO_CANopen, 1, 31409, 2000, 2015},
        {"sdo-client-read", project::StepFile::SDO_Client_CANopen, 0, 31409, 2100, 2114},
        {"sdo-client-write", project::StepFile::SDO_Client_CANopen, 1, 31409, 2100, 2115},
        {"sdo-server-read", project::StepFile::SDO_Server_CANopen, 0, 31409, 2200, 2214},
        {"sdo-server-write", project::StepFile::SDO_Server_CANopen, 1, 31409, 2200, 2215},
    };
    return kInfos;
}

const RuleTableInfo* findRuleTable(std::string_view id) {
    // Linear search; an unknown id gives nullptr.
    for (const RuleTableInfo& i : ruleTableInfos())
        if (i.id == id)
            return &i;
    return nullptr;
}

std::vector<const RuleTableInfo*> ruleTablesOf(int variant) {
    std::vector<const RuleTableInfo*> out;
    for (const RuleTableInfo& i : ruleTableInfos())
        if (i.variant == variant)
            out.push_back(&i);
    return out;
}

std::string ruleTableTitle(const RuleTableInfo& info, const text::TextTable& texts) {
    std::string title = texts.get(info.captionText);
    // A tab text of -1 leaves only the caption; otherwise the title is "caption: tab".
    if (info.tabText >= 0)
        title += ": " + texts.get(info.tabText);
    return title;
}

namespace {

// The framing of a table file with the BACnet tables at the size given.
const common::FileSchema& fileSchemaSized(project::StepFile file, bool bacnetDescLimit) {
    // Only the BACnet file has a framing that depends on the limit.
    if (file == project::StepFile::BACnet_Slave_SetAccess)
        return tables::bacnetFile(bacnetDescLimit);
    return projectFileEntry(file).schema();
}

}  // namespace

common::Result<const common::FileSchema*> ruleFileSchema(project::StepFile file,
                                                         const std::filesystem::path& projectDir,
                                                         const text::TextTable& texts) {
    bool descLimit = false;
    // For BACnet, ParGen.xml is read to decide the description limit, and a failure there is
    // returned as the error. Other files ignore projectDir.
    if (file == project::StepFile::BACnet_Slave_SetAccess) {
        auto limit = tables::bacnetDescLimit(common::XmlFile::read(
            project::stepFilePath(projectDir, project::StepFile::ParGen), texts));
        if (!limit)
            return limit.error();
        descLimit = *limit;
    }
    return &fileSchemaSized(file, descLimit);
}

const common::TableSchema& ruleTableColumns(const RuleTableInfo& info) {
    // Columns always come from the default-sized framing.
    return *fileSchemaSized(info.file, false).tables[static_cast<std::size_t>(info.tableIndex)];
}

common::Status checkRuleTables(project::StepFile file,
                               const std::vector<const common::RuleTable*>& t,
                               const text::TextTable& texts) {
    // The file must have a table check; checkTables is null for ParGen.xml.
    return projectFileEntry(file).checkTables(t, texts);
}

common::Result<RuleTableExport> exportRuleTable(const std::filesystem::path& projectDir,
                                                const RuleTableInfo& info,
                                                const text::TextTable& texts) {
    auto sized = ruleFileSchema(info.file, projectDir, texts);
    if (!sized)
        return sized.error();
    const common::FileSchema& schema = **sized;
    // A failed read reaches loadRuleTables, whose error is returned.
    auto loaded = common::loadRuleTables(
        common::XmlFile::read(projectDir / project::stepFileName(info.file), texts), schema);
    if (!loaded)
        return loaded.error();
    const auto index = static_cast<std::size_t>(info.tableIndex);
    const common::RuleTable& table = loaded->tables[index];
    RuleTableExport out;
    out.csv = common::exportTableCsv(table);
    // rows is the last filled row of the table; surplusRows is copied from the load result for
    // this table.
    out.rows = common::lastFilledRow(table);
    out.surplusRows = loaded->load.surplusRows[index];
    return out;
}

common::Result<int> importRuleTable(const std::filesystem::path& projectDir,
                                    const RuleTableInfo& info, std::string_view csvBytes,
                                    std::string_view source, const text::TextTable& texts) {
    auto sized = ruleFileSchema(info.file, projectDir, texts);
    if (!sized)
        return sized.error();
    const common::FileSchema& schema = **sized;
    const std::filesystem::path path = projectDir / project::stepFileName(info.file);
    const auto index = static_cast<std::size_t>(info.tableIndex);
    auto loaded = common::loadRuleTables(common::XmlFile::read(path, texts), schema);
    if (!loaded)
        return loaded.error();
    std::vector<common::RuleTable>& tables = loaded->tables;

    auto rows = common::importTableCsv(csvBytes, source, *schema.tables[index], texts);
    if (!rows)
        return rows.error();
    // Rows with an empty key are refused before any table check runs.
    if (auto empty = common::checkKeysFilled(*rows, source, texts))
        return *empty;
    const std::vector<const common::RuleTable*> all = loaded->pointers();
    // Each candidate is checked in a copy of the loaded pointers where only the imported table is
    // replaced, so checks across tables see it next to the file's other table as loaded.
    const auto check = [&](const common::RuleTable& candidate) {
        std::vector<const common::RuleTable*> with = all;
        with[index] = &candidate;
        return checkRuleTables(info.file, with, texts);
    };
    // A refused row stops the import before anything is written.
    if (auto msg = common::checkImportedRows(check, *rows, source, texts))
        return common::Error{std::move(*msg)};

    tables[index] = rows->table;
    pugi::xml_document doc;
    pugi::xml_node root;
    // The document is read again only when the file exists; otherwise root stays null and the
    // whole file is written.
    if (loaded->load.fileFound) {
        if (auto r = common::loadXmlFile(path, doc, texts); !r)
            return r.error();
        root = common::documentRoot(doc);
    }
    if (!root || root.type() != pugi::node_element) {
        // A new file (or one whose first node holds no rows) is written as the window writes.
        if (auto saved = common::saveRuleFile(path, schema, all, texts))
            return *saved;
        return rows->rowCount;
    }
    // Only the table's own rows change: the document is edited in place.
    pugi::xml_node container = rowContainer(root, schema, index);
    // next is taken before removal, because a removed node no longer links to its sibling. Only
    // element children go, so comments inside the container remain.
    for (pugi::xml_node e = container.first_child(); e;) {
        const pugi::xml_node next = e.next_sibling();
        if (e.type() == pugi::node_element)
            container.remove_child(e);
        e = next;
    }
    // The imported rows are written into the emptied container, and the rest of the document keeps
    // its content.
    tables[index].saveRows(container);
    // A set Status is a failure; otherwise the number of imported rows is returned.
    if (auto saved = common::saveXmlFile(doc, path, texts))
        return *saved;
    return rows->rowCount;
}

}  // namespace quillon::registry
