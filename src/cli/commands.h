#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "cli/arguments.h"
#include "core/common/result.h"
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
// A command this build was made without (the network commands without Qt).
inline constexpr int kExitNotInThisBuild = 3;

// One function per command, each in its own file (cmd_<name>.cpp), declared in the table of
// commands in cli.cpp. It runs after its arguments have passed their declaration.
int cmdNew(Context& ctx, const Args& args);
int cmdList(Context& ctx, const Args& args);
int cmdTexts(Context& ctx, const Args& args);
int cmdCheck(Context& ctx, const Args& args);
int cmdEds(Context& ctx, const Args& args);
int cmdEdsConfig(Context& ctx, const Args& args);
int cmdEdsLint(Context& ctx, const Args& args);
int cmdImportEds(Context& ctx, const Args& args);
int cmdCompile(Context& ctx, const Args& args);
int cmdDumpImage(Context& ctx, const Args& args);
int cmdUpdateJob(Context& ctx, const Args& args);
int cmdGsdml(Context& ctx, const Args& args);
int cmdGsd(Context& ctx, const Args& args);
int cmdMib(Context& ctx, const Args& args);
int cmdCanopenEds(Context& ctx, const Args& args);
int cmdBrowse(Context& ctx, const Args& args);
int cmdOnlineCheck(Context& ctx, const Args& args);
int cmdReport(Context& ctx, const Args& args);
int cmdEde(Context& ctx, const Args& args);
int cmdTableList(Context& ctx, const Args& args);
int cmdTableExport(Context& ctx, const Args& args);
int cmdTableImport(Context& ctx, const Args& args);

// Parses the command line and runs the command; returns the exit status.
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

// Makes the configuration named by the positional PROJECT the active one (ctx.state.Dir_Project
// and ctx.state.files set); false, with the reason on ctx.err, when there is no such
// configuration under PROJECTS (names that would leave PROJECTS included).
bool useProject(Context& ctx, const Args& args);

// A usage error found by the command itself: "COMMAND: message" and the usage on ctx.err.
int usageError(Context& ctx, const Args& args, const std::string& message);

// A refusal or failure: the message as one line on ctx.err; returns kExitFailed.
int fail(Context& ctx, const std::string& message);

// The usual end of a command that writes a file: its path on ctx.out, or the error on ctx.err.
int reportWritten(Context& ctx, const Result<std::filesystem::path>& written);

}  // namespace quillon::cli
