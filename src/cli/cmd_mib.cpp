#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/generators/snmp_mib_writer.h"
#include "core/project/projects.h"

namespace quillon::cli {

namespace {

constexpr const char* kUsage = "usage: quillon-cli mib PROJECT [-o FILE]\n";

}  // namespace

int cmdMib(Context& ctx, const Args& args) {
    std::string project;
    std::string output;
    bool hasOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            ctx.out << kUsage;
            return kExitOk;
        }
        if (a == "-o") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                ctx.err << "mib: -o needs a file name\n" << kUsage;
                return kExitUsage;
            }
            output = args[++i];
            hasOutput = true;
        } else if (a.starts_with("-")) {
            ctx.err << "mib: unknown option " << a << "\n" << kUsage;
            return kExitUsage;
        } else if (project.empty()) {
            project = a;
        } else {
            ctx.err << "mib: unexpected argument " << a << "\n" << kUsage;
            return kExitUsage;
        }
    }
    if (project.empty()) {
        ctx.err << kUsage;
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
    const std::filesystem::path target =
        hasOutput ? std::filesystem::path(output) : dir / (project + ".mib");
    if (const Status st = writeMibFile(state.files.File_SNMP_Trap, target, ctx.texts)) {
        ctx.err << st->message << "\n";
        return kExitFailed;
    }
    ctx.out << target.string() << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
