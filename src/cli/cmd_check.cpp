#include "cli/commands.h"

namespace quillon::cli {

int cmdCheck(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "check"); }

}  // namespace quillon::cli
