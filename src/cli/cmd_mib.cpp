/*
 * Writes the active configuration's SNMP MIB file once the SNMP MIB step's tables pass their
 * checks. The file goes to -o, to standard output, or to the configuration folder as NAME.mib.
 */
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/generators/snmp_mib_writer.h"
#include "core/project/project.h"
#include "core/registry/step_table_checks.h"

namespace quillon::cli {

int cmdMib(Context& ctx, const Args& args) {
    const auto target = outputTarget(ctx, args, true);
    if (!target)
        return kExitUsage;
    if (!useProject(ctx, args))
        return kExitFailed;
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    // A failing table check ends the command with its message before any output file is created.
    if (const common::Status st =
            registry::checkStepTables(registry::TableStep::SnmpMib, project, ctx.texts))
        return fail(ctx, st->message);
    return writeOutput(
        ctx, *target, ctx.state.Dir_Project / common::pathFromUtf8(ctx.state.Name_Project + ".mib"),
        [&](const std::filesystem::path& file) {
            return generators::writeMibFile(project, file, ctx.texts);
        });
}

}  // namespace quillon::cli
