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
const RuleTableInfo* openTable(Context& ctx, const Args& args, int& status) {
    const std::string& id = args.value("TABLE");
    const auto tables = ruleTablesOf(ctx.state.variant);
    for (const RuleTableInfo* t : tables)
        if (t->id == id) {
            if (useProject(ctx, args))
                return t;
            status = kExitFailed;
            return nullptr;
        }
    std::string valid;
    for (const RuleTableInfo* t : tables)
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
    if (!useProject(ctx, args))
        return kExitFailed;
    const auto tables = ruleTablesOf(ctx.state.variant);
    if (args.has("--json")) {
        nlohmann::ordered_json doc;
        auto& list = doc["tables"] = nlohmann::ordered_json::array();
        for (const RuleTableInfo* t : tables)
            list.push_back({{"id", std::string(t->id)},
                            {"file", stepFileName(t->file)},
                            {"title", ruleTableTitle(*t, ctx.texts)},
                            {"columns", tableColumnKeys(ruleTableColumns(*t))}});
        ctx.out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return kExitOk;
    }
    for (const RuleTableInfo* t : tables) {
        ctx.out << t->id << "  " << stepFileName(t->file) << "  " << ruleTableTitle(*t, ctx.texts)
                << "\n   ";
        for (const std::string& key : tableColumnKeys(ruleTableColumns(*t)))
            ctx.out << " " << key;
        ctx.out << "\n";
    }
    return kExitOk;
}

int cmdTableExport(Context& ctx, const Args& args) {
    if (args.has("-o") && args.value("-o").empty())
        return usageError(ctx, args, "-o needs a file name");
    int status = kExitOk;
    const RuleTableInfo* table = openTable(ctx, args, status);
    if (!table)
        return status;
    auto exported = exportRuleTable(ctx.state.Dir_Project, *table, ctx.texts);
    if (!exported)
        return fail(ctx, exported.error().message);
    if (exported->surplusRows > 0)
        ctx.err << surplusRowsMessage(ctx.state.Dir_Project / stepFileName(table->file),
                                      exported->surplusRows, ctx.texts)
                << "\n";
    const std::string& target = args.value("-o");
    if (!args.has("-o") || target == "-") {
        ctx.out << exported->csv;
        return kExitOk;
    }
    if (const Status st = writeFileAtomically(target, exported->csv, ctx.texts))
        return fail(ctx, st->message);
    ctx.out << target << "\n";
    return kExitOk;
}

int cmdTableImport(Context& ctx, const Args& args) {
    int status = kExitOk;
    const RuleTableInfo* table = openTable(ctx, args, status);
    if (!table)
        return status;
    const std::filesystem::path source = args.value("FILE");
    auto bytes = readWholeFile(source, ctx.texts);
    if (!bytes)
        return fail(ctx, bytes.error().message);
    auto rows = importRuleTable(ctx.state.Dir_Project, *table, *bytes, source.filename().string(),
                                ctx.texts);
    if (!rows)
        return fail(ctx, rows.error().message);
    ctx.out << (ctx.state.Dir_Project / stepFileName(table->file)).string() << ": " << *rows
            << " rows\n";
    return kExitOk;
}

}  // namespace quillon::cli
