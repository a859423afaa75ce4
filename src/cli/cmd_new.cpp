#include <ostream>

#include "cli/commands.h"
#include "core/project/projects.h"

namespace quillon::cli {

// new NAME: the checks and messages of the New Configuration window.
int cmdNew(Context& ctx, const Args& args) {
    if (args.size() != 1) {
        ctx.err << "usage: quillon-cli [--root DIR] new NAME\n";
        return kExitUsage;
    }
    const auto created = createProject(ctx.state, ctx.texts, args[0]);
    if (!created) {
        ctx.err << created.error().message << "\n";
        return kExitFailed;
    }
    ctx.out << created->string() << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
