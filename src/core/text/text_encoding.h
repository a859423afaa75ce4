#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quillon::text {

// Decodes the bytes of a text file written by others (language files, EDS files) to UTF-8:
// a byte-order mark selects UTF-8 or UTF-16 LE/BE; without one the bytes are UTF-8 when they
// are valid UTF-8, else Windows-1252. Invalid sequences never pass through: a UTF-8 mark over
// invalid bytes reads them as Windows-1252, and broken UTF-16 gives U+FFFD.
std::string decodeTextBytes(std::string_view bytes);

// Appends code point cp to out in UTF-8.
void appendUtf8(std::string& out, char32_t cp);

// Splits valid UTF-8 into its code points.
std::u32string utf8CodePoints(std::string_view utf8);

// The Windows-1252 byte of a code point; nothing for one the code page lacks (the five
// unassigned bytes and the C1 controls included).
std::optional<char> cp1252Byte(char32_t cp);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view s);

}  // namespace quillon::text
