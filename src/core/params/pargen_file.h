#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/common/result.h"
#include "core/common/xml_file.h"
#include "core/project/step_files.h"
#include "core/text/text_table.h"

namespace quillon::params {

// ParGen.xml: the communication parameters of both sides of the gateway.
inline constexpr const char* kParGenFileName = project::stepFileName(project::StepFile::ParGen);
inline constexpr const char* kParGenRoot = "Par_Gen";
inline constexpr const char* kParGenVersionComment = "SW_VERSION = 1.020";

// The two ports are fixed: whatever the file holds, these are shown and written.
inline constexpr const char* kEtherNetIPMasterPort = "44818";
inline constexpr const char* kProfinetPort = "34964";

// Check boxes are stored as "1" (checked) and "0"; only an exact "1" reads as checked.
inline constexpr const char* kChecked = "1";
inline constexpr const char* kUnchecked = "0";

using OctetTexts = std::array<std::string, 4>;

// One network side: address, mask and default gateway as four octet texts each, and whether
// the gateway is used. Octet texts are kept exactly as typed ("007" stays "007").
struct IpSide {
    OctetTexts IP;
    OctetTexts SM;
    OctetTexts GAT;
    bool EN_GAT = false;

    bool operator==(const IpSide&) const = default;
};

// The values of ParGen.xml, each the unchanged text of its field. Members start at the
// defaults a reader applies to a missing element.
struct ParGen {
    IpSide EtherNetIP_Master{
        {"192", "168", "0", "5"}, {"255", "255", "255", "0"}, {"192", "168", "0", "1"}, false};
    IpSide PROFINET{
        {"192", "168", "0", "6"}, {"255", "255", "255", "0"}, {"192", "168", "0", "1"}, false};
    std::string PROFINET_NAME_STA = "devicename1";
    // Not shown in this variant; carried from file to file unchanged.
    std::string PROFINET_NB_IN = "1438";
    std::string PROFINET_NB_OUT = "1438";
    bool PROFINET_Create_Single_Module = false;
    bool PROFINET_ENABLE_DIAGNOSTIC = false;
    // Not shown in this variant; carried from file to file unchanged.
    std::string PROFINET_DIAGNOSTIC_ADDRESS = "0";
    // Every further element of the root (the panels of other variants, elements of later
    // versions), name and text, in file order: written back after the 34 unchanged, so a file
    // of one variant opened by another loses nothing.
    std::vector<std::pair<std::string, std::string>> others;

    bool operator==(const ParGen&) const = default;
};

// The element names in the order the writer produces them (34 elements).
const std::array<std::string_view, 34>& parGenElementNames();

// The text of an element by name: one of the 34 (a check box "1"/"0", a port its fixed
// value) or one of `others`; nothing when it is neither.
std::optional<std::string> elementText(const ParGen& values, std::string_view element);
// Sets an element by name: one of the 34 (a check box is checked by exactly "1"; the ports
// are fixed and ignore it), else the first of `others` with that name, appended when missing.
void setElementText(ParGen& values, std::string_view element, const std::string& text);
// Whether the element is one of the 34.
bool isParGenElement(std::string_view element);

// Reads the values from a parsed document: the first element of the document is the root
// (its name is not checked); each value is the text of the first child element of its name,
// or its default when missing. The port elements are ignored.
ParGen readParGen(const pugi::xml_document& doc);

// ParGen.xml as stored, for readers that apply their own defaults (the image compiler, the
// generators): the values, with the editor's defaults for missing elements, and which
// elements the file held.
struct StoredParGen {
    ParGen values;
    std::array<bool, 34> held{};  // per element, in parGenElementNames() order

    // Whether the file held the element of a text field of ParGen (e.g.
    // &ParGen::PROFINET_NAME_STA).
    bool holds(std::string ParGen::*field) const;
};

// Reads a parsed document as stored (see readParGen).
StoredParGen readStoredParGen(const pugi::xml_document& doc);

// ParGen.xml as stored (a configuration's Project::file(StepFile::ParGen)): nothing when the
// file does not exist; the file's error (naming it, the line and the parser's message) when it
// cannot be read or is not well-formed.
common::Result<std::optional<StoredParGen>> storedParGen(const common::XmlFile& file);

// The values of ParGen.xml: as storedParGen, with all defaults for a missing file.
common::Result<ParGen> parGenValues(const common::XmlFile& file);
// The same, read from `path` (a window loading the file it edits).
common::Result<ParGen> loadParGen(const std::filesystem::path& path,
                                  const text::TextTable& texts = text::englishTexts());

// Builds the document: root, version comment, then the 34 elements in order, then `others`.
void writeParGen(const ParGen& values, pugi::xml_document& doc);

// The file's bytes as saveParGen writes them.
std::string parGenToString(const ParGen& values);

// Writes ParGen.xml atomically, replacing any earlier file.
common::Status saveParGen(const ParGen& values, const std::filesystem::path& path,
                          const text::TextTable& texts = text::englishTexts());

}  // namespace quillon::params
