#pragma once
#include <optional>
#include <string>

#include "core/common/result.h"
#include "core/params/pargen_file.h"
#include "core/text/text_table.h"

namespace quillon::params {

// The check the parameter window of `variant` runs on OK: the EtherNet/IP Master panel, then
// the variant's own panel, each from the top row down over the rows its arrangement shows
// (address, mask, and the gateway only when its box is ticked; for 31413 nothing but the
// octets). Returns the first failure's message.
common::Status Controllo_dati(const ParGen& values, const text::TextTable& texts,
                              int variant = 31413);

// Runs Controllo_dati on the values of ParGen.xml as the window of `variant` shows them: the
// file's error when it cannot be read or is not well-formed, else the check's message.
common::Status checkParGenFileFor(const common::XmlFile& file, const text::TextTable& texts,
                                  int variant);
// The same for variant 31413.
common::Status checkParGenFile(const common::XmlFile& file, const text::TextTable& texts);

// Warnings about ParGen.xml that stop no step. texts::SettingsNeverSavedDefaultsWould when the file
// does not exist: the image compiler and the generators would take their defaults. Nothing
// otherwise.
std::optional<std::string> parGenNeverSavedWarning(const common::XmlFile& file,
                                                   const text::TextTable& texts);
// nameOfStationWarning for the stored name of station (the GSDML step's). Nothing when the
// file is missing or cannot be loaded (the check reports that).
std::optional<std::string> parGenStationNameWarning(const common::XmlFile& file,
                                                    const text::TextTable& texts);
// Whether the variant's own panel is PROFINET (its name of station is then checked).
bool variantHasNameOfStation(int variant);
// The same for a variant whose panel is PROFINET; nothing for the others.
std::optional<std::string> parGenStationNameWarningFor(const common::XmlFile& file,
                                                       const text::TextTable& texts, int variant);

}  // namespace quillon::params
