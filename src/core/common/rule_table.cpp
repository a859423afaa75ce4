/*
 * Keeps fixed-size grids of text cells described by a TableSchema, reads them from and writes them
 * to XML rule files, and provides the grid editing commands built on them. A RuleTable stores
 * rowCount times the column count cells row after row, addressed from 1. The rows before the first
 * blank key cell are the used rows, and only these are saved. Loading resets every table, checks
 * required attributes, then fills rows from child elements in order; saving refuses a table whose
 * data lies below a blank key. Changes are followed by calls to rowsReset, rowLoaded, rowSaved,
 * rowInserted or rowDeleted.
 */
#include "core/common/rule_table.h"

#include <algorithm>
#include <system_error>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/common/xml_file.h"
#include "core/text/text_table.h"

namespace quillon::common {

namespace {

// Returned by cell for a place outside the table, so the caller always gets a valid reference.
const std::string kEmpty;

}  // namespace

// Builds a plain text column; checkColumn and listColumn start from it and set only the editor and
// the list items.
ColumnSpec textColumn(std::string attribute, int headerText, int hintText, int width,
                      std::string readDefault, int maxLength) {
    ColumnSpec c;
    c.attribute = std::move(attribute);
    c.headerText = headerText;
    c.hintText = hintText;
    c.width = width;
    c.readDefault = std::move(readDefault);
    c.maxLength = maxLength;
    return c;
}

ColumnSpec checkColumn(std::string attribute, int headerText, int hintText, int width,
                       std::string readDefault) {
    ColumnSpec c =
        textColumn(std::move(attribute), headerText, hintText, width, std::move(readDefault));
    c.editor = EditorKind::CheckBox;
    return c;
}

ColumnSpec listColumn(EditorKind editor, std::string attribute, int headerText, int hintText,
                      int width, std::vector<std::string> items, std::string readDefault) {
    ColumnSpec c =
        textColumn(std::move(attribute), headerText, hintText, width, std::move(readDefault));
    c.editor = editor;
    c.items = std::move(items);
    return c;
}

// Columns are numbered from 1, so 0 means no column has that attribute.
int TableSchema::columnOf(std::string_view attribute) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].attribute == attribute)
            return static_cast<int>(i) + 1;
    return 0;
}

// Only a pointer to the schema is kept, so the schema must outlive the table. A negative rowCount
// gives no cells. Each column's items are copied so that setItems changes this table alone; reset
// then clears the cells and fills the enable column.
RuleTable::RuleTable(const TableSchema& schema)
    : m_schema(&schema),
      m_cells(static_cast<std::size_t>(std::max(schema.rowCount, 0)) * schema.columns.size()) {
    m_items.reserve(schema.columns.size());
    for (const auto& c : schema.columns)
        m_items.push_back(c.items);
    reset();
}

// Unchecked row-major index from 1: with 4 columns, at(2,3) is element 1*4+2 = 6.
std::string& RuleTable::at(int row, int column) {
    return m_cells[static_cast<std::size_t>(row - 1) * m_schema->columns.size() +
                   static_cast<std::size_t>(column - 1)];
}

const std::string& RuleTable::cell(int row, int column) const {
    // Valid columns run from 1 to columnCount()-1, as every loop here counts them; any place
    // outside reads as the empty text.
    if (row < 1 || row > rowCount() || column < 1 || column >= columnCount())
        return kEmpty;
    return m_cells[static_cast<std::size_t>(row - 1) * m_schema->columns.size() +
                   static_cast<std::size_t>(column - 1)];
}

void RuleTable::setCell(int row, int column, std::string text) {
    if (row < 1 || row > rowCount() || column < 1 || column >= columnCount())
        return;
    at(row, column) = std::move(text);
}

bool RuleTable::isChecked(int row, int column) const {
    return isFlagSet(cell(row, column), FlagRule::TrimUpper);
}

