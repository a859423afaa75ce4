#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::project {
class Project;
}  // namespace quillon::project

namespace quillon {}  // namespace quillon

namespace quillon::generators {

// PROFIBUS DP carries at most this many bytes of process data per direction.
inline constexpr std::int64_t kGsdMaxDataLen = 244;
// The module list cuts each direction into modules of at most this many bytes.
inline constexpr std::int64_t kGsdMaxModuleLen = 64;

// What the GSD file is made from: the gateway's byte counts as stored in ParGen.xml.
struct GsdInputs {
    // Bytes the gateway sends to the master (the master's input data, PROFINET_NB_OUT).
    std::int64_t OutLen = 0;
    // Bytes the gateway receives from the master (the master's output data, PROFINET_NB_IN).
    std::int64_t InLen = 0;

    // Number of input modules (from OutLen) and of output modules (from InLen).
    int DiCount() const;
    int DoCount() const;
    int ModuleCount() const { return DiCount() + DoCount(); }
};

// Takes the byte counts from the configuration's ParGen.xml. A missing element or a text that
// is not a whole number reads as 0. Errors: no ParGen.xml (texts::ErrorPleaseSetSetCommunication),
// a file that cannot be read or is not well-formed (the parser's message, naming the file), a count
// outside 0..244 (texts::ErrorProfibusNumberByteIn for the bytes in, 539 for the bytes out).
common::Result<GsdInputs> gatherGsdInputs(const project::Project& project,
                                          const text::TextTable& texts);

// The refusal of counts DP cannot carry: texts::ErrorProfibusNumberByteIn or
// texts::ErrorProfibusNumberByteOut, or nothing when both are in range.
common::Status checkGsdInputs(const GsdInputs& inputs, const text::TextTable& texts);

// The whole GSD file: ASCII text, CR LF after every line. Counts outside 0..244 must have
// been refused by checkGsdInputs.
std::string buildGsdDocument(const GsdInputs& inputs);

// Checks the counts and writes the document to target atomically, replacing an existing file.
common::Status writeGsdFile(const GsdInputs& inputs, const std::filesystem::path& target,
                            const text::TextTable& texts);

// The name a chosen file is saved under: unchanged when, in lower case, its first ".gsd" is at
// its very end; otherwise with ".gsd" appended.
std::string withGsdExtension(std::string_view chosen);

}  // namespace quillon::generators
