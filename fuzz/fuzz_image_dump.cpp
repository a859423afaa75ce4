// dump-image on arbitrary bytes: whatever the image holds, both output forms are produced,
// the JSON document parses back and carries the name of station the text form shows.
#include <cstddef>
#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

#include "core/image/bank_image_decoder.h"
#include "core/image/bank_image_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace img = quillon::image;
    const auto decoded = img::decodeBankImage(std::span(data, size));
    if (!decoded)
        return 0;
    const std::string text = img::imageDumpText(*decoded);
    const std::string json = img::imageDumpJson(*decoded);
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() ||
        doc["block"]["name_of_station"].get<std::string>() != decoded->nameOfStation ||
        text.find("name of station: " + decoded->nameOfStation + "\n") == std::string::npos)
        __builtin_trap();
    return 0;
}
