#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/project/project.h"
#include "core/registry/project_checks.h"

namespace quillon::cli {

// Every step file of the configuration (ParGen.xml: the panels of the variant acted as) that exists
// and has a check, in the registry's order: "OK", or the message its window would show on OK (or
// the load error). Warnings ("<file>: warning: ...") leave the exit status as it is: a ParGen.xml
// never saved, a name of station the PROFINET rules refuse.
int cmdCheck(Context& ctx, const Args& args) {
    if (!useProject(ctx, args))
        return kExitFailed;
    const auto lines = registry::checkProjectFiles(
        project::Project::load(ctx.state.Dir_Project, ctx.texts), ctx.texts, ctx.state.variant);
    const int status = registry::anyCheckFailed(lines) ? kExitFailed : kExitOk;
    if (!ctx.json) {
        for (const registry::FileCheckLine& l : lines)
            ctx.out << l.fileName << ": "
                    << (l.kind == registry::FileCheckLine::Kind::Passed    ? std::string("OK")
                        : l.kind == registry::FileCheckLine::Kind::Warning ? "warning: " + l.message
                                                                           : l.message)
                    << "\n";
        return status;
    }
    Json results = Json::array();
    Json warnings = Json::array();
    for (const registry::FileCheckLine& l : lines) {
        if (l.kind == registry::FileCheckLine::Kind::Warning) {
            warnings.push_back({{"file", l.fileName}, {"message", l.message}});
            continue;
        }
        const bool ok = l.kind == registry::FileCheckLine::Kind::Passed;
        results.push_back(
            {{"file", l.fileName}, {"ok", ok}, {"message", ok ? Json(nullptr) : Json(l.message)}});
    }
    printJson(ctx, {{"ok", status == kExitOk},
                    {"results", std::move(results)},
                    {"warnings", std::move(warnings)}});
    return status;
}

}  // namespace quillon::cli
