#include "cli/commands.h"

namespace quillon::cli {

int cmdCompile(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "compile"); }

}  // namespace quillon::cli
