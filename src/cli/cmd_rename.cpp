#include "cli/commands.h"
#include "core/project/project_management.h"

namespace quillon::cli {

// rename PROJECT NEW: the configuration renamed; the settings follow when they remember it.
int cmdRename(Context& ctx, const Args& args) {
    const std::string& name = args.value("PROJECT");
    const std::string& newName = args.value("NEW");
    const bool remembered = project::isRememberedProject(ctx.state, name);
    const common::Result<std::filesystem::path> renamed =
        project::renameProject(ctx.state.Dir_Projects, ctx.texts, name, newName);
    if (renamed && remembered)
        if (common::Status failed = project::followInSettings(ctx.state, newName))
            return fail(ctx, failed->message);
    return reportConfiguration(ctx, renamed, renamed && remembered);
}

}  // namespace quillon::cli
