#include "core/text/text_table.h"

namespace quillon {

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

}  // namespace quillon
