#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/text/builtin_texts.h"
#include "core/text/text_ids.h"

namespace quillon::text {

// The user-interface text table: 2500 texts addressed by index. Built from the English
// texts; a language file then replaces entries by index.
class TextTable {
  public:
    TextTable() { buildBuiltin(); }

    // Clears the table and fills it with the built-in English texts.
    void buildBuiltin();

    // Text of index i; an index outside 0..2499 gives an empty text.
    const std::string& get(int index) const;
    const std::string& operator[](int index) const { return get(index); }
    void set(int index, std::string text);

  private:
    std::array<std::string, kTextCount> m_texts;
};

// The built-in English table, for callers that are given no other.
const TextTable& englishTexts();

// The text with %1 .. %9 replaced by args[0] .. args[8]; other "%" are kept.
std::string fillTextArgs(std::string_view text, std::initializer_list<std::string> args);

}  // namespace quillon::text
