#pragma once
#include "core/common/result.h"
#include "core/params/pargen_file.h"
#include "core/text/text_table.h"

namespace quillon::params {

// The check the parameter window runs on OK: every octet of the EtherNet/IP Master side, then
// of the PROFINET side (address, mask, and the gateway only when its box is ticked) must read
// as a whole number 0..255. Returns the first failure's message; nothing else is checked.
Status Controllo_Dati(const ParGen& values, const TextTable& texts);

// Loads ParGen.xml and runs Controllo_Dati on the stored values: the load error of a file
// that is not well-formed, else the check's message.
Status checkParGenFile(const std::filesystem::path& path, const TextTable& texts);

}  // namespace quillon::params
