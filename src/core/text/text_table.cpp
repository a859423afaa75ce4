/*
 * Holds kTextCount texts by number: buildBuiltin overwrites every entry, set replaces one and get
 * reads one. Indices outside the table are ignored by set and read as an empty string by get.
 * fillTextArgs fills %1..%9 placeholders.
 */
#include "core/text/text_table.h"

namespace quillon::text {

void TextTable::buildBuiltin() {
    const auto texts = builtinTexts();
    for (int i = 0; i < kTextCount; ++i)
        m_texts[i] = std::string(texts[i]);
}

const std::string& TextTable::get(int index) const {
    static const std::string empty;
    if (index < 0 || index >= kTextCount)
        return empty;
    return m_texts[index];
}

void TextTable::set(int index, std::string text) {
    if (index >= 0 && index < kTextCount)
        m_texts[index] = std::move(text);
}

const TextTable& englishTexts() {
    // Built once on first call and shared by every caller.
    static const TextTable english;
    return english;
}

std::string fillTextArgs(std::string_view text, std::initializer_list<std::string> args) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // When next is below '1' this wraps to a huge value, which the arg < args.size() test
        // rejects; e.g. "Row %1 of %2" with {"3","9"} gives "Row 3 of 9", while %3 with two
        // arguments stays as written.
        const std::size_t arg = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && arg < args.size()) {
            out += *(args.begin() + arg);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace quillon::text
