#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "core/common/result.h"
#include "core/project/app_state.h"
#include "core/text/text_table.h"

namespace quillon::cli {

// What every command gets: the program folder's state (folders set up, settings and language
// applied), the text table, and the streams to write to.
struct Context {
    project::AppState state;
    text::TextTable texts;
    std::ostream& out;
    std::ostream& err;
    // "--json" was given (to a command that declares it): the command prints one JSON document on
    // `out` (printJson), and usageError, fail and notInThisBuild print the error document there.
    bool json = false;
};

// Exit statuses, the same for every command (the user guide and docs/cli-json.md hold this
// table for users):
//   0 kExitOk             the work was done;
//   1 kExitFailed         refused, or found a problem: a failed check, a refused file, a
//                         configuration or file that does not exist, differences found;
//   2 kExitUsage          usage error (unknown command or option, missing or empty argument,
//                         -o ""); kExitUnreadable, the same 2, is an input that cannot be read
//                         for the commands whose 1 means "found differences or problems"
//                         (diff, eds-lint, online-check);
//   3 kExitNotInThisBuild the command or output needs what this build was made without.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitUnreadable = 2;
inline constexpr int kExitNotInThisBuild = 3;

// The JSON of the command line, keys in insertion order. With ctx.json set, a command prints
// exactly one document: its answer (printJson) or the error document that usageError / fail /
// notInThisBuild print. Keys are snake_case; data is never a key (a list of objects instead of
// a map keyed by names or numbers); every key and the document's shape are in docs/cli-json.md,
// which a test reads.
using Json = nlohmann::ordered_json;

// One function per command, each in its own file (cmd_<name>.cpp), declared in the table of
// commands in cli.cpp. It runs after its arguments have passed their declaration.
int cmdNew(Context& ctx, const Args& args);
int cmdList(Context& ctx, const Args& args);
int cmdCopy(Context& ctx, const Args& args);
int cmdRename(Context& ctx, const Args& args);
int cmdDelete(Context& ctx, const Args& args);
int cmdExport(Context& ctx, const Args& args);
int cmdImport(Context& ctx, const Args& args);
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
int cmdBuild(Context& ctx, const Args& args);
int cmdDiff(Context& ctx, const Args& args);
int cmdTableList(Context& ctx, const Args& args);
int cmdTableExport(Context& ctx, const Args& args);
int cmdTableImport(Context& ctx, const Args& args);

// Parses the command line and runs the command; returns the exit status.
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

// Makes the configuration named by the positional PROJECT the active one (ctx.state.Dir_Project
// and ctx.state.files set); false, with the reason reported (fail), when there is no such
// configuration under PROJECTS (names that would leave PROJECTS included).
bool useProject(Context& ctx, const Args& args);

// Prints `doc` on ctx.out (or `out`): indented by 2, invalid UTF-8 replaced, a line end after it.
void printJson(Context& ctx, const Json& doc);
void printJson(std::ostream& out, const Json& doc);

// Where the trouble is, when known: the file (as the user named it) and its line (1-based).
struct ErrorPlace {
    std::string file;
    std::optional<long long> line = std::nullopt;
};

// The error document {"error": {"message": M, "file": F|null, "line": N|null}}.
Json errorJson(const std::string& message, const ErrorPlace& place = {});

// Reports an error: the message on ctx.err as text, or, with ctx.json, the error document on
// ctx.out. The message may hold several lines. Returns `status`.
int reportError(Context& ctx, const std::string& message, int status, const ErrorPlace& place = {});

// A usage error found by the command itself: "COMMAND: message" and the usage on ctx.err (with
// ctx.json: the error document, without the usage). Returns kExitUsage.
int usageError(Context& ctx, const Args& args, const std::string& message);

// A refusal or failure: reportError with kExitFailed.
int fail(Context& ctx, const std::string& message, const ErrorPlace& place = {});

// "COMMAND[: what]: not available in this build", as an error; returns kExitNotInThisBuild.
int notInThisBuild(Context& ctx, const Args& args, const std::string& what = {});

// The entry of a file a command wrote: {"path", "size", "sha256"}, read back from the disk (the
// path as given, UTF-8). An error when the file cannot be read.
common::Result<Json> writtenFileJson(const std::filesystem::path& file,
                                     const text::TextTable& texts);

// The end of a command that wrote files: each path on a line of ctx.out, or with ctx.json
// {"files": [written file entries], ...more} (the keys of `more` after "files"). Returns
// kExitOk, or fail() when a file cannot be read back.
int reportWrittenFiles(Context& ctx, const std::vector<std::filesystem::path>& files,
                       const Json* more = nullptr);

// The end of a command on a configuration folder (new, copy, rename, delete, import): the refusal,
// or the folder's path on a line (unless !printPath), or with ctx.json {"name", "path"} and, where
// the command may change the settings' last configuration, "settings_updated".
int reportConfiguration(Context& ctx, const common::Result<std::filesystem::path>& folder,
                        std::optional<bool> settingsUpdated = std::nullopt, bool printPath = true);

// The usual end of a command that writes one file: reportWrittenFiles, or fail with the error.
int reportWritten(Context& ctx, const common::Result<std::filesystem::path>& written);

// The output file option of a command ("-o" unless `option` names another), read the same way
// everywhere: not given -> `file` empty (the command's default place); "" -> usage error;
// "-" -> standard output (`toStdout`) where the command's output is text (`textOutput`), else a
// usage error, and a usage error with --json too (both would go to standard output).
// nullopt: the usage error is reported, return kExitUsage.
struct OutputTarget {
    std::filesystem::path file;
    bool toStdout = false;
};
std::optional<OutputTarget> outputTarget(Context& ctx, const Args& args, bool textOutput,
                                         std::string_view option = "-o");

// Writes a command's one output file with `write` and reports it (reportWrittenFiles): into
// target.file, or `defaultFile` when none was given; with target.toStdout, into a temporary
// folder under the default file's name, whose bytes then go to ctx.out (and nothing else).
// A Status from `write` is reported with fail().
int writeOutput(Context& ctx, const OutputTarget& target, const std::filesystem::path& defaultFile,
                const std::function<common::Status(const std::filesystem::path&)>& write);

}  // namespace quillon::cli
