#pragma once
#include <filesystem>
#include <vector>

#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/project/step_files.h"

namespace quillon {

class TextTable;

// One step file of a configuration: its name, how it is loaded and saved, and the check its
// window runs on OK, applied to the stored file.
struct ProjectFileEntry {
    StepFile id;
    const char* fileName;
    // Table files: the framing and tables the generic rule-file load and save go through.
    // Null for the files with their own model (ParGen.xml: params::loadParGen/saveParGen; the
    // scan list: eip::loadScanList/saveScanList, which keep target configurations per row).
    const FileSchema* ruleFile = nullptr;
    // Nothing when the file is missing or passes, else the message the window would show (or
    // the load error). Null while the file's window is not built: the file is not checked.
    Status (*check)(const std::filesystem::path& path, const TextTable& texts) = nullptr;
    // A check that depends on the variant (which panels ParGen.xml shows); where set, it is
    // used instead of `check`.
    Status (*checkForVariant)(const std::filesystem::path& path, const TextTable& texts,
                              int variant) = nullptr;
};

// Every step file, in kStepFiles order (the order `check` reports them).
const std::vector<ProjectFileEntry>& projectFileRegistry();

const ProjectFileEntry& projectFileEntry(StepFile id);

}  // namespace quillon
