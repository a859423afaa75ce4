#include "cli/commands.h"

namespace quillon::cli {

int cmdTexts(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "texts"); }

}  // namespace quillon::cli
