#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/project/app_state.h"
#include "core/text/text_table.h"

namespace quillon::cli {

// What every command gets: the program folder's state (folders set up, settings and language
// applied), the text table, and the streams to write to.
struct Context {
    AppState state;
    TextTable texts;
    std::ostream& out;
    std::ostream& err;
};

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

using Args = std::vector<std::string>;

// One function per command, each in its own file (cmd_<name>.cpp).
int cmdNew(Context& ctx, const Args& args);
int cmdList(Context& ctx, const Args& args);
int cmdTexts(Context& ctx, const Args& args);
int cmdCheck(Context& ctx, const Args& args);
int cmdEds(Context& ctx, const Args& args);
int cmdEdsConfig(Context& ctx, const Args& args);
int cmdImportEds(Context& ctx, const Args& args);
int cmdCompile(Context& ctx, const Args& args);
int cmdDumpImage(Context& ctx, const Args& args);
int cmdUpdateJob(Context& ctx, const Args& args);
int cmdGsdml(Context& ctx, const Args& args);
int cmdCanopenEds(Context& ctx, const Args& args);

// Parses the command line and runs the command; returns the exit status.
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

// The folder of the configuration `name` under PROJECTS; nullopt, with the reason written to
// ctx.err, when there is no such configuration (names that would leave PROJECTS included).
std::optional<std::filesystem::path> projectFolder(Context& ctx, const std::string& name);

// Makes the configuration `name` the active one (projectFolder + openProject).
bool useProject(Context& ctx, const std::string& name);

// The answer of a command that a later version brings.
int notAvailableYet(Context& ctx, const std::string& command);

}  // namespace quillon::cli
