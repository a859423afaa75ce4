#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/common/rule_table.h"
#include "core/common/table_csv.h"
#include "core/project/step_files.h"
#include "core/text/text_table.h"

namespace quillon::registry {

// The rule tables of the variants, by a stable id ("bacnet-read"), for moving their rows in and
// out as CSV. The scan list is not among them: its rows own target configurations.
struct RuleTableInfo {
    std::string_view id;
    project::StepFile file;
    int tableIndex;   // among the file's tables
    int variant;      // the family member whose window edits it
    int captionText;  // the window's caption
    int tabText;      // the table's tab page; -1 for a file of one table
};

// Every table, grouped by variant.
const std::vector<RuleTableInfo>& ruleTableInfos();
const RuleTableInfo* findRuleTable(std::string_view id);
// The tables of one variant, in the order of its windows; empty for a variant without tables.
std::vector<const RuleTableInfo*> ruleTablesOf(int variant);
// "Set SDO Client Access: SDO Read", or the caption alone for a file of one table.
std::string ruleTableTitle(const RuleTableInfo& info, const text::TextTable& texts);

// The framing and tables of a step file in the configuration folder: the BACnet tables are
// 1000 rows each when its ParGen.xml sets the description limit, 2000 otherwise; a ParGen.xml
// that cannot be read is an error, as when the window opens.
common::Result<const common::FileSchema*> ruleFileSchema(
    project::StepFile file, const std::filesystem::path& projectDir,
    const text::TextTable& texts = text::englishTexts());
// The columns, key and enable column of one table (the same in every configuration; only the
// BACnet tables' row count depends on it, see ruleFileSchema).
const common::TableSchema& ruleTableColumns(const RuleTableInfo& info);

// The checks the file's window runs on OK (its descriptor's checkTables), over its tables in
// file order: the first failure (with its cell, the table counted in file order), or nothing.
common::Status checkRuleTables(project::StepFile file,
                               const std::vector<const common::RuleTable*>& tables,
                               const text::TextTable& texts);

// The CSV of the table as stored (only the header when the file does not exist).
struct RuleTableExport {
    std::string csv;
    int rows = 0;
    int surplusRows = 0;  // row elements of the file beyond the table's size: not exported
};
common::Result<RuleTableExport> exportRuleTable(
    const std::filesystem::path& projectDir, const RuleTableInfo& info,
    const text::TextTable& texts = text::englishTexts());

// Replaces the table's rows in its file by the rows of the CSV file `csvBytes` (named `source`
// in messages). Refused, with the file left as it was: any refusal of importTableCsv, a row
// whose key cell is empty (the rows below it would not be saved), a file that cannot be read,
// and a failing check of the window's OK (the message names the CSV line of the row at fault).
// The rest of the file stays as it was: the other tables, the framing and the order of its
// parts; a new file is written as the window would write it. Returns the number of rows.
common::Result<int> importRuleTable(const std::filesystem::path& projectDir,
                                    const RuleTableInfo& info, std::string_view csvBytes,
                                    std::string_view source,
                                    const text::TextTable& texts = text::englishTexts());

}  // namespace quillon::registry
