/*
 * Compares two configurations or two bank images and reports each difference. resolveSide turns
 * each word into a path and says whether it is an image; both sides must be of the same kind.
 * Images are read and decoded and their fields compared, with a byte-level fallback;
 * configurations go to diffConfigurations. An unusable input exits with kExitUnreadable,
 * differences with kExitFailed, equal inputs with kExitOk.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "core/common/ascii_text.h"
#include "core/common/difference.h"
#include "core/common/utf8_path.h"
#include "core/common/xml_file.h"
#include "core/image/bank_image_decoder.h"
#include "core/image/bank_image_dump.h"
#include "core/registry/config_diff.h"

namespace quillon::cli {

namespace {

namespace fs = std::filesystem;

// What a word of diff names: a configuration under PROJECTS (a plain name of one), else a
// folder (a configuration folder) or a file (an image).
struct DiffSide {
    // The configuration folder or the image file that the word resolved to.
    fs::path path;
    // True when the word names a regular file, which is then read as an image.
    bool image = false;
};

// A plain name that is a folder under PROJECTS wins over a folder of the same name in the working
// directory. Filesystem errors in ec count as not found, so the word falls through to the next
// test and finally to the error.
common::Result<DiffSide> resolveSide(const Context& ctx, const std::string& word) {
    std::error_code ec;
    if (common::isPlainEntryName(word) &&
        fs::is_directory(ctx.state.Dir_Projects / common::pathFromUtf8(word), ec))
        return DiffSide{ctx.state.Dir_Projects / common::pathFromUtf8(word), false};
    const fs::path path = common::pathFromUtf8(word);
    if (fs::is_directory(path, ec))
        return DiffSide{path, false};
    if (fs::is_regular_file(path, ec))
        return DiffSide{path, true};
    return common::Error{word + ": no such configuration in " +
                         common::pathToUtf8(ctx.state.Dir_Projects) +
                         ", and no such folder or file"};
}

struct DecodedFile {
    std::string bytes;
    image::DecodedImage decoded;
};

common::Result<DecodedFile> readImage(const fs::path& path, const std::string& word,
                                      const text::TextTable& texts) {
    auto bytes = common::readWholeFile(path, texts);
    if (!bytes)
        return bytes.error();
    // The decoder takes bytes as uint8_t; the string's storage is viewed as such, without a copy.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto decoded = image::decodeBankImage(std::span(data, bytes->size()));
    if (!decoded)
        return common::Error{word + ": " + decoded.error().message};
    return DecodedFile{std::move(*bytes), std::move(*decoded)};
}

// The decoded fields that differ; when none does but the bytes differ (bytes no field shows),
// the first byte that differs.
std::vector<common::Difference> diffImageFiles(const DecodedFile& a, const DecodedFile& b) {
    auto out = image::imageDifferences(a.decoded, b.decoded);
    // Example: a = "AB" and b = "ABC" have no differing field, mismatch stops at index 2, and the
    // line reads byte 2, a "(end)", b "0x43".
    if (out.empty() && a.bytes != b.bytes) {
        const auto at =
            std::mismatch(a.bytes.begin(), a.bytes.end(), b.bytes.begin(), b.bytes.end());
        const auto byteText = [](const std::string& bytes, std::string::const_iterator it) {
            if (it == bytes.end())
                return std::string("(end)");
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned char>(*it));
            return std::string(buf);
        };
        out.push_back({common::Difference::Kind::Field,
                       {},
                       {},
                       0,
                       "byte " + std::to_string(at.first - a.bytes.begin()),
                       byteText(a.bytes, at.first),
                       byteText(b.bytes, at.second)});
    }
    return out;
}

Json differenceJson(const common::Difference& d) {
    // An empty file, table or key becomes JSON null rather than an empty string.
    const auto text = [](const std::string& s) { return s.empty() ? Json(nullptr) : Json(s); };
    const auto side = [](const std::optional<std::string>& s) {
        return s ? Json(*s) : Json(nullptr);
    };
    return {{"kind", common::differenceKindName(d.kind)},
            {"file", text(d.file)},
            {"table", text(d.table)},
            {"row", d.row > 0 ? Json(d.row) : Json(nullptr)},
            {"key", text(d.key)},
            {"a", side(d.a)},
            {"b", side(d.b)}};
}

// An input that cannot be used: the reason, exit status 2 (as diff(1) has it).
int unreadable(Context& ctx, const std::string& message, const std::string& file = {}) {
    return reportError(ctx, message, kExitUnreadable, {file});
}

}  // namespace

// Two configurations (every step file) or two configuration images (every decoded field), one
// line per difference. Exit 0 when they are the same, 1 when they differ, 2 on an error.
int cmdDiff(Context& ctx, const Args& args) {
    const std::string& wordA = args.value("A");
    const std::string& wordB = args.value("B");
    const auto a = resolveSide(ctx, wordA);
    if (!a)
        return unreadable(ctx, a.error().message, wordA);
    const auto b = resolveSide(ctx, wordB);
    if (!b)
        return unreadable(ctx, b.error().message, wordB);
    // Mixing an image with a configuration is a usage error, not an unreadable input.
    if (a->image != b->image)
        return usageError(ctx, args, "A and B must both be configurations or both be images");

    std::vector<common::Difference> differences;
    if (a->image) {
        const auto imageA = readImage(a->path, wordA, ctx.texts);
        if (!imageA)
            return unreadable(ctx, imageA.error().message, wordA);
        const auto imageB = readImage(b->path, wordB, ctx.texts);
        if (!imageB)
            return unreadable(ctx, imageB.error().message, wordB);
        differences = diffImageFiles(*imageA, *imageB);
    } else {
        auto found = registry::diffConfigurations(a->path, b->path, ctx.texts);
        if (!found)
            return unreadable(ctx, found.error().message);
        differences = std::move(*found);
    }

    if (ctx.json) {
        Json list = Json::array();
        for (const common::Difference& d : differences)
            list.push_back(differenceJson(d));
        printJson(ctx, Json{{"same", differences.empty()}, {"differences", list}});
    } else {
        for (const common::Difference& d : differences)
            ctx.out << common::differenceLine(d) << "\n";
    }
    // Differences alone give kExitFailed; errors have already returned kExitUnreadable above.
    return differences.empty() ? kExitOk : kExitFailed;
}

}  // namespace quillon::cli
