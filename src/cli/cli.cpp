#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/commands.h"
#include "core/project/device_identity.h"
#include "core/project/program_folder.h"
#include "core/project/projects.h"
#include "core/project/start_up.h"

namespace quillon::cli {

namespace {

using CommandFn = int (*)(Context&, const Args&);

struct Command {
    std::string_view name;
    CommandFn run;  // null: a command of a later version
    std::string_view usage;
};

// Every command of the command line, with the synopsis that --help prints.
constexpr Command kCommands[] = {
    {"new", cmdNew, "new NAME"},
    {"list", cmdList, "list"},
    {"texts", cmdTexts, "texts [--language NAME]"},
    {"check", cmdCheck, "check PROJECT"},
    {"eds", cmdEds, "eds FILE [--json]"},
    {"eds-config", cmdEdsConfig, "eds-config FILE --connection N [--json]"},
    {"import-eds", cmdImportEds,
     "import-eds PROJECT FILE --connection N --ip A.B.C.D [--mnemonic TEXT]\n"
     "      [--start-input N] [--num-input N] [--start-output N] [--num-output N] [--time-poll "
     "MS]"},
    {"compile", cmdCompile, "compile PROJECT [-o FILE]"},
    {"dump-image", cmdDumpImage, "dump-image FILE [--json]"},
    {"update-job", cmdUpdateJob,
     "update-job PROJECT --ip A.B.C.D [--mode fw+cfg|fw|cfg] [--no-read-back]"},
    {"gsdml", cmdGsdml, "gsdml PROJECT [--user-part TEXT] [--out-dir DIR] [--date YYYYMMDD]"},
    {"gsd", nullptr, "gsd PROJECT [-o FILE]"},
    {"mib", nullptr, "mib PROJECT [-o FILE]"},
    {"ede", nullptr, "ede PROJECT [-o FILE]"},
    {"canopen-eds", cmdCanopenEds, "canopen-eds PROJECT [-o FILE] [--time \"YYYY-MM-DD hh:mm\"]"},
};

void printUsage(std::ostream& os) {
    os << "usage: quillon-cli [--root DIR] COMMAND [ARGS...]\n"
          "       quillon-cli --version\n"
          "       quillon-cli COMMAND --help\n\n"
          "Commands:\n";
    for (const Command& c : kCommands)
        os << "  " << c.usage << "\n";
    os << "\n--root DIR  the program folder (MASTER, PROJECTS, LANGUAGE, Quillon.xml);\n"
          "            default: the folder of this executable\n";
}

// The folder of the running executable.
std::filesystem::path executableFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        exe = std::filesystem::absolute(argv0 ? argv0 : ".", ec);
    return exe.parent_path();
}

}  // namespace

std::optional<std::filesystem::path> projectFolder(Context& ctx, const std::string& name) {
    const std::filesystem::path dir = ctx.state.Dir_Projects / name;
    std::error_code ec;
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos || !std::filesystem::is_directory(dir, ec)) {
        ctx.err << name << ": no such configuration in " << ctx.state.Dir_Projects.string() << "\n";
        return std::nullopt;
    }
    return dir;
}

bool useProject(Context& ctx, const std::string& name) {
    if (!projectFolder(ctx, name))
        return false;
    openProject(ctx.state, name);
    return true;
}

int notAvailableYet(Context& ctx, const std::string& command) {
    ctx.err << command << ": not available yet\n";
    return kExitUsage;
}

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    Args args(argv + 1, argv + argc);
    std::filesystem::path root;
    bool rootGiven = false;

    // Global options come before the command.
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--version") {
            out << kSoftwareVersion << "\n";
            return kExitOk;
        }
        if (a == "--help" || a == "-h") {
            printUsage(out);
            return kExitOk;
        }
        if (a == "--root") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "--root needs a folder\n";
                return kExitUsage;
            }
            root = args[++i];
            rootGiven = true;
        } else if (a.starts_with("--root=")) {
            root = a.substr(7);
            if (root.empty()) {
                err << "--root needs a folder\n";
                return kExitUsage;
            }
            rootGiven = true;
        } else if (a.starts_with("-")) {
            err << "unknown option: " << a << "\n";
            printUsage(err);
            return kExitUsage;
        } else {
            break;
        }
    }
    if (i >= args.size()) {
        printUsage(err);
        return kExitUsage;
    }
    const std::string command = args[i];
    const Args rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());

    const Command* cmd = nullptr;
    for (const Command& c : kCommands)
        if (c.name == command)
            cmd = &c;
    if (!cmd) {
        err << "unknown command: " << command << "\n";
        printUsage(err);
        return kExitUsage;
    }
    for (const std::string& a : rest) {
        if (a == "--help") {
            out << "usage: quillon-cli [--root DIR] " << cmd->usage << "\n";
            return kExitOk;
        }
    }

    Context ctx{AppState{}, TextTable{}, out, err};
    if (!cmd->run)
        return notAvailableYet(ctx, command);

    if (!rootGiven)
        root = chooseProgramFolder(
            executableFolder(argc > 0 ? argv[0] : nullptr),
            perUserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    std::error_code ec;
    root = std::filesystem::absolute(root, ec);
    startUp(ctx.state, ctx.texts, root, QUILLON_VARIANT);
    if (!std::filesystem::is_directory(root, ec)) {
        err << "Cannot use the program folder " << root.string() << "\n";
        return kExitFailed;
    }
    return cmd->run(ctx, rest);
}

}  // namespace quillon::cli
