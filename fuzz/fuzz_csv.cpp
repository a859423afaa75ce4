// Reads arbitrary bytes as a CSV file for a rule table and as clipboard text; what the reader
// accepts must write back to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/common/csv.h"
#include "core/common/table_csv.h"
#include "core/tables/can_frames.h"
#include "core/tables/canopen_tables.h"

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto doc = readCsv(bytes, "fuzz.csv")) {
        std::vector<std::vector<std::string>> lines;
        for (const CsvRecord& r : doc->records)
            lines.push_back(r.fields);
        auto again = readCsv(csvFile(lines), "again.csv");
        if (!again || again->records.size() != lines.size())
            std::abort();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (again->records[i].fields != lines[i])
                std::abort();
    }
    const TableSchema& schema = size % 2 ? tables::canTransmitSchema() : tables::pdoReceiveSchema();
    if (auto rows = importTableCsv(bytes, "fuzz.csv", schema)) {
        (void)checkKeysFilled(*rows, "fuzz.csv");
        (void)exportTableCsv(rows->table);
    }
    const auto tab = readTabText(bytes);
    if (readTabText(tabText(tab)) != tab)
        std::abort();
    return 0;
}
