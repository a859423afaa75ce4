#pragma once

#include <array>
#include <string_view>

namespace quillon::text {

inline constexpr int kTextCount = 2500;

// The built-in English texts, index 0..2499; unused indices hold a single blank.
std::array<std::string_view, kTextCount> builtinTexts();

}  // namespace quillon::text
