#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/generators/snmp_mib_writer.h"
#include "core/registry/step_table_checks.h"

namespace quillon::cli {

int cmdMib(Context& ctx, const Args& args) {
    if (args.has("-o") && args.value("-o").empty())
        return usageError(ctx, args, "-o needs a file name");
    if (!useProject(ctx, args))
        return kExitFailed;
    const std::filesystem::path target =
        args.has("-o") ? pathFromUtf8(args.value("-o"))
                       : ctx.state.Dir_Project / pathFromUtf8(ctx.state.Name_Project + ".mib");
    if (const Status st = checkStepTables(TableStep::SnmpMib, ctx.state.Dir_Project, ctx.texts))
        return fail(ctx, st->message);
    if (const Status st = writeMibFile(ctx.state.files.File_SNMP_Trap, target, ctx.texts))
        return fail(ctx, st->message);
    ctx.out << target.string() << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
