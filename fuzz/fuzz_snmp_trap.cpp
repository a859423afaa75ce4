// Reads arbitrary bytes as SNMP_Trap.xml: the window's tables and checks, and the MIB
// generator's own reading, name checks and module text.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "core/common/rule_table.h"
#include "core/common/xml_file.h"
#include "core/generators/snmp_mib_writer.h"
#include "core/tables/snmp_trap.h"
#include "core/text/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillon;
    static const text::TextTable texts;
    pugi::xml_document doc;
    // The whole input is the document; there is no selector byte. Comments and whitespace-only
    // text nodes are kept.
    if (!doc.load_buffer(data, size,
                         pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single,
                         pugi::encoding_auto))
        return 0;

    // The generator reads the parsed document on its own, apart from the window's tables. It
    // builds the module only when checkMibNames reports nothing, and it runs before the root
    // check, so it also sees documents without a root.
    const generators::MibInputs inputs = generators::mibInputsFromDocument(doc);
    if (!generators::checkMibNames(inputs, texts))
        (void)generators::buildMibModule(inputs);

    const pugi::xml_node root = common::documentRoot(doc);
    if (!root)
        return 0;
    // The window side loads the SNMP_Trap_Read and SNMP_Trap_Write sections into their own tables.
    // It then checks them together and numbers the read rows, and all of these results are
    // discarded.
    common::RuleTable read(tables::snmpReadSchema());
    common::RuleTable write(tables::snmpWriteSchema());
    read.loadRows(root.child("SNMP_Trap_Read"));
    write.loadRows(root.child("SNMP_Trap_Write"));
    (void)tables::checkSnmpTrap(read, write, texts);
    (void)tables::snmpRowNumbers(read);
    return 0;
}
