/*
 * Lists the rule tables of the active variant, exports one to CSV, or imports one from CSV; each
 * table is picked by its id from registry::ruleTablesOf. openTable matches the TABLE argument and
 * only then opens the configuration, so an unknown id gives a usage error and a missing
 * configuration gives a failure. Export may print the CSV on standard output. Import reports the
 * table's step file in the configuration folder together with the row count it returns.
 */
#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "core/common/xml_file.h"
#include "core/registry/rule_table_transfer.h"

namespace quillon::cli {

namespace {

// The table named by TABLE among the variant's, with its configuration opened; null with
// `status` set when there is none (a usage error lists the valid ids).
const registry::RuleTableInfo* openTable(Context& ctx, const Args& args, int& status) {
    const std::string& id = args.value("TABLE");
    const auto tables = registry::ruleTablesOf(ctx.state.variant);
    for (const registry::RuleTableInfo* t : tables)
        if (t->id == id) {
            // The configuration is opened only once the id matches, so an unknown id is reported
            // as a usage error even when PROJECT does not exist.
            if (useProject(ctx, args))
                return t;
            status = kExitFailed;
            return nullptr;
        }
    // Builds a comma-separated list of every id, for example "a, b, c" for three tables; when it
    // stays empty, the message says instead that the variant has no tables.
    std::string valid;
    for (const registry::RuleTableInfo* t : tables)
        valid += (valid.empty() ? "" : ", ") + std::string(t->id);
    status = usageError(ctx, args,
                        "unknown table " + id + " for variant " +
                            std::to_string(ctx.state.variant) + "; " +
                            (valid.empty() ? "this variant has no tables (see --variant)"
                                           : "the tables are: " + valid));
    return nullptr;
}

}  // namespace

int cmdTableList(Context& ctx, const Args& args) {
    // The configuration is opened even though the list depends only on the variant, so a missing
    // PROJECT fails here as it does in export and import.
    if (!useProject(ctx, args))
        return kExitFailed;
    const auto tables = registry::ruleTablesOf(ctx.state.variant);
    if (ctx.json) {
        nlohmann::ordered_json doc;
        auto& list = doc["tables"] = nlohmann::ordered_json::array();
        for (const registry::RuleTableInfo* t : tables)
            list.push_back({{"id", std::string(t->id)},
                            {"file", project::stepFileName(t->file)},
                            {"title", registry::ruleTableTitle(*t, ctx.texts)},
                            {"columns", common::tableColumnKeys(registry::ruleTableColumns(*t))}});
        printJson(ctx, doc);
        return kExitOk;
    }
    for (const registry::RuleTableInfo* t : tables) {
        // In the text form, each table takes two lines: id, step file name and title, then its
        // column keys on an indented line.
        ctx.out << t->id << "  " << project::stepFileName(t->file) << "  "
                << registry::ruleTableTitle(*t, ctx.texts) << "\n   ";
        for (const std::string& key : common::tableColumnKeys(registry::ruleTableColumns(*t)))
            ctx.out << " " << key;
        ctx.out << "\n";
    }
    return kExitOk;
}

int cmdTableExport(Context& ctx, const Args& args) {
    // textOutput is true, so "-o -" has already set toStdout here.
    auto target = outputTarget(ctx, args, true);
    if (!target)
        return kExitUsage;
    // Without -o the CSV goes to standard output, where a JSON document cannot go with it.
    if (!args.has("-o")) {
        if (ctx.json)
            return usageError(ctx, args, "--json needs -o FILE (the CSV goes to standard output)");
        // Without -o, the default is standard output rather than a file in the configuration
        // folder.
        target->toStdout = true;
    }
    int status = kExitOk;
    const registry::RuleTableInfo* table = openTable(ctx, args, status);
    if (!table)
        return status;
    auto exported = registry::exportRuleTable(ctx.state.Dir_Project, *table, ctx.texts);
    if (!exported)
        return fail(ctx, exported.error().message);
    // Surplus rows reported by the export are only a warning on the error stream; the CSV is still
    // written and the status stays 0.
    if (exported->surplusRows > 0)
        ctx.err << common::surplusRowsMessage(
                       ctx.state.Dir_Project / project::stepFileName(table->file),
                       exported->surplusRows, ctx.texts)
                << "\n";
    if (target->toStdout) {
        ctx.out << exported->csv;
        return kExitOk;
    }
    // The CSV is written atomically, and reportWrittenFiles then reads the file back for its
    // entry.
    if (const common::Status st =
            common::writeFileAtomically(target->file, exported->csv, ctx.texts))
        return fail(ctx, st->message);
    return reportWrittenFiles(ctx, {target->file});
}

int cmdTableImport(Context& ctx, const Args& args) {
    int status = kExitOk;
    const registry::RuleTableInfo* table = openTable(ctx, args, status);
    if (!table)
        return status;
    const std::filesystem::path source = args.value("FILE");
    auto bytes = common::readWholeFile(source, ctx.texts);
    // ErrorPlace names FILE as the user wrote it, both here and for import errors below.
    if (!bytes)
        return fail(ctx, bytes.error().message, {args.value("FILE")});
    auto rows = registry::importRuleTable(ctx.state.Dir_Project, *table, *bytes,
                                          source.filename().string(), ctx.texts);
    if (!rows)
        return fail(ctx, rows.error().message, {args.value("FILE")});
    // The path reported is the table's step file in the configuration folder, not FILE.
    const std::filesystem::path written =
        ctx.state.Dir_Project / project::stepFileName(table->file);
    if (ctx.json) {
        const Json more{{"rows", *rows}};
        return reportWrittenFiles(ctx, {written}, &more);
    }
    ctx.out << written.string() << ": " << *rows << " rows\n";
    return kExitOk;
}

}  // namespace quillon::cli
