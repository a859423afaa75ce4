#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/common/result.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::project {
class Project;
}  // namespace quillon::project

namespace quillon {}  // namespace quillon

namespace quillon::generators {

// One SNMP variable of the MIB: an enabled row of a section of SNMP_Trap.xml.
struct MibEntry {
    std::string Description;  // empty when the row has none
    bool IsInt = false;       // Type reads "INT" in any letter case
    int row = 0;              // position of the row element in its section (1-based), for messages
};

// What the MIB is made from, gathered afresh from SNMP_Trap.xml on every run: the enabled rows
// of SNMP_Trap_Read (MIB_List_1) and SNMP_Trap_Write (MIB_List_2), in file order, entry i
// (from 1) being the i-th of its list.
struct MibInputs {
    std::vector<MibEntry> MIB_List_1;
    std::vector<MibEntry> MIB_List_2;
};

// The generator's own reading of a parsed SNMP_Trap.xml: of the first 256 row elements of each
// section, those whose Enable reads "Y" in any letter case (a row without Enable is left out).
// A missing section gives an empty list; rows are taken whatever their Community Name.
MibInputs mibInputsFromDocument(const pugi::xml_document& doc);

// Takes the configuration's SNMP_Trap.xml. A missing file gives empty lists; a file that cannot
// be read or is not well-formed gives its Error naming it, its line and the parser's message.
common::Result<MibInputs> gatherMibInputs(const project::Project& project);

// The object name of entry `number` (from 1) of a list: its description, or "bufferinval"
// (read list) / "bufferoutval" (write list) followed by the number.
std::string mibObjectName(const MibEntry& entry, int number, bool readList);

// Names that must hold for the module to compile: every described entry's description passes
// the description rule (letters and digits, a lowercase first letter) and has at most 64
// characters, names none of the module's own objects (fixed or generated) and differs from the
// other entries' descriptions. The first offending entry's message ("Error row 3!! [SNMP Read]
// ..."), or nothing.
std::optional<std::string> checkMibNames(const MibInputs& inputs, const text::TextTable& texts);

// The whole MIB module: ASCII, CR LF after every line, one definition per line.
std::string buildMibModule(const MibInputs& inputs);

// Gathers the inputs, checks the names and writes the module to target atomically, replacing an
// existing file. Nothing is written when any step fails.
common::Status writeMibFile(const project::Project& project, const std::filesystem::path& target,
                            const text::TextTable& texts);

}  // namespace quillon::generators
