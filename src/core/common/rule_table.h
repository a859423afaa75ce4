#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/common/result.h"
#include "core/common/xml_file.h"
#include "core/text/text_table.h"

namespace quillon::common {

// The in-place editor of a column.
enum class EditorKind {
    Text,      // free text, optionally limited in length
    CheckBox,  // cell text "Y" when ticked, "N" when not
    Combo,     // editable combo: the items are suggestions, any text may be typed
    DropDown,  // drop-down list: only its items can be chosen
};

// One data column of a rule table (grid columns 1..C; column 0 is the row number).
struct ColumnSpec {
    std::string attribute;  // row attribute in the file
    int headerText = -1;    // text index of the header cell
    int hintText = -1;      // text index of the header hint; -1: none
    EditorKind editor = EditorKind::Text;
    std::vector<std::string>
        items;          // items of a Combo/DropDown (a window may replace them per showing)
    int width = 64;     // pixels
    int maxLength = 0;  // characters; 0: no limit
    bool hidden = false;
    std::string readDefault;  // the value when the row element lacks the attribute
    // A row element lacking the attribute makes the file malformed: the load fails (naming the
    // file, section, row and attribute) instead of taking the read default.
    bool required = false;
    // When set, the column is loaded and saved as this value whatever the file or cell holds.
    std::optional<std::string> fixedValue;
};

// Shorthands for the usual columns (set further fields on the result).
ColumnSpec textColumn(std::string attribute, int headerText, int hintText, int width,
                      std::string readDefault = {}, int maxLength = 0);
ColumnSpec checkColumn(std::string attribute, int headerText, int hintText, int width,
                       std::string readDefault);
ColumnSpec listColumn(EditorKind editor, std::string attribute, int headerText, int hintText,
                      int width, std::vector<std::string> items, std::string readDefault = {});

// Describes one table: its columns, its size and the columns with a meaning for the mechanism.
struct TableSchema {
    std::string gridName;             // object name of the grid (e.g. "ACG_CAN_Receive")
    int numberHeaderText = -1;        // text index of the column-0 header ("N")
    int numberWidth = 40;             // pixels of column 0
    std::vector<ColumnSpec> columns;  // data columns 1..C in order
    int rowCount = 0;                 // rows 1..rowCount
    int keyColumn = 1;                // grid column whose empty (trimmed) cell ends the used rows
    int enableColumn = 0;            // grid column of the "Enable" check box; 0: the table has none
    bool insertWritesEnable = true;  // Insert Row writes "Y" into the enable column
    // Element holding this table's rows when the file has several tables; empty: the rows sit
    // directly under the root.
    std::string sectionName;
    // Runs after a row was read from its element (the element is at hand to tell a missing
    // attribute from an empty one), for read defaults that depend on other cells.
    std::function<void(std::vector<std::string>& cells, const pugi::xml_node& element)>
        afterLoadRow;

    int columnCount() const { return static_cast<int>(columns.size()) + 1; }  // with column 0
    const ColumnSpec& column(int gridColumn) const {
        return columns[static_cast<std::size_t>(gridColumn - 1)];
    }
    // Grid column of the attribute, or 0.
    int columnOf(std::string_view attribute) const;
};

// A project file holding one or several tables.
struct FileSchema {
    std::string rootName;
    std::string versionComment;              // e.g. "SW_VERSION = 1.000"; empty: no comment
    std::vector<const TableSchema*> tables;  // one, or the sections in their file order
};

// A row that saving would lose: `dataRow` holds data and stands at or below `emptyRow`, the
// first row whose key cell is empty.
struct RowGap {
    int emptyRow = 0;
    int dataRow = 0;
    bool operator==(const RowGap&) const = default;
};

// The answer of Grid_Paste_Row.
enum class PasteOutcome {
    Pasted,
    NotCopied,  // no row was copied since the window was shown (texts::ErrorCopyValidRowBefore)
    WrongSize,  // the clipboard does not fit the table (texts::ErrorInCopyValuesCopy)
    Declined,   // the row was in use and the user kept it (question texts::RowAlreadyUsedDoYou)
};

// The cells of one rule table: rows 1..rowCount by grid columns 1..C, every cell a text.
// Row operations move contents, never the number of rows. A subclass may keep per-row side data
// and keep it in step with the rows through the protected hooks.
class RuleTable {
  public:
    explicit RuleTable(const TableSchema& schema);
    virtual ~RuleTable() = default;
    RuleTable(const RuleTable&) = default;
    RuleTable& operator=(const RuleTable&) = default;

    const TableSchema& schema() const { return *m_schema; }
    int rowCount() const { return m_schema->rowCount; }
    int columnCount() const { return m_schema->columnCount(); }

