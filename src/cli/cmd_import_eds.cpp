#include "cli/commands.h"

namespace quillon::cli {

int cmdImportEds(Context& ctx, const Args& /*args*/) { return notAvailableYet(ctx, "import-eds"); }

}  // namespace quillon::cli
