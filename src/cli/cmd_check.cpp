#include <nlohmann/json.hpp>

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
// never saved, a name of station the PROFINET rules refuse. With --json:
// {"ok", "results": [{"file", "ok", "message"}], "warnings": [{"file", "message"}]}, printed
// whether or not a check fails.
int cmdCheck(Context& ctx, const Args& args) {
    if (!useProject(ctx, args))
        return kExitFailed;
    const std::filesystem::path& dir = ctx.state.Dir_Project;
    int status = kExitOk;
    Json results = Json::array();
    Json warnings = Json::array();
    const auto warn = [&](const std::string& file, const std::string& message) {
        if (ctx.json)
            warnings.push_back({{"file", file}, {"message", message}});
        else
            ctx.out << file << ": warning: " << message << "\n";
    };
    std::error_code ec;
    for (const ProjectFileEntry& c : projectFileRegistry()) {
        if (!c.check && !c.checkForVariant)
            continue;
        const std::filesystem::path path = dir / c.fileName;
        if (c.id == StepFile::ParGen)
            if (const auto w = params::parGenNeverSavedWarning(path, ctx.texts))
                warn(c.fileName, *w);
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        const Status st = c.checkForVariant ? c.checkForVariant(path, ctx.texts, ctx.state.variant)
                                            : c.check(path, ctx.texts);
        if (st)
            status = kExitFailed;
        if (ctx.json)
            results.push_back({{"file", c.fileName},
                               {"ok", !st},
                               {"message", st ? Json(st->message) : Json(nullptr)}});
        else
            ctx.out << c.fileName << ": " << (st ? st->message : std::string("OK")) << "\n";
        if (c.id == StepFile::ParGen)
            if (const auto w =
                    params::parGenStationNameWarningFor(path, ctx.texts, ctx.state.variant))
                warn(c.fileName, *w);
    }
    if (ctx.json)
        printJson(ctx, {{"ok", status == kExitOk},
                        {"results", std::move(results)},
                        {"warnings", std::move(warnings)}});
    return status;
}

}  // namespace quillon::cli
