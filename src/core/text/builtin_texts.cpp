/*
 * Builds the built-in text array, filling every index with one blank.
 */
#include "core/text/builtin_texts.h"
namespace quillon {
std::array<std::string_view, kTextCount> builtinTexts() {
    std::array<std::string_view, kTextCount> t;
    t.fill(" ");
    return t;
}
}  // namespace quillon
