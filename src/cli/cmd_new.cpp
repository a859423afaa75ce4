#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/project/projects.h"

namespace quillon::cli {

// new NAME: the checks and messages of the New Configuration window.
int cmdNew(Context& ctx, const Args& args) {
    const auto made = createProject(ctx.state, ctx.texts, args.value("NAME"));
    if (!made)
        return fail(ctx, made.error().message);
    if (ctx.json)
        printJson(ctx, {{"name", args.value("NAME")}, {"path", pathToUtf8(*made)}});
    else
        ctx.out << pathToUtf8(*made) << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
