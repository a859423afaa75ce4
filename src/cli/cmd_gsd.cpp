#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/generators/gsd_writer.h"
#include "core/project/projects.h"

namespace quillon::cli {

namespace {

constexpr const char* kUsage = "usage: quillon-cli gsd PROJECT [-o FILE]\n";

}  // namespace

int cmdGsd(Context& ctx, const Args& args) {
    std::string project;
    std::string outFile;
    bool hasOut = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            ctx.out << kUsage;
            return kExitOk;
        }
        if (a == "-o") {
            if (i + 1 >= args.size()) {
                ctx.err << "gsd: " << a << " needs a value\n" << kUsage;
                return kExitUsage;
            }
            outFile = args[++i];
            hasOut = true;
        } else if (a.starts_with("-")) {
            ctx.err << "gsd: unknown option " << a << "\n" << kUsage;
            return kExitUsage;
        } else if (project.empty()) {
            project = a;
        } else {
            ctx.err << "gsd: unexpected argument " << a << "\n" << kUsage;
            return kExitUsage;
        }
    }
    if (project.empty()) {
        ctx.err << kUsage;
        return kExitUsage;
    }
    if (hasOut && outFile.empty()) {
        ctx.err << "gsd: -o needs a file name\n" << kUsage;
        return kExitUsage;
    }

    const auto found = projectFolder(ctx, project);
    if (!found)
        return kExitFailed;
    const std::filesystem::path dir = *found;

    AppState state = ctx.state;
    state.Name_Project = project;
    state.Dir_Project = dir;
    Set_Files(state);
    const auto inputs = gatherGsdInputs(state.files.File_ParGen, ctx.texts);
    if (!inputs) {
        ctx.err << inputs.error().message << "\n";
        return kExitFailed;
    }
    // -o is written exactly as given; the ".gsd" rule belongs to the save dialog.
    const std::filesystem::path target =
        hasOut ? std::filesystem::path(outFile) : dir / (project + ".gsd");
    if (const Status st = writeGsdFile(*inputs, target, ctx.texts)) {
        ctx.err << st->message << "\n";
        return kExitFailed;
    }
    ctx.out << target.string() << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
