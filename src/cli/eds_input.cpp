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

}  // namespace quillon::cli
