// The answer of the commands that make, rename or remove a configuration folder.
#include <nlohmann/json.hpp>

#include <ostream>

#include "cli/commands.h"
#include "core/common/utf8_path.h"

namespace quillon::cli {

// With --json, prints the folder's last component as name and its full path; without it, prints
// the path only when printPath asks for it.
int reportConfiguration(Context& ctx, const common::Result<std::filesystem::path>& folder,
                        std::optional<bool> settingsUpdated, bool printPath) {
    if (!folder)
        return fail(ctx, folder.error().message);
    if (!ctx.json) {
        if (printPath)
            ctx.out << common::pathToUtf8(*folder) << "\n";
        return kExitOk;
    }
    Json doc{{"name", common::pathToUtf8(folder->filename())},
             {"path", common::pathToUtf8(*folder)}};
    // The settings_updated member appears only when the caller passes a value.
    if (settingsUpdated)
        doc["settings_updated"] = *settingsUpdated;
    printJson(ctx, doc);
    return kExitOk;
}

}  // namespace quillon::cli
