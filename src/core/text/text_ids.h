#pragma once

namespace quillon::texts {

// The names of the built-in texts: code says texts::ImportEds, not 859. A text's number is
// its key in language files and never changes; text_ids.def lists every name with its number,
// and builtin_texts.cpp checks at compile time that the list names exactly the table's entries.
enum TextId : int {
#define QUILLON_TEXT(name, index) name = index,
#include "core/text/text_ids.def"
#undef QUILLON_TEXT
};

}  // namespace quillon::texts
