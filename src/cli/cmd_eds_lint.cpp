/*
 * Runs the EDS diagnostics on each FILE given and reports every finding with its location,
 * severity and rule. It prints one line per finding plus a per-file count, or collects everything
 * into one ordered JSON document printed at the end. The exit status is kExitUsage when any file
 * could not be read, kExitFailed when any file has an error, and kExitOk otherwise.
 */
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands.h"
#include "core/eip/eds_diagnostics.h"

namespace quillon::cli {

int cmdEdsLint(Context& ctx, const Args& args) {
    const bool json = args.has("--json");
    nlohmann::ordered_json doc;
    auto& files = doc["files"] = nlohmann::ordered_json::array();
    bool anyError = false;
    bool unreadable = false;
    for (const std::string& file : args.values("FILE")) {
        const eip::EdsDiagnosis d = eip::diagnoseEdsFile(file, ctx.texts);
        anyError = anyError || d.hasError();
        auto& entry = files.emplace_back();
        entry["file"] = file;
        auto& list = entry["diagnostics"] = nlohmann::ordered_json::array();
        for (const auto& x : d.diagnostics) {
            // An unreadable file is recognised by its rule name and takes precedence over ordinary
            // errors in the exit status.
            unreadable = unreadable || x.rule == "file-unreadable";
            const std::string_view severity = eip::edsSeverityName(x.severity);
            if (json) {
                list.push_back({{"line", x.line ? nlohmann::ordered_json(*x.line) : nullptr},
                                {"column", x.column ? nlohmann::ordered_json(*x.column) : nullptr},
                                {"severity", severity},
                                {"rule", x.rule},
                                {"message", x.message}});
                continue;
            }
            ctx.out << file;
            if (x.line)
                ctx.out << ":" << *x.line << ":" << x.column.value_or(1);
            ctx.out << ": " << severity << ": " << x.message << " [" << x.rule << "]\n";
        }
        // The counts are kept in the document even in text mode, where they are printed instead.
        entry["errors"] = d.errors;
        entry["warnings"] = d.warnings;
        if (!json)
            ctx.out << d.errors << " errors, " << d.warnings << " warnings\n";
    }
    if (json)
        printJson(ctx, doc);
    return unreadable ? kExitUsage : anyError ? kExitFailed : kExitOk;
}

}  // namespace quillon::cli
