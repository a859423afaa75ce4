#include <filesystem>
#include <ostream>

#include "cli/commands.h"
#include "core/common/ip_address.h"
#include "core/project/projects.h"
#include "core/update/update_job.h"

namespace quillon::cli {

int cmdUpdateJob(Context& ctx, const Args& args) {
    int mode = update::kModeFirmwareAndConfiguration;
    if (const std::string& m = args.value("--mode"); m == "fw")
        mode = update::kModeFirmware;
    else if (m == "cfg")
        mode = update::kModeConfiguration;
    else if (args.has("--mode") && m != "fw+cfg")
        return usageError(ctx, args, "unknown mode: " + m);
    if (!useProject(ctx, args))
        return kExitFailed;
    // The window writes the job only for an address its echo test could reach.
    const std::string& ip = args.value("--ip");
    if (!Split_IP_Address(ip).valid)
        return fail(ctx, ctx.texts.get(1037));
    const update::UpdateJob job{ip, mode, !args.has("--no-read-back"), ctx.state.Dir_Master,
                                ctx.state.Dir_Project};
    return reportWritten(ctx, update::Save_Update_Job(ctx.state.Dir_Exe, job));
}

}  // namespace quillon::cli
