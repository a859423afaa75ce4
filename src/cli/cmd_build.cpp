/*
 * Builds every artefact of a configuration into one folder. cmdBuild checks --out, opens the
 * project and refuses a DIR that is not an earlier build. It loads the project once, runs the file
 * checks, and writes nothing if one fails. buildInto then writes the image, the variant's
 * description file and the HTML report into a new sibling folder. It hashes every file, writes
 * manifest.json, and renames the folder into place, setting any earlier build aside until the
 * exchange succeeds. Any failure after the sibling folder exists removes it.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/generation_time.h"
#include "core/common/utf8_path.h"
#include "core/common/xml_file.h"
#include "core/generators/bacnet_ede.h"
#include "core/generators/canopen_eds.h"
#include "core/generators/gsd_writer.h"
#include "core/generators/gsdml_file_name.h"
#include "core/generators/gsdml_writer.h"
#include "core/generators/snmp_mib_writer.h"
#include "core/image/bank_image.h"
#include "core/params/variants.h"
#include "core/project/device_identity.h"
#include "core/project/project.h"
#include "core/registry/project_checks.h"
#include "core/report/config_report.h"
#include "core/report/sha256.h"

namespace quillon::cli {

namespace {

namespace fs = std::filesystem;

// Written last into the build folder. replaceRefusal counts it as listed even though it never
// lists itself.
constexpr const char* kManifestName = "manifest.json";

// `path` below `base`, its parts joined by "/" whatever the system.
std::string relativeText(const fs::path& path, const fs::path& base) {
    // Joins the parts with "/" on every system: "<folder>/bin/bank.bin" under "<folder>" gives
    // "bin/bank.bin".
    std::string text;
    for (const fs::path& part : path.lexically_relative(base))
        text += (text.empty() ? "" : "/") + common::pathToUtf8(part);
    return text;
}

// One file of a build folder, as the manifest lists it.
struct BuiltFile {
    std::string path;  // relative to the folder, "/" between parts
    std::uintmax_t size = 0;
    std::string sha256;
};

// Why `dir` must not be replaced: it exists and is not a build folder (a folder holding the
// manifest.json of an earlier build and nothing but the files that manifest lists, in
// folders). Nothing when it does not exist or may be replaced.
std::optional<std::string> replaceRefusal(const fs::path& dir) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link named DIR counts as not a directory and is
    // refused.
    const fs::file_status st = fs::symlink_status(dir, ec);
    // Nothing exists there, so there is nothing to protect.
    if (st.type() == fs::file_type::not_found)
        return std::nullopt;
    const std::string shown = common::pathToUtf8(dir);
    if (ec || st.type() != fs::file_type::directory)
        return shown + " exists and is not the folder of an earlier build: left as it is";
    const auto text = common::readWholeFile(dir / kManifestName);
    // Parsing without exceptions turns unreadable JSON into a value that is not an object, which
    // the next test refuses.
    const auto manifest = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!manifest.is_object() || !manifest.contains("files") || !manifest["files"].is_array())
        return shown + " holds no " + kManifestName +
               " of an earlier build: left as it is (remove it or name another folder)";
    // Manifest entries without a string "path" are ignored; the manifest itself is always allowed.
    std::set<std::string> listed{kManifestName};
    for (const auto& f : manifest["files"])
        if (f.is_object() && f.contains("path") && f["path"].is_string())
            listed.insert(f["path"].get<std::string>());
    // Subfolders are skipped, so only files are judged: a link, any other non-regular entry, or an
    // unlisted file makes the whole folder a refusal.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status s = it->symlink_status(ec);
        if (s.type() == fs::file_type::directory)
            continue;
        const std::string relative = relativeText(it->path(), dir);
        if (s.type() != fs::file_type::regular || !listed.contains(relative))
            return shown + " holds " + relative +
                   ", which its manifest does not list: left as it is";
    }
    // An error while walking the folder also refuses the replacement, with the system's message.
    if (ec)
        return shown + ": " + ec.message();
    return std::nullopt;
}

// A new empty folder beside `dir` ("." + its name + ".build-" + digits).
common::Result<fs::path> makeSiblingFolder(const fs::path& dir, const std::string& kind) {
    // Names come from a random number below 1000000. For dir "out" and kind "build" a candidate
    // looks like ".out.build-48213".
    std::random_device seed;
    std::mt19937 rng(seed());
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = dir.parent_path() /
                             common::pathFromUtf8("." + common::pathToUtf8(dir.filename()) + "." +
                                                  kind + "-" + std::to_string(rng() % 1000000));
        // create_directory returns false without an error when the name exists, so another name is
        // tried; a real error ends the attempts at once.
        if (fs::create_directory(candidate, ec))
            return candidate;
        if (ec)
            break;
    }
    return common::Error{"Cannot make a folder beside " + common::pathToUtf8(dir) +
                         (ec ? ": " + ec.message() : std::string())};
}

// Writes every artefact the variant's steps produce into `folder`, as the single commands write
// them: the configuration image, the variant's description file, the HTML report, all from the
// one reading of the configuration's files.
common::Status writeArtefacts(const Context& ctx, const project::Project& project,
                              const fs::path& folder, const GenerationTime& time) {
    const project::AppState& s = ctx.state;
    const text::TextTable& texts = ctx.texts;
    // Steps run in order and the first error returns, so later artefacts are not written after a
    // failure.
    auto image = image::Build_Bank_Image(project, texts);
    if (!image)
        return image.error();
    if (common::Status st = image::Save_Bank_File(project::bankFilePath(folder), *image, texts))
        return st;

    // A file named after the configuration: Name_Project "Pump" with ".gsd" gives "Pump.gsd" in
    // the folder.
    const auto named = [&](const char* extension) {
        return folder / common::pathFromUtf8(s.Name_Project + extension);
    };
    const params::VariantInfo* variant = params::findVariant(s.variant);
    // A variant without a generator step gets only the image and the report.
    if (variant && variant->generatorStep) {
        common::Status st;
        switch (*variant->generatorStep) {
            case params::MainStep::PROFINET_XML:
                // The GSDML file name gets an empty user part and the generation date.
                st = generators::writeGsdmlFile(
                    project, folder / generators::composeGsdmlFileName("", time.date()), texts);
                break;
            case params::MainStep::PROFIBUS_GSD:
                if (const auto inputs = generators::gatherGsdInputs(project, texts); !inputs)
                    st = inputs.error();
                else
                    st = generators::writeGsdFile(*inputs, named(".gsd"), texts);
                break;
            case params::MainStep::SNMP_MIB:
                st = generators::writeMibFile(project, named(".mib"), texts);
                break;
            case params::MainStep::BACnet_EDE_File:
                st = generators::Write_BACnet_EDE({project, s.Name_Project}, named(".csv"),
                                                  time.edeTime(), texts);
                break;
            case params::MainStep::CANopen_EDS:
                st =
                    generators::Write_CANopen_EDS(project, folder / generators::kCanopenEdsFileName,
                                                  time.canopenEdsTime(), texts);
                break;
            default:
                break;
        }
        if (st)
            return st;
    }
    // The HTML report is written for every variant, as the last artefact.
    const auto report = report::writeHtmlReport(
        named(".html"), report::buildConfigReport(s, project, texts, time.reportTime()));
    if (!report)
        return report.error();
    return std::nullopt;
}

// Every file under `folder` with its size and SHA-256, sorted by path.
common::Result<std::vector<BuiltFile>> listFolder(const fs::path& folder,
                                                  const text::TextTable& texts) {
    std::vector<BuiltFile> files;
    std::error_code ec;
    // Only regular files are hashed. The manifest is not written yet, so it never appears in its
    // own list.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const auto bytes = common::readWholeFile(it->path(), texts);
        if (!bytes)
            return bytes.error();
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        files.push_back({relativeText(it->path(), folder), bytes->size(),
                         report::sha256Hex(std::span(data, bytes->size()))});
    }
    if (ec)
        return common::Error{"Cannot read the folder " + common::pathToUtf8(folder) + ": " +
                             ec.message()};
    // Sorting by path makes the manifest independent of directory iteration order, so equal inputs
    // give equal bytes.
    std::sort(files.begin(), files.end(),
              [](const BuiltFile& a, const BuiltFile& b) { return a.path < b.path; });
    return files;
}

std::string manifestText(int variant, const std::vector<BuiltFile>& files) {
    Json list = Json::array();
    for (const BuiltFile& f : files)
        list.push_back({{"path", f.path}, {"size", f.size}, {"sha256", f.sha256}});
    const Json doc = {
        {"version", project::kSoftwareVersion}, {"variant", variant}, {"files", list}};
    // Indented by 2 and ended by a newline.
    return doc.dump(2) + "\n";
}

// Puts the finished `built` folder in the place of `dir` (which is absent, or an earlier build
// checked by replaceRefusal). The earlier build stays when the exchange fails.
common::Status moveIntoPlace(const fs::path& built, const fs::path& dir) {
    std::error_code ec;
    // Anything at dir, even a broken link, means an earlier build must be set aside first.
    const bool replacing = fs::exists(fs::symlink_status(dir, ec));
    fs::path old;
    if (replacing) {
        // makeSiblingFolder only reserves a free name. The empty folder is removed so dir can be
        // renamed onto that path.
        auto aside = makeSiblingFolder(dir, "old");
        if (!aside)
            return aside.error();
        old = *aside;
        fs::remove(old, ec);
        fs::rename(dir, old, ec);
        if (ec)
            return common::Error{"Cannot replace " + common::pathToUtf8(dir) + ": " + ec.message()};
    }
    // If this rename fails, the earlier build is moved back under its name (errors there are
    // ignored) and the failure is reported.
    fs::rename(built, dir, ec);
    if (ec) {
        std::error_code ignored;
        if (replacing)
            fs::rename(old, dir, ignored);
        return common::Error{"Cannot write " + common::pathToUtf8(dir) + ": " + ec.message()};
    }
    // The old build is deleted only after the new folder is in place.
    if (replacing)
        fs::remove_all(old, ec);
    return std::nullopt;
}

// The build itself, after the checks: writes a sibling folder, then moves it into place.
common::Result<std::vector<BuiltFile>> buildInto(const Context& ctx,
                                                 const project::Project& project,
                                                 const fs::path& dir, const GenerationTime& time) {
    std::error_code ec;
    // The parent must exist before the sibling folder can be made beside dir.
    fs::create_directories(dir.parent_path(), ec);
    auto folder = makeSiblingFolder(dir, "build");
    if (!folder)
        return folder.error();
    // Removes the partly written sibling folder before passing the error on, so a failed build
    // leaves nothing behind.
    const auto fail = [&](const common::Error& e) -> common::Result<std::vector<BuiltFile>> {
        std::error_code ignored;
        fs::remove_all(*folder, ignored);
        return e;
    };
    if (common::Status st = writeArtefacts(ctx, project, *folder, time))
        return fail(*st);
    auto files = listFolder(*folder, ctx.texts);
    if (!files)
        return fail(files.error());
    // Written after the listing, from the listed sizes and hashes.
    if (common::Status st = common::writeFileAtomically(
            *folder / kManifestName, manifestText(ctx.state.variant, *files), ctx.texts))
        return fail(*st);
    if (common::Status st = moveIntoPlace(*folder, dir))
        return fail(*st);
    return files;
}

}  // namespace

// Runs the checks of `check`, then writes every artefact of the variant and manifest.json into a
// new folder that takes the place of DIR at the end.
int cmdBuild(Context& ctx, const Args& args) {
    // Read first; an error from generationTime is reported as a usage error before anything is
    // opened.
    const auto time = generationTime();
    if (!time)
        return usageError(ctx, args, time.error().message);
    if (args.value("--out").empty())
        return usageError(ctx, args, "--out needs a folder");
    std::error_code ec;
    // absolute plus lexically_normal: "out/" becomes an absolute path ending in an empty file
    // name, which the next step turns into ".../out".
    fs::path dir = fs::absolute(common::pathFromUtf8(args.value("--out")), ec).lexically_normal();
    if (!dir.has_filename())
        dir = dir.parent_path();
    // The root folder itself is refused, since its replacement would need a parent.
    if (ec || dir == dir.root_path())
        return usageError(ctx, args, "--out must name a folder");

    // The project must exist before DIR is examined; both failures exit before anything is
    // written.
    if (!useProject(ctx, args))
        return kExitFailed;
    if (const auto refusal = replaceRefusal(dir))
        return fail(ctx, *refusal);

    // Read once: the checks and every artefact see the same files.
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    // Every check line is sorted into passed (skipped), failed, or warning. The path of the first
    // failing file goes with the error.
    const auto lines = registry::checkProjectFiles(project, ctx.texts, ctx.state.variant);
    std::vector<std::string> warnings, failures;
    std::string firstFailing;
    for (const registry::FileCheckLine& l : lines) {
        if (l.kind == registry::FileCheckLine::Kind::Passed)
            continue;
        const bool failed = l.kind == registry::FileCheckLine::Kind::Failed;
        if (failed && firstFailing.empty())
            firstFailing = common::pathToUtf8(ctx.state.Dir_Project / l.fileName);
        (failed ? failures : warnings).push_back(l.fileName + ": " + l.message);
    }
    // In JSON mode warnings are not printed here; they go out in the "warnings" field of the
    // result.
    if (!ctx.json)
        for (const std::string& w : warnings)
            ctx.err << "warning: " << w << "\n";
    if (!failures.empty()) {
        std::string message;
        for (const std::string& f : failures)
            message += (message.empty() ? "" : "\n") + f;
        // Every failure is reported, one per line, and nothing is built.
        return fail(ctx, message, {firstFailing});
    }

    const auto files = buildInto(ctx, project, dir, *time);
    if (!files)
        return fail(ctx, files.error().message);
    // The manifest is added after the listed files, since the listing never includes it.
    std::vector<fs::path> written;
    for (const BuiltFile& f : *files)
        written.push_back(dir / common::pathFromUtf8(f.path));
    written.push_back(dir / kManifestName);
    const Json more{
        {"out", common::pathToUtf8(dir)}, {"variant", ctx.state.variant}, {"warnings", warnings}};
    // The output folder, variant and warnings are passed along as extra result fields.
    return reportWrittenFiles(ctx, written, &more);
}

}  // namespace quillon::cli
