#include "core/registry/project_checks.h"

#include <algorithm>
#include <system_error>

#include "core/params/pargen_checks.h"
#include "core/registry/project_file_registry.h"

namespace quillon {

std::vector<FileCheckLine> checkProjectFiles(const std::filesystem::path& projectDir,
                                             const TextTable& texts, int variant) {
    using Kind = FileCheckLine::Kind;
    std::vector<FileCheckLine> lines;
    std::error_code ec;
    for (const ProjectFileEntry& c : projectFileRegistry()) {
        if (!c.check && !c.checkForVariant)
            continue;
        const std::filesystem::path path = projectDir / c.fileName;
        if (c.id == StepFile::ParGen)
            if (const auto w = params::parGenNeverSavedWarning(path, texts))
                lines.push_back({c.fileName, Kind::Warning, *w});
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        const Status st =
            c.checkForVariant ? c.checkForVariant(path, texts, variant) : c.check(path, texts);
        lines.push_back(st ? FileCheckLine{c.fileName, Kind::Failed, st->message}
                           : FileCheckLine{c.fileName, Kind::Passed, {}});
        if (c.id == StepFile::ParGen)
            if (const auto w = params::parGenStationNameWarningFor(path, texts, variant))
                lines.push_back({c.fileName, Kind::Warning, *w});
    }
    return lines;
}

bool anyCheckFailed(const std::vector<FileCheckLine>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const FileCheckLine& l) {
        return l.kind == FileCheckLine::Kind::Failed;
    });
}

}  // namespace quillon
