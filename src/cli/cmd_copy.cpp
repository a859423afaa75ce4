#include "cli/commands.h"
#include "core/project/project_management.h"

namespace quillon::cli {

// copy PROJECT NEW: the configuration copied under a new name (the rule of New).
int cmdCopy(Context& ctx, const Args& args) {
    return reportConfiguration(ctx, project::copyProject(ctx.state.Dir_Projects, ctx.texts,
                                                         args.value("PROJECT"), args.value("NEW")));
}

}  // namespace quillon::cli
