#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/generators/gsd_writer.h"

namespace quillon::cli {

int cmdGsd(Context& ctx, const Args& args) {
    if (args.has("-o") && args.value("-o").empty())
        return usageError(ctx, args, "-o needs a file name");
    if (!useProject(ctx, args))
        return kExitFailed;
    const auto inputs = gatherGsdInputs(ctx.state.filePath(StepFile::ParGen), ctx.texts);
    if (!inputs)
        return fail(ctx, inputs.error().message);
    // -o is written exactly as given; the ".gsd" rule belongs to the save dialog.
    const std::filesystem::path target =
        args.has("-o") ? pathFromUtf8(args.value("-o"))
                       : ctx.state.Dir_Project / pathFromUtf8(ctx.state.Name_Project + ".gsd");
    if (const Status st = writeGsdFile(*inputs, target, ctx.texts))
        return fail(ctx, st->message);
    ctx.out << target.string() << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
