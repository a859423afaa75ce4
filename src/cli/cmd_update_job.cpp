#include "cli/commands.h"

namespace quillon::cli {

int cmdUpdateJob(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "update-job"); }

}  // namespace quillon::cli
