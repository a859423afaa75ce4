// How every command answers: the error document, the written-file entries, the output option.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <system_error>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/common/xml_file.h"
#include "core/report/sha256.h"

namespace quillon::cli {

// Indents with 2 spaces. Invalid UTF-8 in strings is replaced instead of throwing, so a bad file
// name cannot abort the answer.
void printJson(std::ostream& out, const Json& doc) {
    out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

void printJson(Context& ctx, const Json& doc) {
    printJson(ctx.out, doc);
}

// The error document always has the same three members; file and line are null when unknown.
Json errorJson(const std::string& message, const ErrorPlace& place) {
    Json error;
    error["message"] = message;
    error["file"] = place.file.empty() ? Json(nullptr) : Json(place.file);
    error["line"] = place.line ? Json(*place.line) : Json(nullptr);
    return Json{{"error", std::move(error)}};
}

int reportError(Context& ctx, const std::string& message, int status, const ErrorPlace& place) {
    if (ctx.json)
        printJson(ctx, errorJson(message, place));
    else
        ctx.err << message << "\n";
    return status;
}

// Prefixes the command name. In text mode the command's usage follows the message on standard
// error; with --json only the error document is printed.
int usageError(Context& ctx, const Args& args, const std::string& message) {
    const std::string text = std::string(args.command().name) + ": " + message;
    if (ctx.json)
        return reportError(ctx, text, kExitUsage);
    ctx.err << text << "\n" << usageText(args.command());
    return kExitUsage;
}

int fail(Context& ctx, const std::string& message, const ErrorPlace& place) {
    return reportError(ctx, message, kExitFailed, place);
}

int notInThisBuild(Context& ctx, const Args& args, const std::string& what) {
    return reportError(ctx,
                       std::string(args.command().name) + (what.empty() ? "" : ": " + what) +
                           ": not available in this build",
                       kExitNotInThisBuild);
}

// Reads the written file back, so the size and SHA-256 describe the bytes on disk. A failed read
// is returned as the error.
common::Result<Json> writtenFileJson(const std::filesystem::path& file,
                                     const text::TextTable& texts) {
    auto bytes = common::readWholeFile(file, texts);
    if (!bytes)
        return bytes.error();
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    return Json{{"path", common::pathToUtf8(file)},
                {"size", bytes->size()},
                {"sha256", report::sha256Hex(data)}};
}

// In text mode only the paths are listed. With --json the first file that cannot be read aborts
// the answer with an error naming that file, and nothing else is printed. Members of more are
// copied after files, so a key named files would replace the list.
int reportWrittenFiles(Context& ctx, const std::vector<std::filesystem::path>& files,
                       const Json* more) {
    if (!ctx.json) {
        for (const std::filesystem::path& f : files)
            ctx.out << common::pathToUtf8(f) << "\n";
        return kExitOk;
    }
    Json doc;
    auto& list = doc["files"] = Json::array();
    for (const std::filesystem::path& f : files) {
        auto entry = writtenFileJson(f, ctx.texts);
        if (!entry)
            return fail(ctx, entry.error().message, {common::pathToUtf8(f)});
        list.push_back(std::move(*entry));
    }
    if (more)
        for (const auto& [key, value] : more->items())
            doc[key] = value;
    printJson(ctx, doc);
    return kExitOk;
}

int reportWritten(Context& ctx, const common::Result<std::filesystem::path>& written) {
    if (!written)
        return fail(ctx, written.error().message);
    return reportWrittenFiles(ctx, {*written});
}

// Gives a default OutputTarget when the option is absent (the caller's default file), a file
// target, or standard output for "-". Returns nullopt after a usage error has already been
// reported.
std::optional<OutputTarget> outputTarget(Context& ctx, const Args& args, bool textOutput,
                                         std::string_view option) {
    if (!args.has(option))
        return OutputTarget{};
    const std::string& value = args.value(option);
    const std::string name(option);
    if (value.empty()) {
        usageError(ctx, args, name + " needs a file name");
        return std::nullopt;
    }
    if (value != "-")
        return OutputTarget{common::pathFromUtf8(value), false};
    // Standard output is allowed only for text, and never together with --json, which also writes
    // its document there.
    if (!textOutput) {
        usageError(ctx, args, name + " -: the output is not text; name a file");
        return std::nullopt;
    }
    if (ctx.json) {
        usageError(ctx, args, name + " - and --json would both write to standard output");
        return std::nullopt;
    }
    return OutputTarget{{}, true};
}

namespace {

// A new empty folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
  public:
    // Tries up to 100 random names and stops at the first filesystem error. On failure path_ stays
    // empty, which writeOutput checks.
    TemporaryFolder() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        std::error_code ec;
        const auto base = std::filesystem::temp_directory_path(ec);
        for (int attempt = 0; attempt < 100 && !ec; ++attempt) {
            auto candidate = base / ("quillon-cli-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, ec) && !ec) {
                path_ = std::move(candidate);
                return;
            }
        }
    }
    // Removal errors are swallowed so the destructor never throws.
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

// For a file target, write goes straight to the named file, or to defaultFile when none was named,
// and the result is reported like any written file. For standard output, write still needs a path,
// so it writes into a temporary folder under defaultFile's name. The bytes are then copied to
// ctx.out, and the folder is removed when folder goes out of scope.
int writeOutput(Context& ctx, const OutputTarget& target, const std::filesystem::path& defaultFile,
                const std::function<common::Status(const std::filesystem::path&)>& write) {
    if (!target.toStdout) {
        const std::filesystem::path file = target.file.empty() ? defaultFile : target.file;
        if (const common::Status st = write(file))
            return fail(ctx, st->message);
        return reportWrittenFiles(ctx, {file});
    }
    const TemporaryFolder folder;
    if (folder.path().empty())
        return fail(ctx, "cannot make a temporary folder for the output");
    const std::filesystem::path file = folder.path() / defaultFile.filename();
    if (const common::Status st = write(file))
        return fail(ctx, st->message);
    auto bytes = common::readWholeFile(file, ctx.texts);
    if (!bytes)
        return fail(ctx, bytes.error().message);
    ctx.out << *bytes;
    return kExitOk;
}

}  // namespace quillon::cli