// Cells beyond the last column are dropped by setCell, and columns past the end of the list keep
// their text.
void RuleTable::setRowCells(int row, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
        setCell(row, static_cast<int>(c) + 1, cells[c]);
}

std::vector<std::string> RuleTable::rowCells(int row) const {
    std::vector<std::string> out;
    out.reserve(m_schema->columns.size());
    for (int c = 1; c < columnCount(); ++c)
        out.push_back(cell(row, c));
    return out;
}

const std::vector<std::string>& RuleTable::items(int column) const {
    static const std::vector<std::string> none;
    if (column < 1 || column >= columnCount())
        return none;
    return m_items[static_cast<std::size_t>(column - 1)];
}

void RuleTable::setItems(int column, std::vector<std::string> items) {
    if (column < 1 || column >= columnCount())
        return;
    m_items[static_cast<std::size_t>(column - 1)] = std::move(items);
}

// Every row is cleared and, when the schema has an enable column, gets "Y" there, before rowsReset
// is called.
void RuleTable::reset() {
    for (int r = 1; r <= rowCount(); ++r)
        clearRow(r);
    if (m_schema->enableColumn > 0)
        for (int r = 1; r <= rowCount(); ++r)
            setCell(r, m_schema->enableColumn, "Y");
    rowsReset();
}

// With keys "a", "b", "", "c" the count is 2: the row after a blank key is not counted even when
// its key is set.
int RuleTable::usedRowCount() const {
    for (int r = 1; r <= rowCount(); ++r)
        if (trimmed(cell(r, m_schema->keyColumn)).empty())
            return r - 1;
    return rowCount();
}

// A schema without an enable column counts every row as enabled.
bool RuleTable::isRowEnabled(int row) const {
    return m_schema->enableColumn <= 0 || isChecked(row, m_schema->enableColumn);
}

// Non-element nodes are skipped; elements past rowCount are only counted and returned as surplus.
int RuleTable::loadRows(const pugi::xml_node& container) {
    int row = 0;
    int surplus = 0;
    for (pugi::xml_node e = container.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        if (row >= rowCount()) {
            ++surplus;
            continue;
        }
        ++row;
        std::vector<std::string> cells;
        cells.reserve(m_schema->columns.size());
        for (const auto& col : m_schema->columns) {
            // A fixed value replaces whatever the element holds, and a missing attribute takes the
            // column's readDefault.
            if (col.fixedValue) {
                cells.push_back(*col.fixedValue);
                continue;
            }
            const pugi::xml_attribute a = e.attribute(col.attribute.c_str());
            cells.push_back(a ? std::string(a.value()) : col.readDefault);
        }
        // afterLoadRow may change the cells, with the element at hand, before they are stored.
        if (m_schema->afterLoadRow)
            m_schema->afterLoadRow(cells, e);
        for (int c = 1; c < columnCount(); ++c)
            at(row, c) = std::move(cells[static_cast<std::size_t>(c - 1)]);
        rowLoaded(row, e);
    }
    return surplus;
}

// Cells are indexed by column number with index 0 unused; column 0, a negative column or one past
// the end reads as absent.
const std::optional<std::string>& StoredRow::operator[](int column) const {
    static const std::optional<std::string> kMissing;
    return column > 0 && static_cast<std::size_t>(column) < cells.size()
               ? cells[static_cast<std::size_t>(column)]
               : kMissing;
}

std::string_view StoredRow::text(int column, std::string_view fallback) const {
    const auto& c = (*this)[column];
    return c ? std::string_view(*c) : fallback;
}

