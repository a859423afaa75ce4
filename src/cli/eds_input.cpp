#include "cli/eds_input.h"

#include <ostream>
#include <utility>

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

std::optional<EdsConnectionChoice> readEdsConnectionOrReport(Context& ctx, const std::string& file,
                                                             std::int64_t n) {
    auto eds = readEdsConnectionsOrReport(ctx, file);
    if (!eds)
        return std::nullopt;
    const auto& list = eds->connections.List_Conn;
    if (n < 1 || n > static_cast<std::int64_t>(list.size())) {
        ctx.err << file << ": no connection " << n << " (the file has " << list.size() << ")\n";
        return std::nullopt;
    }
    eip::TConnData connection = list[static_cast<std::size_t>(n - 1)];
    return EdsConnectionChoice{std::move(*eds), std::move(connection)};
}

}  // namespace quillon::cli
