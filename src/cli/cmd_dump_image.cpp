#include <span>

#include "cli/commands.h"
#include "core/common/xml_file.h"
#include "core/image/bank_image_decoder.h"
#include "core/image/bank_image_dump.h"

namespace quillon::cli {

namespace {

constexpr const char* kUsage = "usage: quillon-cli dump-image FILE [--json]\n";

}  // namespace

int cmdDumpImage(Context& ctx, const Args& args) {
    std::string file;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--help") {
            ctx.out << kUsage;
            return kExitOk;
        }
        if (a == "--json") {
            json = true;
        } else if (a.starts_with("-") || !file.empty()) {
            ctx.err << kUsage;
            return kExitUsage;
        } else {
            file = a;
        }
    }
    if (file.empty()) {
        ctx.err << kUsage;
        return kExitUsage;
    }
    auto bytes = readWholeFile(file, ctx.texts);
    if (!bytes) {
        ctx.err << bytes.error().message << "\n";
        return kExitFailed;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto decoded = image::decodeBankImage(std::span(data, bytes->size()));
    if (!decoded) {
        ctx.err << file << ": " << decoded.error().message << "\n";
        return kExitFailed;
    }
    ctx.out << (json ? image::imageDumpJson(*decoded) : image::imageDumpText(*decoded));
    // A damaged image is shown, and the exit status says it must not be sent.
    if (!decoded->checksumOk())
        ctx.err << file << ": the checksum of the configuration block is wrong\n";
    for (const auto& p : decoded->problems)
        ctx.err << file << ": " << p << "\n";
    return decoded->checksumOk() && decoded->problems.empty() ? kExitOk : kExitFailed;
}

}  // namespace quillon::cli
