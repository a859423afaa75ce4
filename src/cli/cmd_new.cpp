#include "cli/commands.h"

namespace quillon::cli {

int cmdNew(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "new"); }

}  // namespace quillon::cli
