/*
 * Writes the active configuration's GSDML file, named from --user-part and a date, into the
 * configuration folder or --out-dir. The date comes from --date or else from generationTime, and
 * both are settled before the configuration is opened, so option errors exit with the usage
 * status. A station-name warning from the ParGen file goes to the error stream but does not stop
 * the write.
 */
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/generation_time.h"
#include "core/common/utf8_path.h"
#include "core/generators/gsdml_file_name.h"
#include "core/generators/gsdml_writer.h"
#include "core/params/pargen_checks.h"
#include "core/project/project.h"

namespace quillon::cli {

int cmdGsdml(Context& ctx, const Args& args) {
    if (args.has("--out-dir") && args.value("--out-dir").empty())
        return usageError(ctx, args, "--out-dir needs a folder");
    // Each branch below either fills the date or returns, so it is never used unset.
    generators::CalendarDate date;
    if (args.has("--date")) {
        const auto parsed = generators::parseCompactDate(args.value("--date"));
        if (!parsed)
            return usageError(ctx, args, "--date must be a date written YYYYMMDD");
        date = *parsed;
    } else if (const auto now = generationTime(); now) {
        date = now->date();
    } else {
        return usageError(ctx, args, now.error().message);
    }

    if (!useProject(ctx, args))
        return kExitFailed;
    const std::string& userPart = args.value("--user-part");
    if (const auto problem = generators::gsdmlUserPartProblem(userPart, ctx.texts))
        return fail(ctx, *problem);

    const std::filesystem::path& dir = ctx.state.Dir_Project;
    const std::string& outDir = args.value("--out-dir");
    // An empty --out-dir was refused at the top, so an empty outDir here means the option was not
    // given and the configuration folder is used.
    const std::filesystem::path target = (outDir.empty() ? dir : common::pathFromUtf8(outDir)) /
                                         generators::composeGsdmlFileName(userPart, date);
    // The file is written as it is: the warning tells what a PROFINET controller will refuse.
    const project::Project project = project::Project::load(dir, ctx.texts);
    if (const auto w =
            params::parGenStationNameWarning(project.file(project::StepFile::ParGen), ctx.texts))
        ctx.err << "warning: " << *w << "\n";
    if (const common::Status st = generators::writeGsdmlFile(project, target, ctx.texts))
        return fail(ctx, st->message);
    return reportWrittenFiles(ctx, {target});
}

}  // namespace quillon::cli
