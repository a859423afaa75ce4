#include "core/registry/project_file_registry.h"

#include <algorithm>

#include "core/eip/scan_list.h"
#include "core/eip/scan_list_checks.h"
#include "core/params/pargen_checks.h"
#include "core/tables/bacnet_tables.h"
#include "core/tables/can_frames.h"
#include "core/tables/canopen_tables.h"
#include "core/tables/knx_access.h"
#include "core/tables/mqtt_topics.h"
#include "core/tables/snmp_trap.h"

namespace quillon {

namespace {

// What each step file brings. No default: a step file added to StepFile without its case here
// does not compile (-Wswitch).
ProjectFileEntry entryFor(StepFile id) {
    ProjectFileEntry e{id, stepFileName(id)};
    switch (id) {
        case StepFile::ParGen:
            e.check = &params::checkParGenFile;
            e.checkForVariant = &params::checkParGenFileFor;
            break;
        case StepFile::EtherNetIP_Master_Rules:
            e.check = &eip::checkScanListFile;
            break;
        case StepFile::SNMP_Trap:
            e.ruleFile = &tables::snmpTrapFile();
            e.check = &tables::checkSnmpTrapFile;
            break;
        case StepFile::BACnet_Slave_SetAccess:
            e.ruleFile = &tables::bacnetFile();
            e.check = &tables::checkBacnetFile;
            break;
        case StepFile::CAN_Rec_Frames:
            e.ruleFile = &tables::canReceiveFile();
            e.check = &tables::checkCanReceiveFile;
            break;
        case StepFile::CAN_Send_Frames:
            e.ruleFile = &tables::canTransmitFile();
            e.check = &tables::checkCanTransmitFile;
            break;
        case StepFile::SDO_Server_CANopen:
            e.ruleFile = &tables::sdoServerFile();
            e.check = &tables::checkSdoServerFile;
            break;
        case StepFile::SDO_Client_CANopen:
            e.ruleFile = &tables::sdoClientFile();
            e.check = &tables::checkSdoClientFile;
            break;
        case StepFile::PDO_CANopen:
            e.ruleFile = &tables::pdoFile();
            e.check = &tables::checkPdoFile;
            break;
        case StepFile::KNX_SetAccess:
            e.ruleFile = &tables::knxAccessFile();
            e.check = &tables::checkKnxAccessFile;
            break;
        case StepFile::MQTT_Set_Topic:
            e.ruleFile = &tables::mqttTopicFile();
            e.check = &tables::checkMqttTopicFile;
            break;
    }
    return e;
}

}  // namespace

const std::vector<ProjectFileEntry>& projectFileRegistry() {
    static const std::vector<ProjectFileEntry> kEntries = [] {
        std::vector<ProjectFileEntry> entries;
        for (const StepFileName& f : kStepFiles)
            entries.push_back(entryFor(f.id));
        return entries;
    }();
    return kEntries;
}

const ProjectFileEntry& projectFileEntry(StepFile id) {
    const auto& all = projectFileRegistry();
    return *std::find_if(all.begin(), all.end(),
                         [id](const ProjectFileEntry& e) { return e.id == id; });
}

}  // namespace quillon