    // Cell text; row 1..rowCount, column 1..C. Column 0 (the row number, not data) and positions
    // outside the table read as empty and ignore writes.
    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string text);
    bool isChecked(int row, int column) const;         // cell text, trimmed and upper-cased, is "Y"
    std::vector<std::string> rowCells(int row) const;  // data cells 1..C
    // Writes data cells 1.. of `row` from `cells` in order; cells beyond the list stay.
    void setRowCells(int row, const std::vector<std::string>& cells);

    // Items of a Combo/DropDown column (the schema's, until a window sets its own).
    const std::vector<std::string>& items(int column) const;
    void setItems(int column, std::vector<std::string> items);

    // Every row fresh: enable column "Y", every other cell empty.
    void reset();
    // Number of used rows: the rows before the first one whose key cell, trimmed, is empty.
    int usedRowCount() const;
    // A row of the used part whose enable column reads "Y" (or the table has no enable column).
    bool isRowEnabled(int row) const;

    // Fills rows 1.. from the child elements of `container`, in document order whatever their
    // name; each attribute read on its own (missing: the column's read default). Rows not in
    // the file stay as they are (call reset first). Returns the number of elements beyond the
    // last row, which are not loaded.
    int loadRows(const pugi::xml_node& container);
    // Appends one "row" element per used row, attributes in column order, texts untrimmed.
    void saveRows(pugi::xml_node& container) const;
    // Every cell and the side data saving writes, as one text: equal snapshots, equal tables
    // (a window compares them to tell whether anything was edited).
    std::string snapshot() const;

    // Row operations (see Grid_* below).
    void insertRow(int row, bool enable);
    void deleteRow(int row);
    void clearRow(int row);
    // Data cells other than check boxes that hold something after trimming: the row holds data.
    bool rowInUse(int row) const;
    // Saving keeps the rows above the first empty key cell only. The rows that saving would
    // lose although they hold data: the first empty-key row with the first row below it that
    // holds data, else the empty-key row itself when it holds data; nothing when saving keeps
    // every row that holds data.
    std::optional<RowGap> findRowGap() const;
    // Insert Row pushes the last row out: allowed only when its key cell is empty and it holds
    // no data.
    bool canInsertRow() const;

  protected:
    // A row was read from `element` (side data may be read from its children).
    virtual void rowLoaded(int /*row*/, const pugi::xml_node& /*element*/) {}
    // The element of a row was written (side data may be written as its children).
    virtual void rowSaved(int /*row*/, pugi::xml_node& /*element*/) const {}
    // Every row was reset.
    virtual void rowsReset() {}
    // Rows row..N-1 moved down one; the old last row is gone and `row` is new.
    virtual void rowInserted(int /*row*/) {}
    // Row `row` is gone; rows row+1..N moved up one and the last row is new.
    virtual void rowDeleted(int /*row*/) {}

  private:
    std::string& at(int row, int column);

    const TableSchema* m_schema;
    std::vector<std::string> m_cells;               // rowCount x (C - 1) data cells
    std::vector<std::vector<std::string>> m_items;  // per data column
};

// One row element of a rule file as stored, for readers that apply their own defaults (the
// image compiler, the generators): per grid column the attribute's text, or nothing when the
// element lacks it.
struct StoredRow {
    std::vector<std::optional<std::string>> cells;  // index: grid column; [0] unused

    const std::optional<std::string>& operator[](int column) const;
    // The stored text, or `fallback` when the attribute is missing.
    std::string_view text(int column, std::string_view fallback = {}) const;
};

// Every row element of `container` in document order (however many), read through the
// table's column attributes.
std::vector<StoredRow> readStoredRows(const pugi::xml_node& container, const TableSchema& schema);

// The rows of a one-table rule file as stored; nothing when the file does not exist; the file's
// error (naming it, the line and the parser's message) when it is not well-formed.
Result<std::optional<std::vector<StoredRow>>> storedRows(const XmlFile& source,
                                                         const FileSchema& file);

// The shared row operations of every table window.
// Delete Row: moves the rows below `row` up one and clears the last one (after the window
// asked its question).
void Grid_Delete_Row(RuleTable& table, int row);
// Insert Row: moves `row` and the rows below down one, clears `row` and, with `enable`, writes
// "Y" into the enable column. Refused (false, nothing changes) when the last row would be lost
// (see canInsertRow); the window then shows insertRefusedMessage.
bool Grid_Insert_Row(RuleTable& table, int row, bool enable);
std::string insertRefusedMessage(const RuleTable& table, const text::TextTable& texts);
// Copy Row: the data cells of `row` (hidden ones included) into the shared clipboard.
void Grid_Copy_Row(const RuleTable& table, int row, std::vector<std::string>& Copy_Row_List);
// Paste Row: checks Do_Copy and the clipboard's size, asks `confirmOverwrite`
// (texts::RowAlreadyUsedDoYou) when the row is in use, then writes the clipboard into the row.
PasteOutcome Grid_Paste_Row(RuleTable& table, int row, bool Do_Copy,
                            const std::vector<std::string>& Copy_Row_List,
                            const std::function<bool()>& confirmOverwrite);
