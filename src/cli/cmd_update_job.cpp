#include <filesystem>
#include <ostream>

#include "cli/commands.h"
#include "core/common/ip_address.h"
#include "core/project/projects.h"
#include "core/update/update_job.h"

namespace quillon::cli {

namespace {

constexpr const char* kUsage =
    "usage: quillon-cli [--root DIR] update-job PROJECT --ip A.B.C.D [--mode fw+cfg|fw|cfg] "
    "[--no-read-back]\n";

}  // namespace

int cmdUpdateJob(Context& ctx, const Args& args) {
    std::string project, ip;
    int mode = update::kModeFirmwareAndConfiguration;
    bool readBack = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            ctx.out << kUsage;
            return kExitOk;
        }
        if (a == "--ip" && i + 1 < args.size()) {
            ip = args[++i];
        } else if (a == "--mode" && i + 1 < args.size()) {
            const std::string& m = args[++i];
            if (m == "fw+cfg") {
                mode = update::kModeFirmwareAndConfiguration;
            } else if (m == "fw") {
                mode = update::kModeFirmware;
            } else if (m == "cfg") {
                mode = update::kModeConfiguration;
            } else {
                ctx.err << "unknown mode: " << m << "\n" << kUsage;
                return kExitUsage;
            }
        } else if (a == "--no-read-back") {
            readBack = false;
        } else if (a.starts_with("-") || !project.empty()) {
            ctx.err << kUsage;
            return kExitUsage;
        } else {
            project = a;
        }
    }
    if (project.empty() || ip.empty()) {
        ctx.err << kUsage;
        return kExitUsage;
    }
    if (!useProject(ctx, project))
        return kExitFailed;
    // The window writes the job only for an address its echo test could reach.
    if (!Split_IP_Address(ip).valid) {
        ctx.err << ctx.texts.get(1037) << "\n";
        return kExitFailed;
    }
    const update::UpdateJob job{ip, mode, readBack, ctx.state.Dir_Master, ctx.state.Dir_Project};
    auto saved = update::Save_Update_Job(ctx.state.Dir_Exe, job, ctx.texts);
    if (!saved) {
        ctx.err << saved.error().message << "\n";
        return kExitFailed;
    }
    ctx.out << saved->string() << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
