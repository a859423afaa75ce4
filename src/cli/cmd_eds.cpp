#include "cli/commands.h"

namespace quillon::cli {

int cmdEds(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "eds"); }

}  // namespace quillon::cli
