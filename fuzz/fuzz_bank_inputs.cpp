// The image compiler on arbitrary project files, and the image decoder on arbitrary bytes.
// The input holds the two files separated by a NUL byte (ParGen.xml, then the scan list); a
// file that does not parse stands for a missing one. Whatever the files hold, the image must
// keep its documented shape: the fixed part, at most 10 records, a correct checksum, and
// segment addresses that point at the segments.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include <pugixml.hpp>

#include "core/common/xml_file.h"
#include "core/eip/scan_list.h"
#include "core/image/bank_image.h"
#include "core/image/bank_image_decoder.h"
#include "core/params/pargen_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace img = quillon::image;
    (void)img::decodeBankImage(std::span(data, size));

    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const auto cut = all.find('\0');
    const std::string_view first = all.substr(0, cut);
    const std::string_view second =
        cut == std::string_view::npos ? std::string_view{} : all.substr(cut + 1);
    pugi::xml_document parGen, rules;
    const bool hasParGen = parGen.load_buffer(first.data(), first.size());
    const bool hasRules = rules.load_buffer(second.data(), second.size());
    const quillon::params::ParGen values = quillon::params::readParGen(parGen);
    const auto rows = quillon::common::readStoredRows(quillon::common::documentRoot(rules),
                                                      quillon::eip::scanListSchema());
    auto image = img::buildBankImage(hasParGen ? &values : nullptr, hasRules ? &rows : nullptr);
    if (!image)
        return 0;
    auto decoded = img::decodeBankImage(*image);
    if (!decoded || !decoded->checksumOk() || !decoded->problems.empty() ||
        decoded->connections.size() > img::kMaxConnections || image->size() > 128 * 1024)
        __builtin_trap();
    return 0;
}
