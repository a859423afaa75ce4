/*
 * Runs the command line. run reads the global options up to the command word and resolves the
 * command, taking two words for "table ...". It then reads the rest against that command's entry
 * in kCommands. Only then does it fix the program folder and variant and call the command's
 * function. Errors before a command is known go through earlyError, which prints plain text with
 * the usage or a JSON error. Later errors go through the Context helpers, so they follow the
 * command's --json. useProject is the shared step of commands that take a PROJECT; it opens the
 * named configuration into the context's state.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/common/utf8_path.h"
#include "core/params/variants.h"
#include "core/project/device_identity.h"
#include "core/project/program_folder.h"
#include "core/project/projects.h"
#include "core/project/start_up.h"

namespace quillon::cli {

namespace {

// Shared as the usage notes of gsd, mib, ede and canopen-eds.
constexpr std::string_view kTextOutputNote =
    "Writes FILE, by default the file beside the configuration; -o - writes the text to\n"
    "standard output.";

// Every command of the command line: what it accepts, which is also what its usage shows.
const Command kCommands[] = {
    {"new", cmdNew, {{"NAME", kEmptyAllowed}}, {{"--json"}}},
    {"list", cmdList, {}, {{"--json"}}},
    {"copy",
     cmdCopy,
     {"PROJECT", "NEW"},
     {{"--json"}},
     "Copies the configuration PROJECT to the new configuration NEW."},
    {"rename",
     cmdRename,
     {"PROJECT", "NEW"},
     {{"--json"}},
     "Renames the configuration PROJECT to NEW; the settings follow when they remember PROJECT\n"
     "as the last opened configuration."},
    {"delete",
     cmdDelete,
     {"PROJECT"},
     {{"--yes"}, {"--json"}},
     "Deletes the configuration PROJECT and all its files; without --yes nothing is deleted\n"
     "(exit 2). The settings forget PROJECT when they remember it as the last opened."},
    {"export",
     cmdExport,
     {"PROJECT"},
     {{"-o", "FILE.zip", kRequired}, {"--json"}},
     "Writes the configuration's files as a zip archive (the files at the archive's root)."},
    {"import",
     cmdImport,
     {"FILE.zip|DIR"},
     {{"--name", "NAME"}, {"--json"}},
     "Copies a configuration folder DIR, or unpacks the zip archive FILE.zip, into a new\n"
     "configuration, named NAME or else after the folder or the archive (without .zip). An\n"
     "archive is refused as a whole, writing nothing, when an entry is a link, an absolute path\n"
     "or leaves the folder, has a name no folder may have, or appears twice; and when it holds\n"
     "more than 10000 entries or unpacks to more than 256 MiB."},
    {"texts", cmdTexts, {}, {{"--language", "NAME"}, {"--json"}}},
    {"check", cmdCheck, {"PROJECT"}, {{"--json"}}},
    {"eds", cmdEds, {"FILE"}, {{"--json"}}},
    {"eds-config", cmdEdsConfig, {"FILE"}, {{"--connection", "N", kRequired}, {"--json"}}},
    {"eds-lint",
     cmdEdsLint,
     {{"FILE", false, kRepeats}},
     {{"--json"}},
     "Lists every fault of each EDS file: FILE:LINE:COLUMN: SEVERITY: MESSAGE [RULE], then the\n"
     "counts. Exit 0 when no file has an error, 1 when one has, 2 when a file cannot be read."},
    {"import-eds",
     cmdImportEds,
     {"PROJECT", "FILE"},
     {{"--connection", "N", kRequired},
      {"--ip", "A.B.C.D", kRequired},
      {"--mnemonic", "TEXT"},
      {"--start-input", "N"},
      {"--num-input", "N"},
      {"--start-output", "N"},
      {"--num-output", "N"},
      {"--time-poll", "MS"},
      {"--json"}},
     "The row's other cells are typed as given. Where a cell option is not given, the cells the\n"
     "connection states are filled (Num Output from the O->T size, Num Input from the T->O size,\n"
     "Time Poll from the RPI in ms rounded up) and empty Start cells are proposed after the\n"
     "highest Start + Num of the enabled rows; an enabled row needs its Start, Num and Time Poll\n"
     "cells to pass the check that saving runs."},
    {"compile", cmdCompile, {"PROJECT"}, {{"-o", "FILE"}, {"--json"}}},
    {"dump-image", cmdDumpImage, {"FILE"}, {{"--json"}}},
    {"update-job",
     cmdUpdateJob,
     {"PROJECT"},
     {{"--ip", "A.B.C.D", kRequired}, {"--mode", "fw+cfg|fw|cfg"}, {"--no-read-back"}, {"--json"}}},
    {"gsdml",
     cmdGsdml,
     {"PROJECT"},
     {{"--user-part", "TEXT"}, {"--out-dir", "DIR"}, {"--date", "YYYYMMDD"}, {"--json"}}},
    {"gsd", cmdGsd, {"PROJECT"}, {{"-o", "FILE"}, {"--json"}}, kTextOutputNote},
    {"mib", cmdMib, {"PROJECT"}, {{"-o", "FILE"}, {"--json"}}, kTextOutputNote},
    {"ede",
     cmdEde,
     {"PROJECT"},
     {{"-o", "FILE"}, {"--time", "\"YYYY-MM-DD hh:mm:ss\""}, {"--json"}},
     kTextOutputNote},
    {"canopen-eds",
     cmdCanopenEds,
     {"PROJECT"},
     {{"-o", "FILE"}, {"--time", "\"YYYY-MM-DD hh:mm\""}, {"--json"}},
     kTextOutputNote},
    {"browse",
     cmdBrowse,
     {},
     {{"--target", "ADDR[:PORT]"}, {"--timeout", "MS"}, {"--json"}},
     "Lists the EtherNet/IP adapters that answer a ListIdentity request sent to ADDR (default\n"
     "the broadcast 255.255.255.255) on UDP port PORT (default 44818) within MS milliseconds\n"
     "(default 1000, at most 10000)."},
    {"online-check",
     cmdOnlineCheck,
     {"PROJECT"},
     {{"--timeout", "MS"}, {"--port", "N"}, {"--json"}},
     "Checks each enabled row of the scan list against the adapter at its IP Address, read-only:\n"
     "session, identity, electronic key, assembly sizes. Only RegisterSession, UnRegisterSession\n"
     "and Get_Attribute_Single/All are sent. --timeout bounds each row (default 1000 ms, at most\n"
     "10000; rows run at the same time); --port is the TCP port (default 44818). Exit 1 when a\n"
     "row has a problem."},
    {"report",
     cmdReport,
     {"PROJECT"},
     {{"-o", "FILE", kRequired}, {"--time", "\"YYYY-MM-DD hh:mm:ss\""}, {"--json"}},
     "FILE ends in .html (one self-contained page) or .pdf; --time pins the date line and the\n"
     "date in the GSDML file name."},
    {"build",
     cmdBuild,
     {"PROJECT"},
     {{"--out", "DIR", kRequired}, {"--json"}},
     "Runs the checks of check; when one fails, writes nothing (exit 1). Then writes into DIR\n"
     "every file the variant's steps make: bin/bank.bin, the variant's description file (GSDML,\n"
     "GSD, MIB, EDE or CANopen EDS) and the HTML report PROJECT.html, with manifest.json\n"
     "listing each file's path, size and SHA-256. DIR is made beside it and moved into place\n"
     "at the end; an existing DIR is replaced only when it is an earlier build (its\n"
     "manifest.json lists every file it holds). With SOURCE_DATE_EPOCH set (seconds since\n"
     "1970, UTC) every date written comes from it, so two builds give the same bytes."},
    {"diff",
     cmdDiff,
     {"A", "B"},
     {{"--json"}},
     "Compares two configurations (names under PROJECTS, or folders) or two configuration\n"
     "images, one line per difference: per step file the cells that differ (row, column key,\n"
     "both texts; rows paired by position), a target configuration as one change of its row,\n"
     "the ParGen.xml elements that differ, a file present on one side only; for images the\n"
     "fields dump-image shows. Exit 0 when the same, 1 when they differ, 2 on an error."},
    {"table list", cmdTableList, {"PROJECT"}, {{"--json"}}},
    {"table export",
     cmdTableExport,
     {"PROJECT", "TABLE"},
     {{"-o", "FILE"}, {"--json"}},
     "Writes the table's rows as CSV (UTF-8 with a byte-order mark, CRLF, comma; the header names\n"
     "the column keys) to FILE, or to standard output without -o or with -o - (then without\n"
     "--json)."},
    {"table import",
     cmdTableImport,
     {"PROJECT", "TABLE", "FILE"},
     {{"--json"}},
     "Replaces the table's rows with the rows of the CSV file FILE (comma or semicolon, with or\n"
     "without a byte-order mark); the rest of the table file stays as it was. The rows must pass\n"
     "the check the table's window runs on OK; a refusal names the line and changes nothing."},
};

// The words that name a command: "table" takes the next word with it ("table list").
constexpr std::string_view kTableCommand = "table";

// The options that come before the command.
const Command kGlobalOptions{
    "", nullptr, {}, {{"--root", "DIR"}, {"--variant", "CODE"}, {"--version"}, {"-h"}}};

// Exact match on the declared name. The table commands are found by their joined name, such as
// "table list".
const Command* findCommand(std::string_view name) {
    for (const Command& c : kCommands)
        if (c.name == name)
            return &c;
    return nullptr;
}

// The general usage. Each command gets its synopsis with the first line counted from column 2 and
// continuation lines indented by 6.
void printUsage(std::ostream& os) {
    os << "usage: quillon-cli [--root DIR] [--variant CODE] COMMAND [ARGS...]\n"
          "       quillon-cli --version\n"
          "       quillon-cli COMMAND --help\n\n"
          "Commands:\n";
    for (const Command& c : kCommands)
        os << "  " << synopsis(c, 2, 6) << "\n";
    os << "\n--root DIR  the program folder (MASTER, PROJECTS, LANGUAGE, Quillon.xml);\n"
          "            default: the folder of this executable\n"
          "--variant CODE  act as the build of another variant of the family: check then\n"
          "            checks that variant's panels of ParGen.xml and table lists its\n"
          "            tables; default: "
       << QUILLON_VARIANT << "\n            codes:";
    // The variant codes come from variantInfos, so the list follows the family table.
    for (const params::VariantInfo& v : params::variantInfos())
        os << " " << v.code;
    os << "\n\n--json  (where a command shows it) one JSON document on standard output, errors\n"
          "            included: {\"error\": {\"message\", \"file\", \"line\"}}\n"
          "Exit status: 0 done; 1 refused, a problem found, or no such configuration or file;\n"
          "            2 usage error (and, for diff, eds-lint and online-check, an input that\n"
          "            cannot be read); 3 not available in this build\n";
    os << "SOURCE_DATE_EPOCH  when set, seconds since 1970-01-01 00:00 UTC: the date and time\n"
          "            written by gsdml, ede, canopen-eds, report and build (in UTC), unless\n"
          "            --date or --time gives one; default: the local time now\n";
}

}  // namespace

// Used by commands declaring PROJECT. On false the error has already been reported, and the caller
// only returns an exit status (cmd_build returns kExitFailed).
bool useProject(Context& ctx, const Args& args) {
    const std::string& name = args.value("PROJECT");
    std::error_code ec;
    // The name must pass isPlainEntryName before it is joined to Dir_Projects; only then is the
    // folder's existence tested. The error_code form makes a failing test read as false instead of
    // throwing.
    if (!common::isPlainEntryName(name) ||
        !std::filesystem::is_directory(ctx.state.Dir_Projects / common::pathFromUtf8(name), ec)) {
        fail(ctx,
             name + ": no such configuration in " + common::pathToUtf8(ctx.state.Dir_Projects));
        return false;
    }
    // A folder made outside the program may carry a name no configuration can have.
    if (const std::string why = project::configurationNameProblem(ctx.texts, name); !why.empty()) {
        fail(ctx, why);
        return false;
    }
    // Reached only when both the folder test and the configuration name check passed.
    project::openProject(ctx.state, name);
    return true;
}

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // argv[0] is left out; words holds only what the user typed.
    const std::vector<std::string> words(argv + 1, argv + argc);
    // Before the command is known, any "--json" word asks for the error as a JSON document.
    const bool jsonAsked = std::ranges::find(words, "--json") != words.end();
    // Always returns kExitUsage. In JSON mode the message goes to standard output and the usage is
    // never printed.
    const auto earlyError = [&](const std::string& message, bool withUsage) {
        if (jsonAsked) {
            printJson(out, errorJson(message));
        } else {
            if (!message.empty())
                err << message << "\n";
            if (withUsage)
                printUsage(err);
        }
        return kExitUsage;
    };

    // Global options come before the command.
    const ParsedArgs global = parseArgs(kGlobalOptions, words, true);
    // The order is help, then --version, then errors. So "-h" or "--help" wins over a malformed
    // global option.
    if (global.help || global.args.has("-h")) {
        printUsage(out);
        return kExitOk;
    }
    if (global.args.has("--version")) {
        out << project::kSoftwareVersion << "\n";
        return kExitOk;
    }
    if (!global.error.empty())
        return earlyError(global.error, true);
    // No command word. In plain mode the empty message prints only the usage; in JSON mode a
    // message is given so the document is not empty.
    if (global.end >= words.size())
        return earlyError(jsonAsked ? "no command given" : "", true);
    // value() returns "" when --root is absent, so an empty root means "not given" unless has()
    // shows it was given empty ("--root=").
    std::filesystem::path root = common::pathFromUtf8(global.args.value("--root"));
    if (global.args.has("--root") && root.empty())
        return earlyError("--root needs a folder", false);

    int variant = QUILLON_VARIANT;
    if (global.args.has("--variant")) {
        const std::string& code = global.args.value("--variant");
        // The code must parse as a number, be non-empty, hold digits only and name a known
        // variant. "+3" or " 3" fail the digit test even if parseNumberText accepts them.
        const auto n = common::parseNumberText(code);
        if (!n || code.empty() || code.find_first_not_of("0123456789") != std::string::npos ||
            !params::findVariant(static_cast<int>(*n)))
            return earlyError("--variant: " + code + " is not a variant of the family", true);
        variant = static_cast<int>(*n);
    }

    std::string name = words[global.end];
    std::size_t nameWords = 1;
    // "table" needs a known second word: "table" alone and "table foo" both end as usage errors.
    if (name == kTableCommand) {
        if (global.end + 1 >= words.size() || !findCommand(name + " " + words[global.end + 1]))
            return earlyError("table: give list, export or import", true);
        name += " " + words[global.end + 1];
        nameWords = 2;
    }
    const Command* cmd = findCommand(name);
    if (!cmd)
        return earlyError("unknown command: " + name, true);
    // The command's own words start after its one or two name words.
    const ParsedArgs parsed = parseArgs(*cmd, std::span(words).subspan(global.end + nameWords));
    // Help is answered before the availability and usage-error checks, so even a command without a
    // function shows its usage.
    if (parsed.help) {
        out << usageText(*cmd);
        return kExitOk;
    }
    Context ctx{project::AppState{}, text::TextTable{}, out, err};
    // has() throws for a name the command does not declare, so the declaration is tested first. A
    // command without --json that gets "--json" already has an "unknown option" error in parsed.
    ctx.json =
        std::ranges::any_of(cmd->options, [](const Option& o) { return o.name == "--json"; }) &&
        parsed.args.has("--json");
    // A command without a function exits with kExitNotInThisBuild, before its usage errors are
    // considered.
    if (!cmd->run)
        return reportError(ctx, name + ": not available yet", kExitNotInThisBuild);
    if (!parsed.error.empty())
        return usageError(ctx, parsed.args, parsed.error);

    // Without --root, the folder is chosen from the executable's folder and the per-user data
    // folder; an empty choice is refused with the environment variables to set.
    if (root.empty()) {
        root = project::chooseProgramFolder(project::executableFolder(argc > 0 ? argv[0] : nullptr),
                                            project::systemPerUserDataFolder());
        if (root.empty()) {
#ifdef _WIN32
            return fail(ctx, "No per-user data folder: set LOCALAPPDATA, or give --root");
#else
            return fail(ctx, "No per-user data folder: set HOME or XDG_DATA_HOME, or give --root");
#endif
        }
    }
    std::error_code ec;
    // The error_code form keeps a failing absolute() from throwing; the folder is then tested
    // after startUp.
    root = std::filesystem::absolute(root, ec);
    project::startUp(ctx.state, ctx.texts, root, variant);
    if (!std::filesystem::is_directory(root, ec))
        return fail(ctx, "Cannot use the program folder " + common::pathToUtf8(root));
    // The command's return value becomes the process exit status.
    return cmd->run(ctx, parsed.args);
}

}  // namespace quillon::cli
