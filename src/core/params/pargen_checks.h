#pragma once
#include "core/common/result.h"
#include "core/params/pargen_file.h"
#include "core/text/text_table.h"

namespace quillon::params {

// The check the parameter window of `variant` runs on OK: the EtherNet/IP Master panel, then
// the variant's own panel, each from the top row down over the rows its arrangement shows
// (address, mask, and the gateway only when its box is ticked; for 31413 nothing but the
// octets). Returns the first failure's message.
Status Controllo_dati(const ParGen& values, const TextTable& texts, int variant = 31413);

// Loads ParGen.xml and runs Controllo_dati on the stored values: the load error of a file
// that is not well-formed, else the check's message.
Status checkParGenFileFor(const std::filesystem::path& path, const TextTable& texts, int variant);
// The same for variant 31413.
Status checkParGenFile(const std::filesystem::path& path, const TextTable& texts);

}  // namespace quillon::params
