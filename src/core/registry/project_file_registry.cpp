/*
 * Builds the descriptor of every step file: its schema, its table and file checks, and the
 * variants whose steps use it. entryFor fills one descriptor per StepFile. projectFileRegistry
 * builds them all once, in kStepFiles order, and projectFileEntry looks one up. defaultContents
 * writes a file's empty form through the writer that suits it: ParGen.xml's own, the scan list's,
 * or the generic rule-file writer.
 */
#include "core/registry/project_file_registry.h"

#include <algorithm>

#include "core/eip/scan_list.h"
#include "core/eip/scan_list_checks.h"
#include "core/params/panel_values.h"
#include "core/params/pargen_checks.h"
#include "core/params/pargen_file.h"
#include "core/tables/bacnet_tables.h"
#include "core/tables/can_frames.h"
#include "core/tables/canopen_tables.h"
#include "core/tables/knx_access.h"
#include "core/tables/mqtt_topics.h"
#include "core/tables/snmp_trap.h"

namespace quillon::registry {

namespace {

using Tables = std::vector<const common::RuleTable*>;
using Message = common::Status;

// A failure of the file's second table: its cell is counted in that table.
common::Status inSecondTable(common::Status failed) {
    // A passing Status passes through unchanged. A failure gets table index 1, the second table
    // counting from 0.
    if (failed)
        failed->table = 1;
    return failed;
}

// What each step file brings. No default: a step file added to StepFile without its case here
// does not compile (-Wswitch).
ProjectFileEntry entryFor(project::StepFile id) {
    using namespace tables;
    // Value-initialised, so anything a case does not set stays null, false or empty. For
    // ParGen.xml this leaves schema and checkTables null.
    ProjectFileEntry e{};
    e.id = id;
    e.fileName = project::stepFileName(id);
    switch (id) {
        case project::StepFile::ParGen:
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return params::checkParGenFile(p.file(project::StepFile::ParGen), x);
            };
            e.checkForVariant = [](const project::Project& p, const text::TextTable& x,
                                   int variant) {
                return params::checkParGenFileFor(p.file(project::StepFile::ParGen), x, variant);
            };
            break;
        case project::StepFile::EtherNetIP_Master_Rules:
            // ownModel routes loading and saving through the scan list's own model. Its table
            // check reads only t[0].
            e.schema = &eip::scanListFileSchema;
            e.ownModel = true;
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                return eip::scanListCheck(*t[0], x);
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return eip::checkScanListFile(p.file(project::StepFile::EtherNetIP_Master_Rules),
                                              x);
            };
            break;
        case project::StepFile::SNMP_Trap:
            e.schema = &snmpTrapFile;
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                return checkSnmpTrap(*t[0], *t[1], x);
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return checkSnmpTrapFile(p.file(project::StepFile::SNMP_Trap), x);
            };
            // The step appears only for the variant listed; usedBy tests this list.
            e.variants = {31402};
            break;
        case project::StepFile::BACnet_Slave_SetAccess:
            // A captureless lambda converts to the function pointer. It gives the BACnet framing
            // at its default size.
            e.schema = []() -> const common::FileSchema& { return bacnetFile(); };
            // The description limit is the one the tables were made with.
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                // The description limit is recovered by comparing the first table's schema by
                // address with the limited read schema. Tables built from that schema pass true.
                return checkBacnet(*t[0], *t[1], &t[0]->schema() == &bacnetReadSchema(true), x);
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return checkBacnetFile(p.file(project::StepFile::BACnet_Slave_SetAccess),
                                       p.file(project::StepFile::ParGen), x);
            };
            e.variants = {31423};
            break;
        case project::StepFile::CAN_Rec_Frames:
            e.schema = &canReceiveFile;
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                return checkCanReceive(*t[0], x);
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return checkCanReceiveFile(p.file(project::StepFile::CAN_Rec_Frames), x);
            };
            e.variants = {31407};
            break;
        case project::StepFile::CAN_Send_Frames:
            e.schema = &canTransmitFile;
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                return checkCanTransmit(*t[0], x);
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return checkCanTransmitFile(p.file(project::StepFile::CAN_Send_Frames), x);
            };
            e.variants = {31407};
            break;
        case project::StepFile::SDO_Server_CANopen:
            e.schema = &sdoServerFile;
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                // Read table, then write table (a failure counted in table 1), then the check
                // across both tables. The first failure is returned, and the cross check's failure
                // is not remapped.
                if (auto msg = checkSdoServerRead(*t[0], x))
                    return msg;
                if (auto msg = inSecondTable(checkSdoServerWrite(*t[1], x)))
                    return msg;
                return checkSdoServerEntries(*t[0], *t[1], x);
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return checkSdoServerFile(p.file(project::StepFile::SDO_Server_CANopen), x);
            };
            e.variants = {31409};
            break;
        case project::StepFile::SDO_Client_CANopen:
            e.schema = &sdoClientFile;
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                if (auto msg = checkSdoClientRead(*t[0], x))
                    return msg;
                return inSecondTable(checkSdoClientWrite(*t[1], x));
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return checkSdoClientFile(p.file(project::StepFile::SDO_Client_CANopen), x);
            };
            e.variants = {31409};
            break;
        case project::StepFile::PDO_CANopen:
            e.schema = &pdoFile;
            // Receive table first; a transmit failure is counted in the second table.
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                if (auto msg = checkPdoReceive(*t[0], x))
                    return msg;
                return inSecondTable(checkPdoTransmit(*t[1], x));
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return checkPdoFile(p.file(project::StepFile::PDO_CANopen), x);
            };
            e.variants = {31409};
            break;
        case project::StepFile::KNX_SetAccess:
            e.schema = &knxAccessFile;
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                return checkKnxAccess(*t[0], x);
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return checkKnxAccessFile(p.file(project::StepFile::KNX_SetAccess), x);
            };
            e.variants = {31425};
            break;
        case project::StepFile::MQTT_Set_Topic:
            e.schema = &mqttTopicFile;
            // Publish table first; a subscribe failure is counted in the second table.
            e.checkTables = [](const Tables& t, const text::TextTable& x) -> Message {
                if (auto msg = checkMqttPublish(*t[0], x))
                    return msg;
                return inSecondTable(checkMqttSubscribe(*t[1], x));
            };
            e.check = [](const project::Project& p, const text::TextTable& x) {
                return checkMqttTopicFile(p.file(project::StepFile::MQTT_Set_Topic), x);
            };
            e.variants = {31427};
            break;
    }
    return e;
}

}  // namespace

