#include "cli/eds_input.h"

#include <ostream>
#include <utility>

namespace quillon::cli {

std::optional<eip::EdsConnections> readEdsConnectionsOrReport(Context& ctx,
                                                              const std::string& file) {
    eip::EdsConnections eds = eip::readEdsConnectionsFile(file);
    if (eds.List_Conn.empty()) {
        if (!eds.fileFound)
            ctx.err << file << ": cannot read the file\n";
        ctx.err << ctx.texts.get(2315) << "\n";
        return std::nullopt;
    }
    return eds;
}

std::optional<EdsConnectionChoice> readEdsConnectionOrReport(Context& ctx, const std::string& file,
                                                             std::int64_t n) {
    auto eds = readEdsConnectionsOrReport(ctx, file);
    if (!eds)
        return std::nullopt;
    if (n < 1 || n > static_cast<std::int64_t>(eds->List_Conn.size())) {
        ctx.err << file << ": no connection " << n << " (the file has " << eds->List_Conn.size()
                << ")\n";
        return std::nullopt;
    }
    eip::TConnData connection = eds->List_Conn[static_cast<std::size_t>(n - 1)];
    return EdsConnectionChoice{std::move(*eds), std::move(connection)};
}

}  // namespace quillon::cli
