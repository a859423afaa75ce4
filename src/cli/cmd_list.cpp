#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "core/project/projects.h"

namespace quillon::cli {

// list: the configuration names in the order of the Open Configuration window.
int cmdList(Context& ctx, const Args&) {
    const auto names = project::listProjects(ctx.state.Dir_Projects);
    if (ctx.json) {
        Json doc;
        auto& list = doc["configurations"] = Json::array();
        for (const std::string& name : names)
            list.push_back({{"name", name}});
        printJson(ctx, doc);
        return kExitOk;
    }
    for (const std::string& name : names)
        ctx.out << name << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
