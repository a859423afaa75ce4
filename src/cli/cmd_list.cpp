#include "cli/commands.h"

namespace quillon::cli {

int cmdList(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "list"); }

}  // namespace quillon::cli
