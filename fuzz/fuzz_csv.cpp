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

// Three independent passes over the same bytes: a CSV read-back check, a schema-bound table
// import, and a tab-text read-back check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Every record the reader accepts is written again with csvFile and reread; a changed record
    // count or any changed field list aborts.
    if (auto doc = common::readCsv(bytes, "fuzz.csv")) {
        std::vector<std::vector<std::string>> lines;
        for (const common::CsvRecord& r : doc->records)
            lines.push_back(r.fields);
        auto again = common::readCsv(common::csvFile(lines), "again.csv");
        if (!again || again->records.size() != lines.size())
            std::abort();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (again->records[i].fields != lines[i])
                std::abort();
    }
    // Size parity picks the schema, e.g. 7 bytes (odd) gives canTransmitSchema and 8 bytes gives
    // pdoReceiveSchema.
    const common::TableSchema& schema =
        size % 2 ? tables::canTransmitSchema() : tables::pdoReceiveSchema();
    if (auto rows = common::importTableCsv(bytes, "fuzz.csv", schema)) {
        (void)common::checkKeysFilled(*rows, "fuzz.csv");
        (void)common::exportTableCsv(rows->table);
    }
    // This read-back runs on every input, not only on bytes accepted as CSV.
    const auto tab = common::readTabText(bytes);
    if (common::readTabText(common::tabText(tab)) != tab)
        std::abort();
    return 0;
}
