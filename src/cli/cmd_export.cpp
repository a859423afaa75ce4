#include <ostream>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/project/project_management.h"

namespace quillon::cli {

// export PROJECT -o FILE.zip: the configuration's files as a zip archive.
int cmdExport(Context& ctx, const Args& args) {
    if (!zipArchivesAvailable()) {
        ctx.err << args.command().name << ": not available in this build\n";
        return kExitNotInThisBuild;
    }
    return reportWritten(ctx, exportProject(ctx.state.Dir_Projects, ctx.texts,
                                            args.value("PROJECT"), pathFromUtf8(args.value("-o"))));
}

}  // namespace quillon::cli
