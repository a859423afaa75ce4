#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/text/text_table.h"

namespace quillon::params {

// The longest name of station: the image holds 32 bytes, the last one a closing zero.
inline constexpr std::size_t kNameOfStationMax = 31;

// Whether a PROFINET controller will accept the text as a device's name of station:
// labels of lower-case letters, digits and "-" separated by "."; no label empty, longer than
// 63 or beginning or ending with "-"; at most 31 characters (the image keeps 32 bytes with a
// closing zero); not of the reserved forms
// "port-nnn" / "port-nnn-nnnnn" (first label) or "n.n.n.n" (an IPv4 address).
// Returns an empty text for a valid name, otherwise a short hint (two lines at most under the
// field) for the user: one of texts::EmptyProfinetControllerNeedsName..texts::TheFormNNN.
// The parameter window shows the hint and asks on OK whether to keep such a name.
std::string nameOfStationHint(std::string_view name, const text::TextTable& texts);

// The warning `check` and the GSDML step give about a stored name of station:
// texts::TheNameOfStationIs with the name and its hint; empty for a valid name and for an empty or
// blank one (the GSDML file then names the device "SERIAL").
std::string nameOfStationWarning(std::string_view name, const text::TextTable& texts);

// The question a window asks before it goes on despite such a warning (texts::ContinueAnyway, the
// warning starting with a capital letter).
std::string continueAnywayQuestion(std::string_view warning, const text::TextTable& texts);

}  // namespace quillon::params
