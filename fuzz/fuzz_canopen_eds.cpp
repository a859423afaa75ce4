// Reads arbitrary bytes as the PDO file and the SDO server file (split at the first NUL byte)
// the way the CANopen EDS generator does, and builds the EDS of what it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "core/common/xml_file.h"
#include "core/generators/canopen_eds.h"
#include "core/text/text_table.h"

namespace {

pugi::xml_node parse(pugi::xml_document& doc, std::string_view bytes) {
    if (bytes.empty())
        return {};
    const auto r =
        doc.load_buffer(bytes.data(), bytes.size(),
                        pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single,
                        pugi::encoding_auto);
    return r ? quillon::common::documentRoot(doc) : pugi::xml_node();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const quillon::text::TextTable texts;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = all.find('\0');
    const std::string_view pdo = all.substr(0, split);
    const std::string_view sdo =
        split == std::string_view::npos ? std::string_view() : all.substr(split + 1);
    pugi::xml_document pdoDoc;
    pugi::xml_document sdoDoc;
    const auto in = quillon::generators::readCanopenEdsInputs(
        parse(pdoDoc, pdo), "PDO_CANopen.xml", parse(sdoDoc, sdo), "SDO_Server_CANopen.xml", texts);
    if (in)
        (void)quillon::generators::buildCanopenEds(*in,
                                                   {2024, 3, 7, static_cast<int>(size % 24), 7});
    return 0;
}
