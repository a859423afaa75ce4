#pragma once
#include <array>
#include <filesystem>

#include "core/common/xml_file.h"
#include "core/project/step_files.h"
#include "core/text/text_table.h"

namespace quillon::project {

// A configuration as one command read it: every step file of its folder, each read once (see
// XmlFile). The image compiler, the generators, the report and the checks take this value
// instead of reading files, so one command reads each file once however many of them run.
// A file that does not exist, cannot be read or is not well-formed is kept as such; only a
// reader that needs the file reports it, with the same message a read at that moment gives.
class Project {
  public:
    Project() = default;  // no configuration: every file missing

    // Reads every step file of `folder` (an empty folder: none).
    static Project load(const std::filesystem::path& folder,
                        const text::TextTable& texts = text::englishTexts());

    const std::filesystem::path& folder() const { return m_folder; }
    const common::XmlFile& file(StepFile id) const { return m_files[index(id)]; }
    // Puts `file` in the place of a step file (tests, and values made in memory).
    void setFile(StepFile id, common::XmlFile file) { m_files[index(id)] = std::move(file); }

  private:
    static std::size_t index(StepFile id) { return static_cast<std::size_t>(id); }

    std::filesystem::path m_folder;
    std::array<common::XmlFile, kStepFiles.size()> m_files;
};

}  // namespace quillon::project
