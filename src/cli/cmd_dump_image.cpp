/*
 * Reads a file, decodes it as a bank image and prints the decoded contents as text or JSON. A file
 * that cannot be read or decoded fails with no output. A decoded image with a bad checksum or
 * recorded problems is still printed, but those faults go to the error stream and set the exit
 * status to kExitFailed.
 */
#include <nlohmann/json.hpp>
#include <span>

#include "cli/commands.h"
#include "core/common/utf8_path.h"
#include "core/common/xml_file.h"
#include "core/image/bank_image_decoder.h"
#include "core/image/bank_image_dump.h"

namespace quillon::cli {

int cmdDumpImage(Context& ctx, const Args& args) {
    const std::string& file = args.value("FILE");
    auto bytes = common::readWholeFile(common::pathFromUtf8(file), ctx.texts);
    if (!bytes)
        return fail(ctx, bytes.error().message, {file});
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto decoded = image::decodeBankImage(std::span(data, bytes->size()));
    if (!decoded)
        return fail(ctx, file + ": " + decoded.error().message, {file});
    // A damaged image is shown, and the exit status says it must not be sent; the JSON document
    // names its problems too.
    if (ctx.json) {
        Json doc = Json::parse(image::imageDumpJson(*decoded));
        // The dump's JSON has the decoder's problem list added, so JSON readers see it without
        // reading the error stream.
        doc["problems"] = decoded->problems;
        printJson(ctx, doc);
    } else {
        ctx.out << image::imageDumpText(*decoded);
    }
    if (!decoded->checksumOk())
        ctx.err << file << ": the checksum of the configuration block is wrong\n";
    for (const auto& p : decoded->problems)
        ctx.err << file << ": " << p << "\n";
    // Both the checksum and an empty problem list are needed for success.
    return decoded->checksumOk() && decoded->problems.empty() ? kExitOk : kExitFailed;
}

}  // namespace quillon::cli
