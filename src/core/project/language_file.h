#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "core/text/text_table.h"

namespace quillon::project {

// The extension of language files; a language's name is its file name without it.
inline constexpr std::string_view kLanguageExtension = ".lng";
inline constexpr std::string_view kDefaultLanguage = "English";

// Applies the lines of a language file (decoded by decodeTextBytes) to the table:
//   STR<index> = <text> /#/ <comment>
// with the loader's historical rules kept exactly, for files made for the earlier tool:
// the character just before the first "=" is never part of the index ("STR12=x" sets index 1);
// the text is trimmed, cut at the first "/#/" and trimmed again; a text that is empty at
// either point leaves the entry as it was; a leading "¶" is dropped and the text ends before
// the next "¶" (so blanks can be kept); later lines win. Other lines are ignored.
void applyLanguageText(text::TextTable& table, std::string_view text);

// Reads a language file and applies it. A file that cannot be read changes nothing and
// gives false.
bool loadLanguageFile(text::TextTable& table, const std::filesystem::path& path);

// The path of a language's file in the language folder, or an empty path when the name
// cannot be a plain file name there (empty, a path separator, "." or "..").
std::filesystem::path languageFilePath(const std::filesystem::path& dirLanguage,
                                       std::string_view language);

// Selecting the language: builds the built-in table, then applies the file of `language`;
// when that file does not exist, `language` becomes "English" and English.lng is applied if
// present (otherwise the built-in texts stay).
void selectLanguage(text::TextTable& table, const std::filesystem::path& dirLanguage,
                    std::string& language);

}  // namespace quillon::project
