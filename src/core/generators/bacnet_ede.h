#pragma once
#include <filesystem>
#include <string>

#include "core/common/result.h"
#include "core/project/project.h"
#include "core/text/text_table.h"

namespace quillon::generators {

// Local date and time of the generation (the timestamp line).
struct EdeTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// What the EDE file is made from: the configuration's object tables
// (BACnet_Slave_SetAccess.xml), its ParGen.xml for the device instance and the name limit, and
// its name for the project line.
struct EdeInput {
    project::Project project;  // copies share the files read
    std::string projectName;
};

// The file's text in the BACnet EDE layout, version 2: eight header lines, then one line of
// 16 fields per object of the read and then the write table, CR LF after each line, in
// Windows-1252. A missing tables file gives the header only; missing BACnet elements of
// ParGen.xml give an empty device instance and the 16-character limit. A text that would
// corrupt the columns (";", a double quote, CR or LF) or has a character without a
// Windows-1252 byte is refused with a message naming where it stands; so is a file that cannot
// be read or is not well-formed.
common::Result<std::string> BACnet_EDE_Text(const EdeInput& input, const EdeTime& time,
                                            const text::TextTable& texts = text::englishTexts());

// Write_BACnet_EDE: the text above written to `target`, atomically; nothing is written on a
// refusal.
common::Status Write_BACnet_EDE(const EdeInput& input, const std::filesystem::path& target,
                                const EdeTime& time,
                                const text::TextTable& texts = text::englishTexts());

}  // namespace quillon::generators
