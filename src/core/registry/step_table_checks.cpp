#include "core/registry/step_table_checks.h"

#include <string>
#include <system_error>
#include <vector>

#include "core/project/step_files.h"
#include "core/registry/project_file_registry.h"

namespace quillon {

namespace {

std::vector<StepFile> tableFilesOf(TableStep step) {
    switch (step) {
        case TableStep::SnmpMib:
            return {StepFile::SNMP_Trap};
        case TableStep::BacnetEde:
            return {StepFile::BACnet_Slave_SetAccess};
        case TableStep::CanopenEds:
            return {StepFile::PDO_CANopen, StepFile::SDO_Server_CANopen};
    }
    return {};
}

}  // namespace

Status checkStepTables(TableStep step, const std::filesystem::path& projectDir,
                       const TextTable& texts) {
    for (const StepFile id : tableFilesOf(step)) {
        const ProjectFileEntry& entry = projectFileEntry(id);
        const std::filesystem::path path = projectDir / entry.fileName;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            continue;
        if (Status st = entry.check(path, texts))
            return Error{std::string(entry.fileName) + ": " + st->message};
    }
    return std::nullopt;
}

}  // namespace quillon
