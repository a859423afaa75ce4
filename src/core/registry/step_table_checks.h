#pragma once
#include "core/common/result.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::project {
class Project;
}  // namespace quillon::project

namespace quillon {}  // namespace quillon

namespace quillon::registry {

// The generator steps that write a file for another tool from the configuration's tables.
enum class TableStep {
    SnmpMib,     // from SNMP_Trap.xml
    BacnetEde,   // from BACnet_Slave_SetAccess.xml
    CanopenEds,  // from PDO_CANopen.xml and SDO_Server_CANopen.xml
};

// Runs, on each table file of the configuration the step writes from, the check `check` and the
// table's window run on OK (a missing file passes). The first refusal is returned as the line
// `check` prints for it, "<file>: <message>"; the step then writes nothing. ParGen.xml is not
// checked here: the step reads only the values it uses and refuses those itself.
common::Status checkStepTables(TableStep step, const project::Project& project,
                               const text::TextTable& texts);

}  // namespace quillon::registry
