#include <system_error>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/project/project_management.h"
#include "core/text/text_table.h"

namespace quillon::cli {

namespace {}

// import FILE.zip|DIR [--name NAME]: a configuration folder or zip archive from elsewhere copied
// in, named after it unless --name is given.
int cmdImport(Context& ctx, const Args& args) {
    const std::string& given = args.value("FILE.zip|DIR");
    const std::filesystem::path source = common::pathFromUtf8(given);
    const std::string name =
        args.has("--name") ? args.value("--name") : project::importedProjectName(source);
    std::error_code ec;
    if (std::filesystem::is_directory(source, ec))
        return reportConfiguration(
            ctx, project::importProjectFolder(ctx.state.Dir_Projects, ctx.texts, source, name));
    if (!std::filesystem::exists(source, ec))
        return fail(ctx, text::fillTextArgs(ctx.texts.get(texts::DoesNotExist), {given}));
    if (!project::zipArchivesAvailable())
        return notInThisBuild(ctx, args, "zip archives");
    return reportConfiguration(
        ctx, project::importProjectArchive(ctx.state.Dir_Projects, ctx.texts, source, name));
}

}  // namespace quillon::cli
