/*
 * Reads language files and lays their texts over a TextTable. A file's bytes are decoded to UTF-8
 * and split into lines at CR, LF or CR LF. Each line of the form STR <index> = <text> replaces the
 * entry at that index, and every other line is skipped. selectLanguage first resets the table to
 * the built-in texts. It then loads the chosen language's file or, when that file is missing,
 * falls back to the default language and writes that name back into the caller's string.
 */
#include "core/text/language_file.h"

#include "core/text/text_encoding.h"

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

// Blanks and control characters, as the loader trims them.
bool isTrimmed(char c) {
    // Compared as unsigned, so UTF-8 bytes (0x80 and up) are never trimmed, only ASCII blanks and
    // control characters.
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
        // Checked after each digit, so v stays below 16 × 1,000,000 + 16 and never overflows; e.g.
        // "$1F" gives 31, "-5" gives -5 (rejected by the caller) and a bare "0x" gives nothing.
        if (v > 1'000'000)
            return std::nullopt;  // far beyond any index
    }
    return negative ? -v : v;
}

void applyLine(TextTable& table, std::string_view raw) {
    const std::string_view line = trim(raw);
    // Only lines starting with uppercase STR count; any other line leaves the table untouched.
    if (line.substr(0, 3) != "STR")
        return;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    // The index text ends one character before "=" (that character is the expected blank).
    if (eq < 4)
        return;
    // For "STR 12 = Hello", eq is 7 and the index text is the three characters from position 3, "
    // 12", trimmed to "12"; the eq < 4 test above keeps eq - 4 from going below zero.
    const std::string_view indexText = trim(line.substr(3, eq - 4));
    const auto index = parseIndex(indexText);
    if (!index || *index < 0 || *index >= kTextCount)
        return;

    std::string_view text = trim(line.substr(eq + 1));
    // An empty text keeps the entry's current text, so a file can leave an index at its built-in
    // value.
    if (text.empty())
        return;
    if (const std::size_t c = text.find(kCommentMark); c != std::string_view::npos) {
        text = trim(text.substr(0, c));
        // A text that was only a comment leaves the entry as it was, like an empty text.
        if (text.empty())
            return;
    }
    // A leading pilcrow is dropped and the text ends at the next one, which keeps blanks the trim
    // would remove: "¶ Hello ¶" becomes " Hello ".
    if (text.substr(0, kPilcrow.size()) == kPilcrow)
        text.remove_prefix(kPilcrow.size());
    if (const std::size_t p = text.find(kPilcrow); p != std::string_view::npos)
        text = text.substr(0, p);
    table.set(static_cast<int>(*index), std::string(text));
}

}  // namespace

void applyLanguageText(TextTable& table, std::string_view text) {
    std::size_t start = 0;
    // Each pass hands one line to applyLine; an empty input still makes one call with an empty
    // line, which applyLine ignores.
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
    // Read in binary so the byte-order mark and CR bytes reach decodeTextBytes and the line
    // splitter unchanged; false only when the file cannot be opened or read, and then nothing is
    // applied.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return false;
    applyLanguageText(table, decodeTextBytes(ss.str()));
    return true;
}

std::filesystem::path languageFilePath(const std::filesystem::path& dirLanguage,
                                       std::string_view language) {
    // Names that are empty, dot or dot-dot, or that hold a path separator or NUL give an empty
    // path, which selectLanguage treats as no file.
    if (language.empty() || language == "." || language == ".." ||
        language.find_first_of("/\\") != std::string_view::npos ||
        language.find('\0') != std::string_view::npos)
        return {};
    return dirLanguage / (std::string(language) + std::string(kLanguageExtension));
}

void selectLanguage(TextTable& table, const std::filesystem::path& dirLanguage,
                    std::string& language) {
    // Resetting first means entries a file lacks show the built-in texts, not those of a
    // previously loaded language.
    table.buildBuiltin();
    std::error_code ec;
    const auto own = languageFilePath(dirLanguage, language);
    // With the error_code overload, a failing filesystem query counts as no file instead of
    // throwing.
    if (!own.empty() && std::filesystem::is_regular_file(own, ec)) {
        // Once the own file exists, the language name is kept even if loading it fails.
        loadLanguageFile(table, own);
        return;
    }
    // The caller's language becomes the default name whether or not the default file exists; with
    // neither file the table keeps only the built-in texts.
    language = std::string(kDefaultLanguage);
    const auto english = languageFilePath(dirLanguage, kDefaultLanguage);
    if (std::filesystem::is_regular_file(english, ec))
        loadLanguageFile(table, english);
}

}  // namespace quillon
