/*
 * Builds the bank image of the current project and saves it, either to the file the output target
 * names or to the default bank file in the project folder. A ParGen file that was never saved only
 * prints a warning; the image is still built. It reports the path and the size in bytes, or the
 * written file when JSON output is on.
 */
#include <filesystem>
#include <ostream>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/image/bank_image.h"
#include "core/params/pargen_checks.h"
#include "core/project/projects.h"

namespace quillon::cli {

int cmdCompile(Context& ctx, const Args& args) {
    const auto target = outputTarget(ctx, args, false);
    if (!target)
        return kExitUsage;
    if (!useProject(ctx, args))
        return kExitFailed;

    // The image is still compiled, from the defaults, as the update step does when told to.
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    const common::XmlFile& parGen = project.file(project::StepFile::ParGen);
    // Warnings go to the error stream and leave the exit status unchanged.
    if (const auto w = params::parGenNeverSavedWarning(parGen, ctx.texts))
        ctx.err << "warning: " << parGen.path().filename().string() << ": " << *w << "\n";
    auto image = image::Build_Bank_Image(project, ctx.texts);
    if (!image)
        return fail(ctx, image.error().message);
    const std::filesystem::path output =
        target->file.empty() ? image::bankFilePath(ctx.state.Dir_Project) : target->file;
    if (auto e = image::Save_Bank_File(output, *image, ctx.texts))
        return fail(ctx, e->message);
    if (ctx.json)
        return reportWrittenFiles(ctx, {output});
    ctx.out << output.string() << ": " << image->size() << " bytes\n";
    return kExitOk;
}

}  // namespace quillon::cli