// An empty list means every variant, so ParGen.xml, which sets none, is used by all.
bool ProjectFileEntry::usedBy(int variant) const {
    return variants.empty() ||
           std::find(variants.begin(), variants.end(), variant) != variants.end();
}

std::string ProjectFileEntry::defaultContents(int variant) const {
    // Without a schema the entry is ParGen.xml: the values the variant shows for a file read from
    // an empty XmlFile.
    if (!schema)
        return params::parGenToString(params::parGenFor(variant, common::XmlFile{}).value());
    // The scan list is written from an empty model.
    if (ownModel)
        return eip::scanListToString(eip::ScanList{});
    // All tables are built before any pointer is taken, since a vector growing during emplace_back
    // would move earlier tables.
    std::vector<common::RuleTable> tables;
    for (const common::TableSchema* s : schema().tables)
        tables.emplace_back(*s);
    std::vector<const common::RuleTable*> ptrs;
    for (const common::RuleTable& t : tables)
        ptrs.push_back(&t);
    return common::ruleFileToString(schema(), ptrs);
}

const std::vector<ProjectFileEntry>& projectFileRegistry() {
    // Built once, on the first call, and shared by every later call.
    static const std::vector<ProjectFileEntry> kEntries = [] {
        std::vector<ProjectFileEntry> entries;
        for (const project::StepFileName& f : project::kStepFiles)
            entries.push_back(entryFor(f.id));
        return entries;
    }();
    return kEntries;
}

const ProjectFileEntry& projectFileEntry(project::StepFile id) {
    const auto& all = projectFileRegistry();
    // The id must be one of the registry's entries; the found element is dereferenced directly.
    return *std::find_if(all.begin(), all.end(),
                         [id](const ProjectFileEntry& e) { return e.id == id; });
}

}  // namespace quillon::registry
