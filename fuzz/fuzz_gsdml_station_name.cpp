// The name of station comes from a project file the user may have edited by hand: whatever its
// bytes, the GSDML document must stay well-formed, ASCII, and carry the name as one attribute.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "core/generators/gsdml_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quillon::generators::GsdmlInputs in;
    in.StationName.assign(reinterpret_cast<const char*>(data), size);
    in.N = 1;
    in.In[0] = 1;
    const std::string doc = quillon::generators::buildGsdmlDocument(in);
    for (const char c : doc)
        if (static_cast<unsigned char>(c) >= 0x80)
            __builtin_trap();
    pugi::xml_document parsed;
    if (!parsed.load_buffer(doc.data(), doc.size()))
        __builtin_trap();
    const pugi::xml_node dap = parsed.child("ISO15745Profile")
                                   .child("ProfileBody")
                                   .child("ApplicationProcess")
                                   .child("DeviceAccessPointList")
                                   .child("DeviceAccessPointItem");
    if (!dap || dap.first_child().name() != std::string("ModuleInfo"))
        __builtin_trap();
    return 0;
}
