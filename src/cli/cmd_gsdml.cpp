#include "cli/commands.h"

namespace quillon::cli {

int cmdGsdml(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "gsdml"); }

}  // namespace quillon::cli
