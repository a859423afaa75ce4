/*
 * Writes the configuration report as HTML or PDF, chosen by the extension of -o and stamped with
 * --time or the generation time. Every option check, including refusing PDF in a build without Qt,
 * runs before the configuration is opened. The report is built from the settings and the loaded
 * project.
 */
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/generation_time.h"
#include "core/common/utf8_path.h"
#include "core/project/project.h"
#include "core/report/config_report.h"
#if QUILLON_CLI_QT
#include "report_pdf/report_pdf.h"
#endif

namespace quillon::cli {

// The configuration report as HTML or PDF, by the extension of -o.
int cmdReport(Context& ctx, const Args& args) {
    const auto output = outputTarget(ctx, args, false);
    if (!output)
        return kExitUsage;
    const std::filesystem::path& target = output->file;
    const auto format = report::reportFormatOf(target);
    if (!format)
        return usageError(ctx, args, "-o must name a .html or .pdf file");
    report::ReportTime time;
    if (args.has("--time")) {
        const auto parsed = report::parseReportTime(args.value("--time"));
        if (!parsed)
            return usageError(ctx, args,
                              "--time must be a date and time written \"YYYY-MM-DD hh:mm:ss\"");
        time = *parsed;
    } else if (const auto now = generationTime(); now) {
        time = now->reportTime();
    } else {
        return usageError(ctx, args, now.error().message);
    }
#if !QUILLON_CLI_QT
    // PDF is refused here, before the configuration is opened. The return at the end of this build
    // is then reached only by a format that neither branch handles.
    if (*format == report::ReportFormat::Pdf)
        return notInThisBuild(ctx, args, "PDF output");
#endif
    if (!useProject(ctx, args))
        return kExitFailed;
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    if (*format == report::ReportFormat::Html)
        return reportWritten(
            ctx, report::writeHtmlReport(
                     target, report::buildConfigReport(ctx.state, project, ctx.texts, time)));
#if QUILLON_CLI_QT
    // Only the PDF report passes MapEmbedding::Placeholder; the HTML report is built with the
    // default embedding.
    return reportWritten(ctx,
                         report::writePdfReportHeadless(
                             target, report::buildConfigReport(ctx.state, project, ctx.texts, time,
                                                               report::MapEmbedding::Placeholder)));
#else
    return kExitNotInThisBuild;
#endif
}

}  // namespace quillon::cli
