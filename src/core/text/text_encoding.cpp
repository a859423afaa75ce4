/*
 * Converts text bytes to UTF-8 and maps code points back to Windows-1252. decodeTextBytes picks
 * the source encoding from a byte-order mark or, without one, from whether the bytes pass the
 * strict UTF-8 check. It then hands them to the UTF-16 or Windows-1252 decoder, both of which
 * build their output through appendUtf8. utf8CodePoints and cp1252Byte go the other way, and
 * cp1252Byte uses the same 0x80..0x9F table as the decoder.
 */
#include "core/text/text_encoding.h"

#include <cstddef>

namespace quillon::text {

void appendUtf8(std::string& out, char32_t cp) {
    // Encodes by range; e.g. U+00E9 is below 0x800, giving 0xC0|(0xE9>>6) = 0xC3 and
    // 0x80|(0xE9&0x3F) = 0xA9. There is no range check, and callers in this file pass only values
    // up to 0x10FFFF outside the surrogate range.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        // lo and hi bound the second byte per lead byte: E0 needs A0 or more (no overlong
        // three-byte forms), ED at most 9F (no surrogates), F0 at least 90 (no overlong four-byte
        // forms), F4 at most 8F (nothing above U+10FFFF).
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0;
            if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F;
        } else {
            // Stray continuation bytes 80..BF, the overlong leads C0 and C1, and F5..FF fail here.
            return false;
        }
        // A sequence cut off by the end of the string fails.
        if (n - i < len)
            return false;
        const auto c1 = static_cast<unsigned char>(s[i + 1]);
        if (c1 < lo || c1 > hi)
            return false;
        for (std::size_t k = 2; k < len; ++k) {
            const auto ck = static_cast<unsigned char>(s[i + k]);
            if (ck < 0x80 || ck > 0xBF)
                return false;
        }
        i += len;
    }
    return true;
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // Two bytes form one 16-bit unit in the byte order the mark chose.
        return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 < bytes.size()) {
                const char32_t low = unit(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // A high unit followed by a low one forms one code point: D83D DE00 gives
                    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    i += 2;
                    continue;
                }
            }
            // An unpaired high surrogate and a lone low one both become U+FFFD; the unit after an
            // unpaired high one is read on its own in the next round.
            u = kReplacement;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            u = kReplacement;
        }
        appendUtf8(out, u);
    }
    // An odd trailing byte that cannot form a unit adds one U+FFFD.
    if (i < bytes.size())
        appendUtf8(out, kReplacement);
    return out;
}

// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1 controls, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string fromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        // Bytes below 0x80 copy as they are, 0x80..0x9F go through the table, and 0xA0..0xFF equal
        // their code points, e.g. 0xE9 becomes U+00E9, written as C3 A9.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else if (c < 0xA0)
            appendUtf8(out, kCp1252High[c - 0x80]);
        else
            appendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::u32string utf8CodePoints(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the number of continuation bytes; input is taken as valid, so a
        // stray continuation byte is read as a two-byte lead.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0   ? c
                      : extra == 1 ? (c & 0x1F)
                      : extra == 2 ? (c & 0x0F)
                                   : (c & 0x07);
        // The loop stops at the end of the string, so a cut-off sequence yields the bits read so
        // far; e.g. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::optional<char> cp1252Byte(char32_t cp) {
    // ASCII and 0xA0..0xFF map to the same byte; anything else must be found in the table, where
    // entry i stands for byte 0x80 + i.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp && !(cp >= 0x80 && cp < 0xA0))
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

std::string decodeTextBytes(std::string_view bytes) {
    // The UTF-8 mark is checked first, and each mark is stripped before decoding.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        const std::string_view body = bytes.substr(3);
        // A file that announces UTF-8 but is not: its bytes are read as Windows-1252 rather
        // than passed on as invalid text.
        return isValidUtf8(body) ? std::string(body) : fromCp1252(body);
    }
    if (bytes.starts_with("\xFF\xFE"))
        return fromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return fromUtf16(bytes.substr(2), true);
    // Plain ASCII is valid UTF-8, so it is returned unchanged.
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return fromCp1252(bytes);
}

}  // namespace quillon::text
