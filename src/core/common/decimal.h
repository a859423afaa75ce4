#pragma once
#include <string>
#include <string_view>

namespace quillon::common {

// Writes a decimal number text with the given separator: with '.' every ',' becomes '.',
// with any other separator every '.' becomes ','. The separator is the caller's (the GUI
// reads it from the user's locale), so the core stays free of regional settings.
std::string Set_Decimal_Separator(std::string_view text, char separator);

}  // namespace quillon::common
