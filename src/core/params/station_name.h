#pragma once
#include <string>
#include <string_view>

#include "core/text/text_table.h"

namespace quillon::params {

// Whether a PROFINET controller will accept the text as a device's name of station:
// labels of lower-case letters, digits and "-" separated by "."; no label empty, longer than
// 63 or beginning or ending with "-"; at most 240 characters; not of the reserved forms
// "port-nnn" / "port-nnn-nnnnn" (first label) or "n.n.n.n" (an IPv4 address).
// Returns an empty text for a valid name, otherwise a short hint (two lines at most under the
// field) for the user: one of texts 2417..2424.
// The parameter window only shows the hint: such names are still saved.
std::string nameOfStationHint(std::string_view name, const TextTable& texts);

}  // namespace quillon::params
