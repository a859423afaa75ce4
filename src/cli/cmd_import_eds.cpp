#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/eds_input.h"
#include "core/common/ip_address.h"
#include "core/common/number_text.h"
#include "core/common/rule_table.h"
#include "core/eip/eds_connections.h"
#include "core/eip/eds_import.h"
#include "core/eip/scan_list.h"
#include "core/eip/scan_list_checks.h"

namespace quillon::cli {

namespace {

constexpr const char* kUsage =
    "usage: quillon-cli import-eds PROJECT FILE --connection N --ip A.B.C.D [--mnemonic TEXT]\n"
    "         [--start-input N] [--num-input N] [--start-output N] [--num-output N]\n"
    "         [--time-poll MS]\n"
    "The row's other cells are typed as given; an enabled row needs its Start, Num and Time\n"
    "Poll cells to pass the check that saving runs.\n";

// Cells a script may type into the imported row, as the user would after the import.
struct CellOption {
    const char* option;
    int column;
};
constexpr CellOption kCellOptions[] = {
    {"--mnemonic", eip::kColMnemonic},    {"--start-input", eip::kColStartInput},
    {"--num-input", eip::kColNumInput},   {"--start-output", eip::kColStartOutput},
    {"--num-output", eip::kColNumOutput}, {"--time-poll", eip::kColTimePoll},
};

}  // namespace

int cmdImportEds(Context& ctx, const Args& args) {
    std::string project;
    std::string edsFile;
    std::string connection;
    std::string ip;
    std::vector<std::pair<int, std::string>> cells;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            ctx.out << kUsage;
            return kExitOk;
        }
        const CellOption* cell = nullptr;
        for (const CellOption& c : kCellOptions)
            if (a == c.option)
                cell = &c;
        if (a == "--connection" || a == "--ip" || cell) {
            if (i + 1 >= args.size()) {
                ctx.err << "import-eds: " << a << " needs a value\n" << kUsage;
                return kExitUsage;
            }
            const std::string& v = args[++i];
            if (a == "--connection")
                connection = v;
            else if (a == "--ip")
                ip = v;
            else
                cells.emplace_back(cell->column, v);
        } else if (a.starts_with("--")) {
            ctx.err << "import-eds: unknown option " << a << "\n" << kUsage;
            return kExitUsage;
        } else if (project.empty()) {
            project = a;
        } else if (edsFile.empty()) {
            edsFile = a;
        } else {
            ctx.err << "import-eds: unexpected argument " << a << "\n" << kUsage;
            return kExitUsage;
        }
    }
    if (project.empty() || edsFile.empty() || connection.empty() || ip.empty()) {
        ctx.err << kUsage;
        return kExitUsage;
    }
    const auto index = parseNumberText(connection, NumberTextOptions{.leadingBlanks = false});
    if (!index || *index < 1) {
        ctx.err << "import-eds: --connection must be a number from 1\n" << kUsage;
        return kExitUsage;
    }

    const auto found = projectFolder(ctx, project);
    if (!found)
        return kExitFailed;
    const std::filesystem::path dir = *found;
    const std::filesystem::path file = dir / eip::kScanListFileName;

    eip::ScanList list;
    const auto load = eip::loadScanList(file, list);
    if (!load) {
        ctx.err << load.error().message << "\n";
        return kExitFailed;
    }
    // Saving would drop the rows beyond the tenth; a script cannot be asked, so refuse.
    if (!load->notice.empty()) {
        ctx.err << load->notice << "\n";
        return kExitFailed;
    }

    const auto eds = readEdsConnectionsOrReport(ctx, edsFile);
    if (!eds)
        return kExitFailed;
    const auto& conns = eds->connections.List_Conn;
    if (*index > static_cast<std::int64_t>(conns.size())) {
        ctx.err << edsFile << ": no connection " << *index << " (the file has " << conns.size()
                << ")\n";
        return kExitFailed;
    }

    const auto outcome = eip::importEdsConnection(list, edsFile, *eds,
                                                  conns[static_cast<std::size_t>(*index - 1)], '.');
    if (outcome.row == 0) {
        ctx.err << file.filename().string()
                << ": no free row (every row has an IP Address or an Instance T > O)\n";
        return kExitFailed;
    }
    if (outcome.error) {
        ctx.err << outcome.error->message << "\n";
        return kExitFailed;
    }
    const int row = outcome.row;
    if (!Split_IP_Address(ip).valid) {
        ctx.err << rowErrorMessage(ctx.texts, 831, row, ctx.texts.get(832)) << "\n";
        return kExitFailed;
    }
    list.setCell(row, eip::kColIpAddress, ip);
    for (const auto& [column, text] : cells)
        list.setCell(row, column, text);
    // A row below a row without an IP Address would not be stored.
    if (list.usedRowCount() < row) {
        ctx.err << file.filename().string() << ": row " << row << " would not be stored: row "
                << list.usedRowCount() + 1 << " above it has no IP Address\n";
        return kExitFailed;
    }
    if (const Status bad = eip::Controllo_dati(list, ctx.texts)) {
        ctx.err << bad->message << "\n";
        return kExitFailed;
    }
    if (const Status saved = eip::saveScanList(file, list)) {
        ctx.err << saved->message << "\n";
        return kExitFailed;
    }
    ctx.out << row << "\n";
    return kExitOk;
}

}  // namespace quillon::cli
