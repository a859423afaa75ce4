#include "cli/commands.h"

namespace quillon::cli {

int cmdEdsConfig(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "eds-config"); }

}  // namespace quillon::cli
