#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/project/project.h"
#include "core/text/text_table.h"

namespace quillon::generators {

// At most this many scan-list connections become GSDML modules.
inline constexpr int kGsdmlMaxModules = 10;

// What the GSDML file is made from, gathered afresh from the project files on every run.
struct GsdmlInputs {
    std::string StationName = "SERIAL";
    bool SingleModule = false;
    bool Diagnostic = false;
    // Number of I/O modules; In[j - 1] and Out[j - 1] are module j's byte counts.
    int N = 0;
    std::array<std::int64_t, kGsdmlMaxModules> In{};
    std::array<std::int64_t, kGsdmlMaxModules> Out{};

    // A separate diagnostic module is written only when the data is not in one module.
    bool DiagModule() const { return Diagnostic && !SingleModule; }
};

// Takes the configuration's ParGen.xml and scan list file. A missing file gives the defaults
// (name "SERIAL", no flags, no modules); a file that cannot be read or is not well-formed XML
// gives its Error naming it, its line and the parser's message.
common::Result<GsdmlInputs> gatherGsdmlInputs(const project::Project& project);

// The whole GSDML document: UTF-8 bytes (plain ASCII: everything else is written as character
// references), tab-indented, CR LF after every line.
std::string buildGsdmlDocument(const GsdmlInputs& inputs);

// Gathers the inputs and writes the document to target atomically, replacing an existing file.
common::Status writeGsdmlFile(const project::Project& project, const std::filesystem::path& target,
                              const text::TextTable& texts = text::englishTexts());

// "0x" followed by eight upper-case hexadecimal digits.
std::string gsdmlHex(std::uint32_t value);

// Escapes text for an XML attribute value in an ASCII document: the five reserved characters
// as entities, tab/CR/LF and everything outside ASCII as numeric references; characters XML
// cannot carry (other control characters, malformed UTF-8) become U+FFFD.
std::string escapeXmlAscii(std::string_view utf8);

}  // namespace quillon::generators
