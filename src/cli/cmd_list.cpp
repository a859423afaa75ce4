#include <ostream>

#include "cli/commands.h"
#include "core/project/projects.h"

namespace quillon::cli {

// list: the configuration names in the order of the Open Configuration window.
int cmdList(Context& ctx, const Args&) {
    for (const std::string& name : listProjects(ctx.state.Dir_Projects))
        ctx.out << name << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
