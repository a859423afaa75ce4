#include "cli/commands.h"
#include "core/project/projects.h"

namespace quillon::cli {

// new NAME: the checks and messages of the New Configuration window.
int cmdNew(Context& ctx, const Args& args) {
    return reportConfiguration(ctx,
                               project::createProject(ctx.state, ctx.texts, args.value("NAME")));
}

}  // namespace quillon::cli
