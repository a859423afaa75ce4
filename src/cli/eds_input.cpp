#include "cli/eds_input.h"

#include <ostream>

namespace quillon::cli {

std::optional<eip::EdsDocument> readEdsConnectionsOrReport(Context& ctx, const std::string& file) {
    auto eds = eip::readEdsDocumentFile(file);
    if (!eds || eds->connections.List_Conn.empty()) {
        if (!eds)
            ctx.err << file << ": cannot read the file\n";
        ctx.err << ctx.texts.get(2315) << "\n";
        return std::nullopt;
    }
    return eds;
}

}  // namespace quillon::cli
