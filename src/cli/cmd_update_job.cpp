#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <utility>

#include "cli/commands.h"
#include "core/common/ip_address.h"
#include "core/project/projects.h"
#include "core/update/update_job.h"

namespace quillon::cli {

namespace {

// The values of --mode, the first one the default.
constexpr std::pair<std::string_view, int> kModes[] = {
    {"fw+cfg", update::kModeFirmwareAndConfiguration},
    {"fw", update::kModeFirmware},
    {"cfg", update::kModeConfiguration},
};

}  // namespace

int cmdUpdateJob(Context& ctx, const Args& args) {
    const std::string modeText = args.has("--mode") ? args.value("--mode") : "fw+cfg";
    const auto mode = std::ranges::find(kModes, modeText, &std::pair<std::string_view, int>::first);
    if (mode == std::end(kModes))
        return usageError(ctx, args, "unknown mode: " + modeText);
    if (!useProject(ctx, args))
        return kExitFailed;
    // The window writes the job only for an address its echo test could reach.
    const std::string& ip = args.value("--ip");
    if (!common::Split_IP_Address(ip).valid)
        return fail(ctx, ctx.texts.get(texts::ErrorCheckIpAddress));
    const update::UpdateJob job{ip, mode->second, !args.has("--no-read-back"), ctx.state.Dir_Master,
                                ctx.state.Dir_Project};
    const auto written = update::Save_Update_Job(ctx.state.Dir_Exe, job, ctx.texts);
    // The job is written all the same (the image may be compiled later), but the updater
    // would fail on a file that is not there.
    if (written)
        for (const std::filesystem::path& f : update::missingJobInputFiles(job))
            ctx.err << "warning: "
                    << text::fillTextArgs(ctx.texts.get(texts::DoesNotExist), {f.string()}) << "\n";
    return reportWritten(ctx, written);
}

}  // namespace quillon::cli