// Unlike loadRows, every element is read, with no row limit, no defaults, no fixed values and no
// afterLoadRow.
std::vector<StoredRow> readStoredRows(const pugi::xml_node& container, const TableSchema& schema) {
    std::vector<StoredRow> rows;
    for (pugi::xml_node e = container.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        StoredRow row;
        row.cells.resize(static_cast<std::size_t>(schema.columnCount()));
        for (int c = 1; c < schema.columnCount(); ++c)
            if (const pugi::xml_attribute a = e.attribute(schema.column(c).attribute.c_str()))
                row.cells[static_cast<std::size_t>(c)] = a.value();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Only the first table of the file schema is read. A failed read passes its error on; a source
// without a document gives an empty optional.
Result<std::optional<std::vector<StoredRow>>> storedRows(const XmlFile& source,
                                                         const FileSchema& file) {
    auto doc = source.document();
    if (!doc)
        return doc.error();
    if (!*doc)
        return std::optional<std::vector<StoredRow>>();
    pugi::xml_node container = documentRoot(**doc);
    const TableSchema& table = *file.tables.front();
    if (!table.sectionName.empty())
        container = container.child(table.sectionName.c_str());
    return std::optional<std::vector<StoredRow>>(readStoredRows(container, table));
}

// One "row" element per used row, with an attribute per column; a fixed value is written in place
// of the cell.
void RuleTable::saveRows(pugi::xml_node& container) const {
    const int used = usedRowCount();
    for (int r = 1; r <= used; ++r) {
        pugi::xml_node e = container.append_child("row");
        for (int c = 1; c < columnCount(); ++c) {
            const ColumnSpec& col = m_schema->column(c);
            e.append_attribute(col.attribute.c_str())
                .set_value(col.fixedValue ? col.fixedValue->c_str() : cell(r, c).c_str());
        }
        rowSaved(r, e);
    }
}

// Each cell is followed by the byte 0x1F, so the cells "ab","" and "a","b" give different
// snapshots.
std::string RuleTable::snapshot() const {
    std::string out;
    for (const std::string& text : m_cells) {
        out += text;
        out += '\x1f';
    }
    // Side data of the used rows, as saving writes it.
    pugi::xml_document doc;
    pugi::xml_node rows = doc.append_child("rows");
    saveRows(rows);
    struct Append final : pugi::xml_writer {
        std::string* to;
        explicit Append(std::string* s) : to(s) {}
        void write(const void* data, size_t size) override {
            to->append(static_cast<const char*>(data), size);
        }
    } append(&out);
    // format_raw writes the XML without indentation or line ends.
    doc.save(append, "", pugi::format_raw);
    return out;
}

void RuleTable::clearRow(int row) {
    for (int c = 1; c < columnCount(); ++c)
        setCell(row, c, std::string());
}

// Rows from row down shift one place, so the last row's cells are overwritten; Grid_Insert_Row
// calls canInsertRow first.
void RuleTable::insertRow(int row, bool enable) {
    if (row < 1 || row > rowCount())
        return;
    for (int r = rowCount(); r > row; --r)
        for (int c = 1; c < columnCount(); ++c)
            at(r, c) = std::move(at(r - 1, c));
    clearRow(row);
    if (enable && m_schema->enableColumn > 0)
        setCell(row, m_schema->enableColumn, "Y");
    rowInserted(row);
}

// Rows below shift up by one and the last row is cleared.
void RuleTable::deleteRow(int row) {
    if (row < 1 || row > rowCount())
        return;
    for (int r = row; r < rowCount(); ++r)
        for (int c = 1; c < columnCount(); ++c)
            at(r, c) = std::move(at(r + 1, c));
    clearRow(rowCount());
    rowDeleted(row);
}

// Check-box columns are ignored, so a row holding only the "Y" that reset puts in the enable
// column counts as empty.
bool RuleTable::rowInUse(int row) const {
    for (int c = 1; c < columnCount(); ++c)
        if (m_schema->column(c).editor != EditorKind::CheckBox && !trimmed(cell(row, c)).empty())
            return true;
    return false;
}

// With 4 rows, keys "a", "", "", "" and other data only in row 4, the gap is {2, 4}; only when no
// row below is in use is the blank-key row's own data reported.
std::optional<RowGap> RuleTable::findRowGap() const {
    const int empty = usedRowCount() + 1;
    if (empty > rowCount())
        return std::nullopt;
    // A row below is named first: the empty-key row may look empty to the user.
    for (int r = empty + 1; r <= rowCount(); ++r)
        if (rowInUse(r))
            return RowGap{empty, r};
    if (rowInUse(empty))
        return RowGap{empty, empty};
    return std::nullopt;
}

// Insertion needs the last row blank and unused, since insertRow drops its cells.
bool RuleTable::canInsertRow() const {
    const int last = rowCount();
    return trimmed(cell(last, m_schema->keyColumn)).empty() && !rowInUse(last);
}

void Grid_Delete_Row(RuleTable& table, int row) {
    table.deleteRow(row);
}

// Returns false, changing nothing, when the last row holds data.
bool Grid_Insert_Row(RuleTable& table, int row, bool enable) {
    if (!table.canInsertRow())
        return false;
    table.insertRow(row, enable);
    return true;
}

namespace {

// "[section] " for a file with several tables; empty for a table directly under the root.
std::string sectionTag(const TableSchema& schema) {
    return schema.sectionName.empty() ? std::string() : "[" + schema.sectionName + "] ";
}

// The key column's header text, or its attribute when it has no header text.
std::string keyName(const TableSchema& schema, const text::TextTable& texts) {
    const ColumnSpec& key = schema.column(schema.keyColumn);
    return key.headerText >= 0 ? texts.get(key.headerText) : key.attribute;
}

}  // namespace

std::string insertRefusedMessage(const RuleTable& table, const text::TextTable& texts) {
    return text::fillTextArgs(texts.get(texts::InsertRowWouldPushRow),
                              {sectionTag(table.schema()), std::to_string(table.rowCount())});
}

std::string rowGapMessage(const RuleTable& table, RowGap gap, const text::TextTable& texts) {
    const std::string tag = sectionTag(table.schema());
    const std::string key = keyName(table.schema(), texts);
    // Equal rows mean the blank-key row itself holds data; otherwise a row below it does.
    if (gap.dataRow == gap.emptyRow)
        return text::fillTextArgs(texts.get(texts::RowHoldsDataButHas),
                                  {tag, std::to_string(gap.emptyRow), key});
    return text::fillTextArgs(
        texts.get(texts::RowHasNoWhileRow),
        {tag, std::to_string(gap.emptyRow), key, std::to_string(gap.dataRow)});
}

// The first table with a gap decides the message, and later tables are not checked.
std::optional<std::string> checkRowGaps(const std::vector<const RuleTable*>& tables,
                                        const text::TextTable& texts) {
    for (const RuleTable* t : tables)
        if (auto gap = t->findRowGap())
            return rowGapMessage(*t, *gap, texts);
    return std::nullopt;
}

void Grid_Copy_Row(const RuleTable& table, int row, std::vector<std::string>& Copy_Row_List) {
    Copy_Row_List = table.rowCells(row);
}

// Checks run in this order: nothing copied, a copy whose cell count differs from the columns, a
// row outside the table, then a used row the user does not agree to overwrite; without
// confirmOverwrite a used row is always declined.
PasteOutcome Grid_Paste_Row(RuleTable& table, int row, bool Do_Copy,
                            const std::vector<std::string>& Copy_Row_List,
                            const std::function<bool()>& confirmOverwrite) {
    if (!Do_Copy)
        return PasteOutcome::NotCopied;
    if (static_cast<int>(Copy_Row_List.size()) + 1 != table.columnCount())
        return PasteOutcome::WrongSize;
    if (row < 1 || row > table.rowCount())
        return PasteOutcome::Declined;
    if (table.rowInUse(row) && !(confirmOverwrite && confirmOverwrite()))
        return PasteOutcome::Declined;
    for (int c = 1; c < table.columnCount(); ++c)
        table.setCell(row, c, Copy_Row_List[static_cast<std::size_t>(c - 1)]);
    return PasteOutcome::Pasted;
}

// Gives the text number for the two outcomes that have a message and -1 for the others.
int pasteErrorText(PasteOutcome outcome) {
    switch (outcome) {
        case PasteOutcome::NotCopied:
            return 1102;
        case PasteOutcome::WrongSize:
            return 1101;
        default:
            return -1;
    }
}

// Moves one column right, wrapping to column 1 of the next row and after the last row to row 1:
// with rowCount 10 and columnCount 5, (3,2) goes to (3,3), (3,4) to (4,1) and (10,4) to (1,1). A
// row or column below 1 stays put.
GridCell Grid_Enter_Jump(GridCell current, int rowCount, int columnCount) {
    if (current.row <= 0 || current.column <= 0)
        return current;
    if (current.column < columnCount - 1)
        return {current.row, current.column + 1};
    return {current.row >= rowCount ? 1 : current.row + 1, 1};
}

// Prefix text, row number and message are joined without separators, so any spacing must come with
// the texts.
std::string rowErrorMessage(const text::TextTable& texts, int prefixText, int row,
                            std::string_view message) {
    std::string out = texts.get(prefixText);
    out += std::to_string(row);
    out += message;
    return out;
}

// A column outside the table leaves the error's column key empty.
Error cellError(const RuleTable& table, int row, int column, std::string message, int tableIndex) {
    std::string key;
    if (column >= 1 && column < table.columnCount())
        key = table.schema().column(column).attribute;
    return Error{std::move(message), row, std::move(key), tableIndex};
}

int RuleFileLoad::totalSurplus() const {
    int n = 0;
    for (int s : surplusRows)
        n += s;
    return n;
}

// One text is chosen for a single surplus row and another for several; only the file name, not the
// full path, is filled in.
std::string surplusRowsMessage(const std::filesystem::path& path, int surplusRows,
                               const text::TextTable& texts) {
    return text::fillTextArgs(texts.get(surplusRows == 1 ? 2425 : 2426),
                              {path.filename().string(), std::to_string(surplusRows)});
}

// With section "Rx", row 3 and attribute "ID" this gives the path, then ", Rx row 3: the attribute
// "ID" is missing".
std::string missingAttributeMessage(const std::filesystem::path& path, std::string_view section,
                                    int row, std::string_view attribute) {
    std::string out = path.string() + ", ";
    if (!section.empty()) {
        out += section;
        out += ' ';
    }
    out += "row " + std::to_string(row) + ": the attribute \"";
    out += attribute;
    out += "\" is missing";
    return out;
}

// Only the element rows loadRows would store are checked, the first rowCount of them; a fixed
// column never needs its attribute.
std::optional<std::string> findMissingRequired(const std::filesystem::path& path,
                                               const TableSchema& schema,
                                               const pugi::xml_node& container) {
    int row = 0;
    for (pugi::xml_node e = container.first_child(); e && row < schema.rowCount;
         e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        ++row;
        for (const auto& col : schema.columns)
            if (col.required && !col.fixedValue && !e.attribute(col.attribute.c_str()))
                return missingAttributeMessage(path, schema.sectionName, row, col.attribute);
    }
    return std::nullopt;
}

Result<RuleFileLoad> loadRuleFile(const XmlFile& source, const FileSchema& file,
                                  const std::vector<RuleTable*>& tables) {
    // Every table is reset first, so a failed read, an absent file or an absent section leaves the
    // tables in their reset state.
    for (RuleTable* t : tables)
        t->reset();
    RuleFileLoad out;
    out.surplusRows.assign(tables.size(), 0);
    const auto doc = source.document();
    if (!doc)
        return doc.error();
    // With no document the result returns before fileFound is set.
    if (!*doc)
        return out;
    const std::filesystem::path& path = source.path();
    out.fileFound = true;
    const pugi::xml_node root = documentRoot(**doc);
    if (!root)
        return out;
    // Tables and schema tables are paired by position; extras on either side are left out.
    for (std::size_t i = 0; i < tables.size() && i < file.tables.size(); ++i) {
        const TableSchema& schema = *file.tables[i];
        const pugi::xml_node container =
            schema.sectionName.empty() ? root : root.child(schema.sectionName.c_str());
        if (!container)
            continue;
        // A missing required attribute resets every table again, undoing tables already loaded, so
        // none is left half filled.
        if (auto missing = findMissingRequired(path, schema, container)) {
            for (RuleTable* t : tables)
                t->reset();
            return Error{std::move(*missing)};
        }
        out.surplusRows[i] = tables[i]->loadRows(container);
    }
    return out;
}

Result<RuleFileLoad> loadRuleFile(const std::filesystem::path& path, const FileSchema& file,
                                  const std::vector<RuleTable*>& tables,
                                  const text::TextTable& texts) {
    return loadRuleFile(XmlFile::read(path, texts), file, tables);
}

// Sections are appended under the root in schema order; a table without a section writes its rows
// directly under the root.
std::string ruleFileToString(const FileSchema& file, const std::vector<const RuleTable*>& tables) {
    pugi::xml_document doc;
    pugi::xml_node root = startProjectDocument(doc, file.rootName.c_str(), file.versionComment);
    for (std::size_t i = 0; i < tables.size() && i < file.tables.size(); ++i) {
        const TableSchema& schema = *file.tables[i];
        pugi::xml_node container =
            schema.sectionName.empty() ? root : root.append_child(schema.sectionName.c_str());
        tables[i]->saveRows(container);
    }
    return xmlToString(doc);
}

Status saveRuleFile(const std::filesystem::path& path, const FileSchema& file,
                    const std::vector<const RuleTable*>& tables, const text::TextTable& texts) {
    // Saving stops on a row gap because saveRows writes only the rows before the first blank key,
    // so data below it would be lost.
    if (auto refused = checkRowGaps(tables, texts))
        return Error{std::move(*refused)};
    return writeFileAtomically(path, ruleFileToString(file, tables), texts);
}

std::vector<const RuleTable*> LoadedRuleFile::pointers() const {
    std::vector<const RuleTable*> out;
    for (const RuleTable& t : tables)
        out.push_back(&t);
    return out;
}

// All tables are created before their pointers are taken, so no later growth of the vector can
// move them.
Result<LoadedRuleFile> loadRuleTables(const XmlFile& source, const FileSchema& file) {
    LoadedRuleFile out;
    out.tables.reserve(file.tables.size());
    for (const TableSchema* s : file.tables)
        out.tables.emplace_back(*s);
    std::vector<RuleTable*> ptrs;
    for (auto& t : out.tables)
        ptrs.push_back(&t);
    auto loaded = loadRuleFile(source, file, ptrs);
    if (!loaded)
        return loaded.error();
    out.load = std::move(*loaded);
    return out;
}

// The row-gap test runs first; then each check is paired by position with a table, an empty check
// is skipped and the first message becomes the error.
Status checkRuleFile(const XmlFile& source, const FileSchema& file,
                     const std::vector<TableCheck>& checks, const text::TextTable& texts) {
    auto loaded = loadRuleTables(source, file);
    if (!loaded)
        return loaded.error();
    if (auto gap = checkRowGaps(loaded->pointers(), texts))
        return Error{std::move(*gap)};
    const std::vector<RuleTable>& tables = loaded->tables;
    for (std::size_t i = 0; i < checks.size() && i < tables.size(); ++i)
        if (checks[i])
            if (auto msg = checks[i](tables[i], texts))
                return Error{std::move(*msg)};
    return std::nullopt;
}

}  // namespace quillon::common
