#include "cli/commands.h"

namespace quillon::cli {

int cmdDumpImage(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "dump-image"); }

}  // namespace quillon::cli
