#include <filesystem>
#include <iostream>
#include <string>

#include "cli/commands.h"

namespace quillon::cli {

int notAvailableYet(Context& ctx, const std::string& command) {
    ctx.err << command << ": not available yet\n";
    return kExitUsage;
}

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    Args args(argv + 1, argv + argc);
    if (args.empty()) {
        err << "usage: quillon-cli [--root DIR] COMMAND [ARGS...]\n";
        return kExitUsage;
    }
    if (args[0] == "--version") {
        out << "1.020\n";
        return kExitOk;
    }
    Context ctx{AppState{}, TextTable{}, out, err};
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "check") return cmdCheck(ctx, args);
    if (command == "eds") return cmdEds(ctx, args);
    if (command == "eds-config") return cmdEdsConfig(ctx, args);
    if (command == "import-eds") return cmdImportEds(ctx, args);
    if (command == "gsdml") return cmdGsdml(ctx, args);
    err << "unknown command: " << command << "\n";
    return kExitUsage;
}

}  // namespace quillon::cli