// Text index of the error message of a refused paste (1102 or 1101); -1 for other outcomes.
int pasteErrorText(PasteOutcome outcome);

// Where Enter moves the current cell with Enable_Jump_Field on: the next column, or column 1
// of the next row (row 1 after the last). Cells of row 0 or column 0 stay where they are.
struct GridCell {
    int row = 0;
    int column = 0;
    bool operator==(const GridCell&) const = default;
};
GridCell Grid_Enter_Jump(GridCell current, int rowCount, int columnCount);

// "Error row " + row + message, the prefix being the table's own text.
std::string rowErrorMessage(const text::TextTable& texts, int prefixText, int row,
                            std::string_view message);

// A table's checks: the first failure (its message and the cell it is about), or nothing when
// every used row passes.
using TableCheck = std::function<Status(const RuleTable&, const text::TextTable&)>;

// The failure of a check on the cell (row, grid column) of `table`: `message` with the cell,
// the column named by its key; `tableIndex` for a check over several tables.
Error cellError(const RuleTable& table, int row, int column, std::string message,
                int tableIndex = 0);

// The refusal of a table whose saving would lose rows (see RuleTable::findRowGap): names the
// table's section (files with several tables), the empty-key row and the row holding data.
std::string rowGapMessage(const RuleTable& table, RowGap gap, const text::TextTable& texts);
// The same test on each table in order: the first refusal, or nothing. Run by OK before the
// table checks, by every file check and by saveRuleFile.
std::optional<std::string> checkRowGaps(const std::vector<const RuleTable*>& tables,
                                        const text::TextTable& texts);

// What a load found beyond the tables' rows.
struct RuleFileLoad {
    bool fileFound = false;
    std::vector<int> surplusRows;  // per table, the row elements that did not fit
    int totalSurplus() const;
};

// The notice shown once when a file held more rows than its table: names the file and the
// count, and says that saving will drop them (texts::N1RowBeyondLastRow,
// texts::RowsBeyondLastRowOf).
std::string surplusRowsMessage(const std::filesystem::path& path, int surplusRows,
                               const text::TextTable& texts);

// "<file>, <section> row <n>: the attribute "<name>" is missing" (without the section when the
// rows sit directly under the root); n counts the row elements from 1.
std::string missingAttributeMessage(const std::filesystem::path& path, std::string_view section,
                                    int row, std::string_view attribute);

// The first of the row elements under `container` that the table loads (its first rowCount)
// lacking the attribute of a required column: the message naming it, or nothing.
std::optional<std::string> findMissingRequired(const std::filesystem::path& path,
                                               const TableSchema& schema,
                                               const pugi::xml_node& container);

// Loads a rule file into `tables` (one per schema table, in order) after resetting them.
// A missing file leaves the reset tables; a file that is not well-formed, or a row lacking a
// required attribute, gives an Error naming the file and the place (the tables stay reset).
Result<RuleFileLoad> loadRuleFile(const XmlFile& source, const FileSchema& file,
                                  const std::vector<RuleTable*>& tables);
// The same, read from `path` (a window loading the file it edits).
Result<RuleFileLoad> loadRuleFile(const std::filesystem::path& path, const FileSchema& file,
                                  const std::vector<RuleTable*>& tables,
                                  const text::TextTable& texts = text::englishTexts());
// The tables of a rule file, made from its schema and loaded as loadRuleFile does.
struct LoadedRuleFile {
    std::vector<RuleTable> tables;  // one per schema table, in order
    RuleFileLoad load;
    std::vector<const RuleTable*> pointers() const;
};
Result<LoadedRuleFile> loadRuleTables(const XmlFile& source, const FileSchema& file);

// The text of the file holding the tables, framed as the file's schema says.
std::string ruleFileToString(const FileSchema& file, const std::vector<const RuleTable*>& tables);

// Writes the tables as the file's framing says, atomically. A table that would lose rows (see
// checkRowGaps) is refused and nothing is written.
Status saveRuleFile(const std::filesystem::path& path, const FileSchema& file,
                    const std::vector<const RuleTable*>& tables,
                    const text::TextTable& texts = text::englishTexts());

// Loads a rule file and runs checkRowGaps, then the checks of its tables in order: nothing when
// the file is missing or passes, else the first message (refusal or load error).
Status checkRuleFile(const XmlFile& source, const FileSchema& file,
                     const std::vector<TableCheck>& checks, const text::TextTable& texts);

}  // namespace quillon::common
