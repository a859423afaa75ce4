// The language-file loader on arbitrary bytes: decoding and line rules must never crash,
// and every entry stays a valid index.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/project/language_file.h"
#include "core/text/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static quillon::text::TextTable table;
    quillon::project::applyLanguageText(table, quillon::text::decodeTextBytes(std::string_view(
                                                   reinterpret_cast<const char*>(data), size)));
    return 0;
}
