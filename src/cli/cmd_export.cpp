#include "cli/commands.h"
#include "core/project/project_management.h"

namespace quillon::cli {

// export PROJECT -o FILE.zip: the configuration's files as a zip archive.
int cmdExport(Context& ctx, const Args& args) {
    if (!project::zipArchivesAvailable())
        return notInThisBuild(ctx, args);
    const std::optional<OutputTarget> target = outputTarget(ctx, args, false);
    if (!target)
        return kExitUsage;
    return reportWritten(ctx, project::exportProject(ctx.state.Dir_Projects, ctx.texts,
                                                     args.value("PROJECT"), target->file));
}

}  // namespace quillon::cli
