#include "cli/eds_input.h"

#include <ostream>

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

const eip::TConnData* edsConnectionOrReport(Context& ctx, const std::string& file,
                                            const eip::EdsConnections& eds, std::int64_t n) {
    if (n < 1 || n > static_cast<std::int64_t>(eds.List_Conn.size())) {
        ctx.err << file << ": no connection " << n << " (the file has " << eds.List_Conn.size()
                << ")\n";
        return nullptr;
    }
    return &eds.List_Conn[static_cast<std::size_t>(n - 1)];
}

}  // namespace quillon::cli
