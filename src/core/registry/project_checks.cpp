/*
 * Runs each registry entry's check against a loaded project and returns one result line per
 * checked file, with ParGen.xml warnings around its line. Entries without any check are skipped.
 * The never-saved warning is taken before the existence test, so it can appear for a missing file.
 * anyCheckFailed then scans the lines for failures.
 */
#include "core/registry/project_checks.h"

#include <algorithm>

#include "core/params/pargen_checks.h"
#include "core/registry/project_file_registry.h"

namespace quillon::registry {

std::vector<FileCheckLine> checkProjectFiles(const project::Project& project,
                                             const text::TextTable& texts, int variant) {
    using Kind = FileCheckLine::Kind;
    std::vector<FileCheckLine> lines;
    for (const ProjectFileEntry& c : projectFileRegistry()) {
        // Entries with neither check are not reported at all.
        if (!c.check && !c.checkForVariant)
            continue;
        const common::XmlFile& file = project.file(c.id);
        // This warning comes before the existence test, so a missing ParGen.xml can still warn.
        if (c.id == project::StepFile::ParGen)
            if (const auto w = params::parGenNeverSavedWarning(file, texts))
                lines.push_back({c.fileName, Kind::Warning, *w});
        // A missing file gives no line.
        if (!file.isRegularFile())
            continue;
        // The variant check is preferred where it is set.
        const common::Status st = c.checkForVariant ? c.checkForVariant(project, texts, variant)
                                                    : c.check(project, texts);
        // A set Status holds the failure.
        lines.push_back(st ? FileCheckLine{c.fileName, Kind::Failed, st->message}
                           : FileCheckLine{c.fileName, Kind::Passed, {}});
        // The station-name warning follows ParGen's own line.
        if (c.id == project::StepFile::ParGen)
            if (const auto w = params::parGenStationNameWarningFor(file, texts, variant))
                lines.push_back({c.fileName, Kind::Warning, *w});
    }
    return lines;
}

bool anyCheckFailed(const std::vector<FileCheckLine>& lines) {
    // An empty list has no failure.
    return std::any_of(lines.begin(), lines.end(), [](const FileCheckLine& l) {
        return l.kind == FileCheckLine::Kind::Failed;
    });
}

}  // namespace quillon::registry
