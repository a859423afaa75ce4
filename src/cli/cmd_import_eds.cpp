#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/eds_input.h"
#include "core/common/ascii_text.h"
#include "core/common/ip_address.h"
#include "core/common/number_text.h"
#include "core/common/rule_table.h"
#include "core/eip/eds_connections.h"
#include "core/eip/eds_import.h"
#include "core/eip/scan_list.h"
#include "core/eip/scan_list_checks.h"

namespace quillon::cli {

namespace {

// Cells a script may type into the imported row, as the user would after the import.
struct CellOption {
    std::string_view option;
    int column;
};
constexpr CellOption kCellOptions[] = {
    {"--mnemonic", eip::kColMnemonic},    {"--start-input", eip::kColStartInput},
    {"--num-input", eip::kColNumInput},   {"--start-output", eip::kColStartOutput},
    {"--num-output", eip::kColNumOutput}, {"--time-poll", eip::kColTimePoll},
};

}  // namespace

int cmdImportEds(Context& ctx, const Args& args) {
    const std::string& edsFile = args.value("FILE");
    const auto index = common::parseNumberText(args.value("--connection"),
                                               common::NumberTextOptions{.leadingBlanks = false});
    if (!index || *index < 1)
        return usageError(ctx, args, "--connection must be a number from 1");

    if (!useProject(ctx, args))
        return kExitFailed;
    const std::filesystem::path& file =
        ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules);

    eip::ScanList list;
    const auto load = eip::loadScanList(file, list);
    if (!load)
        return fail(ctx, load.error().message);
    // Saving would drop the rows beyond the tenth; a script cannot be asked, so refuse.
    if (!load->notice.empty())
        return fail(ctx, load->notice);

    const auto chosen = readEdsConnectionOrReport(ctx, edsFile, *index);
    if (!chosen)
        return kExitFailed;
    const auto outcome =
        eip::importEdsConnection(list, edsFile, chosen->eds, chosen->connection, '.');
    if (outcome.row == 0) {
        return fail(ctx, file.filename().string() +
                             ": no free row (every row has an IP Address or an Instance T > O)");
    }
    if (outcome.error)
        return fail(ctx, outcome.error->message);
    const int row = outcome.row;
    const std::string& ip = args.value("--ip");
    if (!common::Split_IP_Address(ip).valid)
        return fail(ctx, common::rowErrorMessage(ctx.texts, texts::ScanListErrorRow, row,
                                                 ctx.texts.get(texts::IpAddressMustBeValid)));
    list.setCell(row, eip::kColIpAddress, ip);
    // The cells the connection states (and Start proposals), where no option names them: the
    // options below overwrite what this fills.
    eip::fillConnectionCellsFromEds(list, row, chosen->connection, edsFile);
    for (const CellOption& cell : kCellOptions)
        if (args.has(cell.option))
            list.setCell(row, cell.column, args.value(cell.option));
    // A size neither the connection nor an option states: name the cells and their options
    // rather than leave the check below to report an empty cell of the row.
    std::vector<std::pair<std::string, std::string>> unknown;
    if (common::trimmed(list.cell(row, eip::kColNumInput)).empty())
        unknown.emplace_back("Num Input (T > O)", "--num-input");
    if (common::trimmed(list.cell(row, eip::kColNumOutput)).empty())
        unknown.emplace_back("Num Output (O > T)", "--num-output");
    if (!unknown.empty()) {
        std::string cells = unknown[0].first;
        std::string options = unknown[0].second + " N";
        if (unknown.size() > 1) {
            cells += " and " + unknown[1].first;
            options += " and " + unknown[1].second + " N";
        }
        return fail(ctx, std::filesystem::path(edsFile).filename().string() + " connection " +
                             std::to_string(*index) + " states no size for " + cells +
                             ", neither in its size fields nor in the assemblies they name; give " +
                             (unknown.size() > 1 ? "them" : "it") + " with " + options);
    }
    // A row below a row without an IP Address would not be stored.
    if (list.usedRowCount() < row) {
        return fail(ctx, file.filename().string() + ": row " + std::to_string(row) +
                             " would not be stored: row " +
                             std::to_string(list.usedRowCount() + 1) +
                             " above it has no IP Address");
    }
    if (const common::Status bad = eip::Controllo_dati(list, ctx.texts))
        return fail(ctx, bad->message);
    if (const common::Status saved = eip::saveScanList(file, list))
        return fail(ctx, saved->message);
    if (ctx.json) {
        const Json more{{"row", row}};
        return reportWrittenFiles(ctx, {file}, &more);
    }
    ctx.out << row << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
