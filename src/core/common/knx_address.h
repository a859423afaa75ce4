#pragma once
#include <string_view>

namespace quillon::common {

// Checks a KNX address text; returns true when it is an error.
// Group form (`group`): "a" (1..65535), "main/sub" (0..31, 0..2047, not both 0) or
// "main/middle/sub" (0..31, 0..7, 0..255, not all 0). Individual form: "a" (1..65535),
// "x.y" (accepted as it is) or "area.line.device" (0..15, 0..15, 0..255; 0.0.0 only with
// `allZero`). A part that is not a number fails.
bool Check_KNX_Address(std::string_view text, bool group, bool allZero);

// True when the text holds no "." (callers then take the group form).
bool Has_No_Dot(std::string_view text);

}  // namespace quillon::common
