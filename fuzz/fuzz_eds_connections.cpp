// The connection reader of the EDS import: "[Device]" keys, "[Connection Manager]" entries and
// their paths, from any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/eip/eds_connections.h"
#include "core/eip/eds_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace quillon::eip;

    const EdsConnections eds = readEdsConnections(edsLinesFromBytes(bytes));
    (void)electronicKeyText(eds.device);
    for (const TConnData& c : eds.List_Conn) {
        const auto row = connectionGridRow(c);
        if (row[0].empty() || c.ConnIndex < 1)
            __builtin_trap();
    }

    // The same bytes as one collected entry and as a path.
    std::vector<TConnData> list;
    (void)DecodeConnStr(bytes, list);
    if (decodePathBytes(bytes).size() > kMaxPathBytes)
        __builtin_trap();
    return 0;
}
