// The scan-list file loader on arbitrary bytes: loading, checking, the area picture, the
// configuration byte strings, and a save that must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <pugixml.hpp>

#include "core/common/xml_file.h"
#include "core/eip/io_areas.h"
#include "core/eip/scan_list.h"
#include "core/eip/scan_list_checks.h"
#include "core/text/text_table.h"

using namespace quillon;
using namespace quillon::eip;

namespace {

std::string loadAndSave(const std::string& text, ScanList& list) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size()))
        return {};
    list.reset();
    list.loadRows(common::documentRoot(doc));
    return scanListToString(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const text::TextTable texts;
    const std::string input(reinterpret_cast<const char*>(data), size);
    ScanList list;
    const std::string saved = loadAndSave(input, list);
    if (saved.empty())
        return 0;

    (void)Controllo_dati(list, texts);
    (void)computeIoAreas([&list](int r, int c) -> std::string_view { return list.cell(r, c); });
    for (const auto& slot : list.ArrTargetConf)
        if (slot)
            (void)slot->GetConfigStrData();

    // What the program writes, it reads back unchanged.
    ScanList again;
    if (loadAndSave(saved, again) != saved)
        std::abort();
    return 0;
}
