#include <filesystem>
#include <ostream>

#include "cli/commands.h"
#include "core/image/bank_image.h"
#include "core/project/projects.h"

namespace quillon::cli {

namespace {

constexpr const char* kUsage = "usage: quillon-cli [--root DIR] compile PROJECT [-o FILE]\n";

}  // namespace

int cmdCompile(Context& ctx, const Args& args) {
    std::string project;
    std::filesystem::path output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help") {
            ctx.out << kUsage;
            return kExitOk;
        }
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (args[i].starts_with("-") || !project.empty()) {
            ctx.err << kUsage;
            return kExitUsage;
        } else {
            project = args[i];
        }
    }
    if (project.empty()) {
        ctx.err << kUsage;
        return kExitUsage;
    }
    if (!useProject(ctx, project))
        return kExitFailed;

    auto image = image::Build_Bank_Image(ctx.state, ctx.texts);
    if (!image) {
        ctx.err << image.error().message << "\n";
        return kExitFailed;
    }
    if (output.empty())
        output = image::bankFilePath(ctx.state.Dir_Project);
    if (auto e = image::Save_Bank_File(output, *image, ctx.texts)) {
        ctx.err << e->message << "\n";
        return kExitFailed;
    }
    ctx.out << output.string() << ": " << image->size() << " bytes\n";
    return kExitOk;
}

}  // namespace quillon::cli
