/*
 * Maps each generator step to the table files it writes from, then runs each existing file's
 * registered check in that order, stopping at the first refusal and returning it prefixed with the
 * file name, as in "PDO_CANopen.xml: <message>"; an empty result means every file passed.
 */
#include "core/registry/step_table_checks.h"

#include <string>
#include <vector>

#include "core/project/step_files.h"
#include "core/registry/project_file_registry.h"

namespace quillon::registry {

namespace {

// Files are listed in the order they are checked; the return after the switch covers a step value
// that no case handles.
std::vector<project::StepFile> tableFilesOf(TableStep step) {
    switch (step) {
        case TableStep::SnmpMib:
            return {project::StepFile::SNMP_Trap};
        case TableStep::BacnetEde:
            return {project::StepFile::BACnet_Slave_SetAccess};
        case TableStep::CanopenEds:
            return {project::StepFile::PDO_CANopen, project::StepFile::SDO_Server_CANopen};
    }
    return {};
}

}  // namespace

common::Status checkStepTables(TableStep step, const project::Project& project,
                               const text::TextTable& texts) {
    for (const project::StepFile id : tableFilesOf(step)) {
        const ProjectFileEntry& entry = projectFileEntry(id);
        // A file that does not exist passes without its check being called.
        if (!project.file(id).exists())
            continue;
        if (common::Status st = entry.check(project, texts))
            return common::Error{std::string(entry.fileName) + ": " + st->message};
    }
    return std::nullopt;
}

}  // namespace quillon::registry
