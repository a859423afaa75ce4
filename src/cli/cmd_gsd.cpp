/*
 * Writes the active configuration's GSD file from inputs gathered out of the loaded project. The
 * file goes to -o, to standard output, or by default to the configuration folder as NAME.gsd.
 */
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/generators/gsd_writer.h"
#include "core/project/project.h"

namespace quillon::cli {

int cmdGsd(Context& ctx, const Args& args) {
    const auto target = outputTarget(ctx, args, true);
    if (!target)
        return kExitUsage;
    if (!useProject(ctx, args))
        return kExitFailed;
    // The inputs are gathered before anything is written, so a configuration that cannot supply
    // them fails without creating a file.
    const auto inputs = generators::gatherGsdInputs(
        project::Project::load(ctx.state.Dir_Project, ctx.texts), ctx.texts);
    if (!inputs)
        return fail(ctx, inputs.error().message);
    // -o is written exactly as given; the ".gsd" rule belongs to the save dialog.
    return writeOutput(
        ctx, *target, ctx.state.Dir_Project / common::pathFromUtf8(ctx.state.Name_Project + ".gsd"),
        [&](const std::filesystem::path& file) {
            return generators::writeGsdFile(*inputs, file, ctx.texts);
        });
}

}  // namespace quillon::cli
