#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/project/project.h"
#include "core/project/step_files.h"

namespace quillon::text {
class TextTable;
}

namespace quillon {}  // namespace quillon

namespace quillon::registry {

// The descriptor of one step file of a configuration: its name, its tables, its checks and the
// variants whose steps use it. Windows, the command line, the report and the CSV transfer take
// all of this from here. The path of the file is computed from the configuration folder when
// needed (stepFilePath, AppState::filePath).
struct ProjectFileEntry {
    project::StepFile id;
    const char* fileName;
    // The tables its window edits, their framing and file order (made on first use: some carry
    // long item lists). Null for ParGen.xml. The BACnet tables come here at their default size;
    // ruleFileSchema (core/registry/rule_table_transfer.h) sizes them for a configuration.
    const common::FileSchema& (*schema)() = nullptr;
    // The file has a model of its own (the scan list: eip::loadScanList/saveScanList keep
    // target configurations per row); otherwise a table file goes through the generic
    // loadRuleFile / saveRuleFile with `schema`.
    bool ownModel = false;
    // The check the window runs on OK over its tables (made from `schema`, in its order): the
    // first failure, with its cell where it is one cell's (`table` counts the file's tables in
    // order), or nothing. Null for ParGen.xml (its window checks its panels).
    common::Status (*checkTables)(const std::vector<const common::RuleTable*>& tables,
                                  const text::TextTable& texts) = nullptr;
    // The window's check applied to the file as the configuration holds it: nothing when the
    // file is missing or passes, else the message the window would show (or the load error).
    common::Status (*check)(const project::Project& project,
                            const text::TextTable& texts) = nullptr;
    // A check that depends on the variant (which panels ParGen.xml shows); where set, the
    // command line's `check` uses it instead of `check`.
    common::Status (*checkForVariant)(const project::Project& project, const text::TextTable& texts,
                                      int variant) = nullptr;
    // The variants whose main window has a step for the file; empty: every variant.
    std::vector<int> variants;

    // The schema of a table file loaded and saved by the generic rule-file functions; null for
    // ParGen.xml and the scan list.
    const common::FileSchema* ruleFile() const { return schema && !ownModel ? &schema() : nullptr; }
    bool usedBy(int variant) const;
    // The file as its step writes it when nothing was entered: ParGen.xml with the values
    // `variant`'s window shows for a missing file, empty tables otherwise (the BACnet tables at
    // their default size).
    std::string defaultContents(int variant = 31413) const;
};

// Every step file, in kStepFiles order (the order `check` reports them).
const std::vector<ProjectFileEntry>& projectFileRegistry();

const ProjectFileEntry& projectFileEntry(project::StepFile id);

}  // namespace quillon::registry
