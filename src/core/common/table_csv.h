#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/csv.h"
#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/text/text_table.h"

namespace quillon::common {

// A rule table as CSV: the header names each data column by its row attribute (hidden columns
// included, the row number left out), then one line per row, every cell exactly as its text.

// The column keys of a table, in column order.
std::vector<std::string> tableColumnKeys(const TableSchema& schema);

// The last row holding something in a cell other than a check box (untrimmed), or 0.
int lastFilledRow(const RuleTable& table);

// Rows 1..rows of the table, each as its data cells.
std::vector<std::vector<std::string>> tableRows(const RuleTable& table, int rows);

// The CSV file of rows 1..lastFilledRow (UTF-8 with a byte-order mark, CRLF, comma).
std::string exportTableCsv(const RuleTable& table);

// Rows read from a CSV file through a table's schema.
struct TableCsvImport {
    // Rows 1..rowCount as the file gives them; a column the file lacks holds the value a row
    // element lacking the attribute gets when the table file is read. The rows below are fresh.
    RuleTable table;
    int rowCount = 0;
    std::vector<int> lines;  // per row (index row - 1), the line the record starts on
};

// Reads a CSV file for the table of `schema`. Refused, naming `source`, the line and where
// useful the column: any refusal of readCsv, an unknown or repeated column key, a missing
// column the table file cannot be read without, more records than the table's rows, a value
// other than its own in a column that always holds one (a hidden fixed column).
Result<TableCsvImport> importTableCsv(std::string_view bytes, std::string_view source,
                                      const TableSchema& schema,
                                      const text::TextTable& texts = text::englishTexts());

// The first data row (in file order) whose key cell is empty after trimming: saving keeps no
// row below it. The refusal names the line and the key column; nothing when every row has one.
Status checkKeysFilled(const TableCsvImport& rows, std::string_view source,
                       const text::TextTable& texts = text::englishTexts());

// Runs `check` (the window's checks, given the table holding the imported rows) and, when it
// fails, names the CSV line of the imported row at fault: the first row k such that the rows
// 1..k alone fail with the same message. When no imported row is at fault (the fault lies in
// another table) the message stands alone. Nothing when the check passes.
std::optional<std::string> checkImportedRows(const std::function<Status(const RuleTable&)>& check,
                                             const TableCsvImport& rows, std::string_view source,
                                             const text::TextTable& texts = text::englishTexts());

}  // namespace quillon::common
