#include "core/text/language_file.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace quillon {

namespace {

constexpr std::string_view kPilcrow = "\xC2\xB6";  // "¶" in UTF-8
constexpr std::string_view kCommentMark = "/#/";

void appendUtf8(std::string& out, std::uint32_t cp) {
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

constexpr std::uint32_t kReplacement = 0xFFFD;

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    const std::size_t n = bytes.size() / 2;  // an odd last byte is no character
    for (std::size_t k = 0; k < n; ++k) {
        std::uint32_t u = unit(2 * k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n) {
            const std::uint32_t low = unit(2 * (k + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            u = kReplacement;
        appendUtf8(out, u);
    }
    return out;
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > s.size())
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += len;
    }
    return true;
}

// Windows-1252 code points of the bytes 0x80..0x9F; the five undefined bytes keep their
// C1 value.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string decodeCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c <= 0x9F)
            appendUtf8(out, kCp1252High[c - 0x80]);
        else
            appendUtf8(out, c);
    }
    return out;
}

// Blanks and control characters, as the loader trims them.
bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isTrimmed(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back()))
        s.remove_suffix(1);
    return s;
}

// The index of a language-file line: optional sign, then decimal digits, or hexadecimal
// digits after "$" or "0x".
std::optional<long long> parseIndex(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty())
        return std::nullopt;
    long long v = 0;
    for (const char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * base + d;
        if (v > 1'000'000)
            return std::nullopt;  // far beyond any index
    }
    return negative ? -v : v;
}

void applyLine(TextTable& table, std::string_view raw) {
    const std::string_view line = trim(raw);
    if (line.substr(0, 3) != "STR")
        return;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    // The index text ends one character before "=" (that character is the expected blank).
    if (eq < 4)
        return;
    const std::string_view indexText = trim(line.substr(3, eq - 4));
    const auto index = parseIndex(indexText);
    if (!index || *index < 0 || *index >= kTextCount)
        return;

    std::string_view text = trim(line.substr(eq + 1));
    if (text.empty())
        return;
    if (const std::size_t c = text.find(kCommentMark); c != std::string_view::npos) {
        text = trim(text.substr(0, c));
        // A text that was only a comment leaves the entry as it was, like an empty text.
        if (text.empty())
            return;
    }
    if (text.substr(0, kPilcrow.size()) == kPilcrow) text.remove_prefix(kPilcrow.size());
    if (const std::size_t p = text.find(kPilcrow); p != std::string_view::npos)
        text = text.substr(0, p);
    table.set(static_cast<int>(*index), std::string(text));
}

}  // namespace

std::string decodeLanguageBytes(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return decodeUtf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return decodeUtf16(bytes.substr(2), true);
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return decodeCp1252(bytes);
}

void applyLanguageText(TextTable& table, std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        applyLine(table, text.substr(start, end - start));
        if (end == text.size())
            break;
        // CR LF counts as one line end.
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

bool loadLanguageFile(TextTable& table, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return false;
    applyLanguageText(table, decodeLanguageBytes(ss.str()));
    return true;
}

std::filesystem::path languageFilePath(const std::filesystem::path& dirLanguage,
                                       std::string_view language) {
    if (language.empty() || language == "." || language == ".." ||
        language.find_first_of("/\\") != std::string_view::npos ||
        language.find('\0') != std::string_view::npos)
        return {};
    return dirLanguage / (std::string(language) + std::string(kLanguageExtension));
}

void selectLanguage(TextTable& table, const std::filesystem::path& dirLanguage,
                    std::string& language) {
    table.buildBuiltin();
    std::error_code ec;
    const auto own = languageFilePath(dirLanguage, language);
    if (!own.empty() && std::filesystem::is_regular_file(own, ec)) {
        loadLanguageFile(table, own);
        return;
    }
    language = std::string(kDefaultLanguage);
    const auto english = languageFilePath(dirLanguage, kDefaultLanguage);
    if (std::filesystem::is_regular_file(english, ec))
        loadLanguageFile(table, english);
}

}  // namespace quillon
