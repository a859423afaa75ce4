/*
 * Converts a rule table to and from CSV text. Export writes a header of column attributes, then
 * every row up to the last one holding non-check-box text. Import maps the header fields to grid
 * columns and rejects unknown, repeated or missing required columns and surplus records. It then
 * loads the records as row elements through RuleTable::loadRows, so that read defaults apply just
 * as they do for the table file. checkKeysFilled and checkImportedRows report faults by the CSV
 * line number kept for each imported row.
 */
#include "core/common/table_csv.h"

#include <algorithm>

#include <pugixml.hpp>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"

namespace quillon::common {

std::vector<std::string> tableColumnKeys(const TableSchema& schema) {
    std::vector<std::string> keys;
    keys.reserve(schema.columns.size());
    for (const ColumnSpec& c : schema.columns)
        keys.push_back(c.attribute);
    return keys;
}

// Scans upward from the last row and skips check-box columns, whose cells may hold "Y" or "N" in
// otherwise empty rows. Cells are tested untrimmed, so spaces count as filled. With no such cell
// the result is 0 and the export is the header alone.
int lastFilledRow(const RuleTable& table) {
    for (int r = table.rowCount(); r >= 1; --r)
        for (int c = 1; c < table.columnCount(); ++c)
            if (table.schema().column(c).editor != EditorKind::CheckBox &&
                !table.cell(r, c).empty())
                return r;
    return 0;
}

std::vector<std::vector<std::string>> tableRows(const RuleTable& table, int rows) {
    std::vector<std::vector<std::string>> out;
    out.reserve(static_cast<std::size_t>(std::max(rows, 0)));
    for (int r = 1; r <= rows; ++r)
        out.push_back(table.rowCells(r));
    return out;
}

std::string exportTableCsv(const RuleTable& table) {
    // Empty rows between filled ones are kept: if row 3 is the last filled row, rows 1, 2 and 3
    // are all written.
    std::vector<std::vector<std::string>> lines = tableRows(table, lastFilledRow(table));
    lines.insert(lines.begin(), tableColumnKeys(table.schema()));
    return csvFile(lines);
}

Result<TableCsvImport> importTableCsv(std::string_view bytes, std::string_view source,
                                      const TableSchema& schema, const text::TextTable& texts) {
    auto csv = readCsv(bytes, source, texts);
    if (!csv)
        return csv.error();
    const std::string src(source);
    const CsvRecord& header = csv->records.front();
    // Grid column of each field.
    std::vector<int> columnOfField;
    // Indexed by grid column (index 0 unused), so a repeated header key is caught.
    std::vector<bool> present(static_cast<std::size_t>(schema.columnCount()), false);
    for (const std::string& key : header.fields) {
        const int c = schema.columnOf(key);
        // columnOf gives 0 for an unknown attribute, and the message then lists every valid key.
        if (c == 0) {
            std::string keys;
            for (const std::string& k : tableColumnKeys(schema))
                keys += (keys.empty() ? "" : ", ") + k;
            return Error{text::fillTextArgs(texts.get(texts::Line1IsNotColumn), {src, key, keys})};
        }
        if (present[static_cast<std::size_t>(c)])
            return Error{text::fillTextArgs(texts.get(texts::Line1ColumnIsNamed), {src, key})};
        present[static_cast<std::size_t>(c)] = true;
        columnOfField.push_back(c);
    }
    for (int c = 1; c < schema.columnCount(); ++c) {
        const ColumnSpec& col = schema.column(c);
        // A column with a fixed value may be absent, since loading writes the fixed value anyway.
        if (col.required && !col.fixedValue && !present[static_cast<std::size_t>(c)])
            return Error{text::fillTextArgs(texts.get(texts::TheColumnIsMissingEvery),
                                            {src, col.attribute})};
    }
    // The header is not counted. With rowCount 32 and 33 records, records[33] is the first one
    // that does not fit, and its line is reported.
    const std::size_t records = csv->records.size() - 1;
    if (records > static_cast<std::size_t>(schema.rowCount)) {
        const int line = csv->records[static_cast<std::size_t>(schema.rowCount) + 1].line;
        return Error{
            text::fillTextArgs(texts.get(texts::LineMoreRowsThanTable),
                               {src, std::to_string(line), std::to_string(schema.rowCount)})};
    }
    // The rows go through the same reading as row elements of the table file, so that missing
    // columns take the read defaults (those depending on other cells included).
    pugi::xml_document doc;
    pugi::xml_node container = doc.append_child("rows");
    TableCsvImport out{RuleTable(schema), static_cast<int>(records), {}};
    out.lines.reserve(records);
    for (std::size_t i = 1; i < csv->records.size(); ++i) {
        const CsvRecord& rec = csv->records[i];
        pugi::xml_node e = container.append_child("row");
        for (std::size_t f = 0; f < rec.fields.size(); ++f) {
            const ColumnSpec& col = schema.column(columnOfField[f]);
            // A column that always holds one value takes no other, rather than dropping it.
            if (col.fixedValue && rec.fields[f] != *col.fixedValue)
                return Error{text::fillTextArgs(
                    texts.get(texts::LineColumnAlwaysHolds),
                    {src, std::to_string(rec.line), col.attribute, *col.fixedValue})};
            // Attributes follow the header order. Columns absent from the CSV stay absent from the
            // element, so loadRows and afterLoadRow treat them as missing.
            e.append_attribute(col.attribute.c_str()).set_value(rec.fields[f].c_str());
        }
        // lines[r - 1] is the CSV line of table row r.
        out.lines.push_back(rec.line);
    }
    out.table.loadRows(container);
    return out;
}

Status checkKeysFilled(const TableCsvImport& rows, std::string_view source,
                       const text::TextTable& texts) {
    // Only the imported rows 1..rowCount are tested. The first one whose trimmed key is empty is
    // reported.
    const int key = rows.table.schema().keyColumn;
    for (int r = 1; r <= rows.rowCount; ++r)
        if (trimmed(rows.table.cell(r, key)).empty())
            return Error{text::fillTextArgs(
                texts.get(texts::LineColumnIsEmptyRows),
                {std::string(source), std::to_string(rows.lines[static_cast<std::size_t>(r - 1)]),
                 rows.table.schema().column(key).attribute})};
    return std::nullopt;
}

std::optional<std::string> checkImportedRows(const std::function<Status(const RuleTable&)>& check,
                                             const TableCsvImport& rows, std::string_view source,
                                             const text::TextTable& texts) {
    const auto message = [&](const RuleTable& t) -> std::optional<std::string> {
        if (Status failed = check(t))
            return std::move(failed->message);
        return std::nullopt;
    };
    const std::optional<std::string> full = message(rows.table);
    if (!full)
        return std::nullopt;
    // The imported rows 1..k alone.
    const auto failsAlike = [&](int k) {
        // Copies the table and clears the rows after k. An equal message means the fault already
        // lies within rows 1..k.
        RuleTable prefix = rows.table;
        for (int r = k + 1; r <= rows.rowCount; ++r)
            prefix.clearRow(r);
        return message(prefix) == full;
    };
    // If the failure is the same with every imported row cleared, no row causes it, and the
    // message gets no line.
    if (rows.rowCount == 0 || failsAlike(0))
        return full;
    // A row check stops at the first failing row and the checks across rows fail from the row
    // that completes the fault on: failsAlike is false below the row at fault and true from it.
    int low = 1, high = rows.rowCount;
    // Bisects for the smallest k that fails alike. With 10 rows and the fault at row 6: mid 5
    // fails unlike (low 6), then mids 8, 7 and 6 fail alike, so low ends at 6.
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (failsAlike(mid))
            high = mid;
        else
            low = mid + 1;
    }
    return text::fillTextArgs(
        texts.get(texts::CsvFileLineMessage),
        {std::string(source), std::to_string(rows.lines[static_cast<std::size_t>(low - 1)]),
         *full});
}

}  // namespace quillon::common
