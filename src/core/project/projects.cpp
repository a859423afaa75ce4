/*
 * Configuration names and folders under Dir_Projects: names are checked against the rule of
 * checkConfigurationName and turned into messages from the text table, and folders are created,
 * listed and opened by setting Name_Project and Dir_Project in AppState. Listing, sorting and
 * finding the active name all compare through compareIgnoringCase. That function decodes UTF-8 one
 * code point at a time and folds a fixed set of capitals to lower case, so the Open window's order
 * and its preselection agree on which names are the same.
 */
#include "core/project/projects.h"

#include "core/common/ascii_text.h"
#include "core/common/utf8_path.h"
#include "core/project/step_files.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

namespace quillon::project {

namespace {

// Next code point of UTF-8 text at i (invalid bytes count as themselves).
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
    // Requires i < s.size(); the lead byte gives the sequence length, and a stray continuation
    // byte or unknown lead is taken as a one-byte character.
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80             ? 1
                      : (c & 0xE0) == 0xC0 ? 2
                      : (c & 0xF0) == 0xE0 ? 3
                      : (c & 0xF8) == 0xF0 ? 4
                                           : 1;
    if (len == 1 || i + len > s.size()) {
        ++i;
        return c;
    }
    // 0x7F >> len keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. Example "é" = C3 A9: 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = c & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        // A broken sequence advances by one byte only, so the bytes after the lead are decoded
        // afresh on the next call.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

// Lower case of the letters users type in configuration names: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic capitals.
std::uint32_t foldCase(std::uint32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    // Latin-1 capitals À to Þ sit 32 below their small letters; 0xD7, the multiplication sign, is
    // left alone.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    // In Latin Extended-A capital and small letter alternate in pairs, mostly with the capital on
    // the even code point (Ā 0x100 to ā 0x101); the four excluded code points are returned as they
    // are.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // In these two runs the pairing is shifted by one, with the capital on the odd code point
        // (Ĺ 0x139 to ĺ 0x13A).
        const bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower)
            return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 32;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    // Cyrillic Ѐ to Џ map 80 up, to ѐ to џ (0x400 to 0x450); the main alphabet is handled by the
    // range above.
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

// Three-way comparison of folded code points: "ABC" equals "abc", and when one text runs out first
// it sorts first, so "Abc" comes before "abcd".
int compareIgnoringCase(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::uint32_t x = foldCase(nextCodePoint(a, i));
        const std::uint32_t y = foldCase(nextCodePoint(b, j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

}  // namespace

std::string configurationNameReason(const text::TextTable& texts, const std::string& name) {
    const common::ConfigNameCheck check = common::checkConfigurationName(name);
    switch (check.fault) {
        case common::ConfigNameFault::None:
            return {};
        case common::ConfigNameFault::Empty:
            return texts.get(texts::NewConfErrorNameProjectIsNot2);
        case common::ConfigNameFault::OnlyBlanks:
            return texts.get(texts::ItHoldsOnlyBlanks);
        case common::ConfigNameFault::EndsWithBlankOrDot:
            return texts.get(texts::ItEndsWithBlankOr);
        case common::ConfigNameFault::ForbiddenCharacter:
            return text::fillTextArgs(texts.get(texts::ItHoldsCharacterConfigurationName),
                                      {check.detail});
        case common::ConfigNameFault::ReservedName:
            return text::fillTextArgs(texts.get(texts::IsDeviceNameReservedBy), {check.detail});
    }
    // Reached only for a fault value outside the cases above.
    return {};
}

// An empty name gives the bare reason, as there is no name to quote; any other refusal wraps the
// reason in ErrorCannotBeNameOf, with the name first and the reason second.
std::string configurationNameProblem(const text::TextTable& texts, const std::string& name) {
    if (name.empty())
        return texts.get(texts::NewConfErrorNameProjectIsNot2);
    std::string why = configurationNameReason(texts, name);
    return why.empty() ? why
                       : text::fillTextArgs(texts.get(texts::ErrorCannotBeNameOf), {name, why});
}

common::Result<std::filesystem::path> createProject(AppState& state, const text::TextTable& texts,
                                                    const std::string& name) {
    if (name.empty())
        return common::Error{texts.get(texts::NewConfErrorNameProjectIsNot2)};
    // Also keeps out separators, "." and "..", which would reach a folder outside PROJECTS.
    if (std::string why = configurationNameProblem(texts, name); !why.empty())
        return common::Error{std::move(why)};
    const std::filesystem::path dir = state.Dir_Projects / common::pathFromUtf8(name);
    std::error_code ec;
    // Checked first so that an existing configuration gets its own message; create_directory also
    // returns false for a plain file of that name, which then gets the next message.
    if (std::filesystem::is_directory(dir, ec))
        return common::Error{texts.get(texts::ErrorNameProjectIsNot)};
    // An empty Dir_Projects is refused before create_directory, since dir would then be the bare
    // name, relative to the working folder.
    if (state.Dir_Projects.empty() || !std::filesystem::create_directory(dir, ec) || ec)
        return common::Error{texts.get(texts::NewConfErrorNameProjectIsNot)};
    std::filesystem::create_directories(dir / "bin",
                                        ec);  // not reported: compiling creates it when missing
    // The state changes only once the folder exists, so any refusal leaves the active
    // configuration as it was.
    state.Name_Project = name;
    state.Dir_Project = dir;
    return dir;
}

std::vector<std::string> listProjects(const std::filesystem::path& dirProjects) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code constructor makes a missing or unreadable Dir_Projects give an empty list
    // instead of an exception.
    std::filesystem::directory_iterator it(dirProjects, ec);
    if (ec)
        return names;
    for (const auto& entry : it) {
        std::error_code e2;
        // directory_entry::is_directory follows links, so a link to a folder is listed too; an
        // entry whose type cannot be read is skipped.
        if (entry.is_directory(e2))
            names.push_back(common::pathToUtf8(entry.path().filename()));
    }
    std::sort(names.begin(), names.end(), projectNameLess);
    return names;
}

bool projectNameLess(const std::string& a, const std::string& b) {
    const int c = compareIgnoringCase(a, b);
    // Names equal apart from case fall back to byte order, e.g. "Abc" before "abc" because 'A' is
    // 0x41 and 'a' 0x61, which gives std::sort a strict order.
    return c != 0 ? c < 0 : a < b;
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    return compareIgnoringCase(a, b) == 0;
}

std::string activeProjectName(const AppState& state) {
    if (state.Dir_Project.empty())
        return {};
    return common::pathToUtf8(state.Dir_Project.filename());
}

int preselectedProject(const std::vector<std::string>& names, const AppState& state) {
    if (names.empty())
        return -1;
    const std::string active = activeProjectName(state);
    // The first case-insensitive match wins; with no active configuration, active is empty and
    // matches only an empty entry, so 0 is chosen.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameNameIgnoringCase(names[i], active))
            return static_cast<int>(i);
    return 0;
}

void openProject(AppState& state, const std::string& name) {
    // The folder is neither checked nor created here; an empty name clears Dir_Project, so
    // activeProjectName then gives an empty name too.
    state.Name_Project = name;
    if (name.empty())
        state.Dir_Project.clear();
    else
        state.Dir_Project = state.Dir_Projects / common::pathFromUtf8(name);
}

}  // namespace quillon::project
