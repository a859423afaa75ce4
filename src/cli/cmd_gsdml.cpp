#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/generators/gsdml_file_name.h"
#include "core/generators/gsdml_writer.h"
#include "core/project/projects.h"

namespace quillon::cli {

namespace {

constexpr const char* kUsage =
    "usage: quillon-cli gsdml PROJECT [--user-part TEXT] [--out-dir DIR] [--date YYYYMMDD]\n";

CalendarDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

int cmdGsdml(Context& ctx, const Args& args) {
    std::string project;
    std::string userPart;
    std::string outDir;
    std::string dateText;
    bool hasDate = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            ctx.out << kUsage;
            return kExitOk;
        }
        if (a == "--user-part" || a == "--out-dir" || a == "--date") {
            if (i + 1 >= args.size()) {
                ctx.err << "gsdml: " << a << " needs a value\n" << kUsage;
                return kExitUsage;
            }
            const std::string& v = args[++i];
            if (a == "--user-part") {
                userPart = v;
            } else if (a == "--out-dir") {
                outDir = v;
            } else {
                dateText = v;
                hasDate = true;
            }
        } else if (a.starts_with("--")) {
            ctx.err << "gsdml: unknown option " << a << "\n" << kUsage;
            return kExitUsage;
        } else if (project.empty()) {
            project = a;
        } else {
            ctx.err << "gsdml: unexpected argument " << a << "\n" << kUsage;
            return kExitUsage;
        }
    }
    if (project.empty()) {
        ctx.err << kUsage;
        return kExitUsage;
    }
    CalendarDate date = today();
    if (hasDate) {
        const auto parsed = parseCompactDate(dateText);
        if (!parsed) {
            ctx.err << "gsdml: --date must be a date written YYYYMMDD\n" << kUsage;
            return kExitUsage;
        }
        date = *parsed;
    }

    const auto found = projectFolder(ctx, project);
    if (!found)
        return kExitFailed;
    const std::filesystem::path dir = *found;
    if (const auto problem = gsdmlUserPartProblem(userPart, ctx.texts)) {
        ctx.err << *problem << "\n";
        return kExitFailed;
    }

    AppState state = ctx.state;
    state.Name_Project = project;
    state.Dir_Project = dir;
    Set_Files(state);
    const std::filesystem::path target = (outDir.empty() ? dir : std::filesystem::path(outDir)) /
                                         composeGsdmlFileName(userPart, date);
    if (const Status st = writeGsdmlFile(
            state.files.File_ParGen, state.files.File_EtherNetIP_Master_Rules, target, ctx.texts)) {
        ctx.err << st->message << "\n";
        return kExitFailed;
    }
    ctx.out << target.string() << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
