#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/params/pargen_checks.h"
#include "core/registry/project_file_registry.h"

namespace quillon::cli {

// Every step file of the configuration (ParGen.xml: the panels of the variant acted as) that exists
// and has a check, in the registry's order: "OK", or the message its window would show on OK (or
// the load error). Warnings ("<file>: warning: ...") leave the exit status as it is: a ParGen.xml
// never saved, a name of station the PROFINET rules refuse.
int cmdCheck(Context& ctx, const Args& args) {
    if (!useProject(ctx, args))
        return kExitFailed;
    const std::filesystem::path& dir = ctx.state.Dir_Project;
    int status = kExitOk;
    std::error_code ec;
    for (const ProjectFileEntry& c : projectFileRegistry()) {
        if (!c.check && !c.checkForVariant)
            continue;
        const std::filesystem::path path = dir / c.fileName;
        if (c.id == StepFile::ParGen)
            if (const auto w = params::parGenNeverSavedWarning(path, ctx.texts))
                ctx.out << c.fileName << ": warning: " << *w << "\n";
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        const Status st = c.checkForVariant ? c.checkForVariant(path, ctx.texts, ctx.state.variant)
                                            : c.check(path, ctx.texts);
        if (st) {
            ctx.out << c.fileName << ": " << st->message << "\n";
            status = kExitFailed;
        } else {
            ctx.out << c.fileName << ": OK\n";
        }
        if (c.id == StepFile::ParGen)
            if (const auto w =
                    params::parGenStationNameWarningFor(path, ctx.texts, ctx.state.variant))
                ctx.out << c.fileName << ": warning: " << *w << "\n";
    }
    return status;
}

}  // namespace quillon::cli
