/*
 * Reads a language file of STR lines into a text table, overriding built-in texts entry by entry.
 * selectLanguage rebuilds the built-in table first, then loads the chosen language's file. When
 * that file is missing, it falls back to the default language and resets the caller's choice.
 * loadLanguageFile reads the whole file as bytes, decodes them and hands the text to
 * applyLanguageText, which splits it into lines and passes each to applyLine.
 */
#include "core/project/language_file.h"

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/common/utf8_path.h"
#include "core/text/text_encoding.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace quillon::project {

namespace {

constexpr std::string_view kPilcrow = "\xC2\xB6";  // "¶" in UTF-8
constexpr std::string_view kCommentMark = "/#/";

// For example, "STR 12 = Open¶ /#/ note" sets entry 12 to "Open". A line is ignored when it lacks
// STR or "=", has an index outside the table, or has an empty text.
void applyLine(text::TextTable& table, std::string_view raw) {
    const std::string_view line = common::trimmed(raw);
    if (line.substr(0, 3) != "STR")
        return;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    // The index text ends one character before "=" (that character is the expected blank).
    if (eq < 4)
        return;
    const std::string_view indexText = common::trimmed(line.substr(3, eq - 4));
    const auto index = common::parseNumberText(indexText);
    if (!index || *index < 0 || *index >= text::kTextCount)
        return;

    std::string_view text = common::trimmed(line.substr(eq + 1));
    if (text.empty())
        return;
    if (const std::size_t c = text.find(kCommentMark); c != std::string_view::npos) {
        text = common::trimmed(text.substr(0, c));
        // A text that was only a comment leaves the entry as it was, like an empty text.
        if (text.empty())
            return;
    }
    // A leading pilcrow is dropped, then everything from the next pilcrow on is cut off.
    if (text.substr(0, kPilcrow.size()) == kPilcrow)
        text.remove_prefix(kPilcrow.size());
    if (const std::size_t p = text.find(kPilcrow); p != std::string_view::npos)
        text = text.substr(0, p);
    table.set(static_cast<int>(*index), std::string(text));
}

}  // namespace

void applyLanguageText(text::TextTable& table, std::string_view text) {
    std::size_t start = 0;
    // The <= lets a trailing empty segment after a final line end be visited; the loop stops once
    // a segment reaches the end of the text.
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

bool loadLanguageFile(text::TextTable& table, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return false;
    applyLanguageText(table, text::decodeTextBytes(ss.str()));
    return true;
}

std::filesystem::path languageFilePath(const std::filesystem::path& dirLanguage,
                                       std::string_view language) {
    // A name that is not a plain entry name yields an empty path, which selectLanguage treats as a
    // missing file.
    if (!common::isPlainEntryName(language))
        return {};
    return dirLanguage /
           common::pathFromUtf8(std::string(language) + std::string(kLanguageExtension));
}

void selectLanguage(text::TextTable& table, const std::filesystem::path& dirLanguage,
                    std::string& language) {
    table.buildBuiltin();
    std::error_code ec;
    const auto own = languageFilePath(dirLanguage, language);
    if (!own.empty() && std::filesystem::is_regular_file(own, ec)) {
        loadLanguageFile(table, own);
        return;
    }
    // The caller's language becomes the default even when the default file is also absent, which
    // leaves only the built-in texts.
    language = std::string(kDefaultLanguage);
    const auto english = languageFilePath(dirLanguage, kDefaultLanguage);
    if (std::filesystem::is_regular_file(english, ec))
        loadLanguageFile(table, english);
}

}  // namespace quillon::project
