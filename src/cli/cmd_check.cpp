#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/common/result.h"
#include "core/eip/scan_list_checks.h"
#include "core/params/pargen_checks.h"
#include "core/tables/can_frames.h"

namespace quillon::cli {

namespace {

// One step file of a configuration and the check its window runs on OK, applied to the stored
// values: nothing when it passes, else the error box text (or the load error of a file that
// is not well-formed). Files are checked in this order; a step adds its file with one line.
struct StepFileCheck {
    const char* fileName;
    Status (*check)(const std::filesystem::path& path, const TextTable& texts);
};

const StepFileCheck kStepFileChecks[] = {
    {"ParGen.xml", &params::checkParGenFile},
    {"EtherNetIP_Master_Rules.xml", &eip::checkScanListFile},
    {"CAN_Rec_Frames.xml", &tables::checkCanReceiveFile},
    {"CAN_Send_Frames.xml", &tables::checkCanTransmitFile},
};

}  // namespace

int cmdCheck(Context& ctx, const Args& args) {
    if (!useProject(ctx, args))
        return kExitFailed;
    const std::filesystem::path& dir = ctx.state.Dir_Project;
    int status = kExitOk;
    std::error_code ec;
    for (const StepFileCheck& c : kStepFileChecks) {
        const std::filesystem::path path = dir / c.fileName;
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        if (const Status st = c.check(path, ctx.texts)) {
            ctx.out << c.fileName << ": " << st->message << "\n";
            status = kExitFailed;
        } else {
            ctx.out << c.fileName << ": OK\n";
        }
    }
    return status;
}

}  // namespace quillon::cli
