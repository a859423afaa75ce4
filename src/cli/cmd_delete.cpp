#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/project/project_management.h"

namespace quillon::cli {

// delete PROJECT --yes: the configuration and all its files removed; the settings forget it
// when they remember it as the last opened.
int cmdDelete(Context& ctx, const Args& args) {
    const std::string& name = args.value("PROJECT");
    if (!args.has("--yes"))
        return usageError(ctx, args, "deleting " + name + " and all its files needs --yes");
    const bool remembered = project::isRememberedProject(ctx.state, name);
    if (common::Status failed = project::deleteProject(ctx.state.Dir_Projects, ctx.texts, name))
        return fail(ctx, failed->message);
    if (remembered)
        if (common::Status failed = project::followInSettings(ctx.state, {}))
            return fail(ctx, failed->message);
    return reportConfiguration(ctx, ctx.state.Dir_Projects / common::pathFromUtf8(name), remembered,
                               false);
}

}  // namespace quillon::cli
