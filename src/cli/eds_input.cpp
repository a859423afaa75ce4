/*
 * Reads an EDS file and picks one of its connections for the commands. Each failure is reported
 * through fail, with the file as the error place. readEdsConnectionOrReport builds on
 * readEdsConnectionsOrReport, so a file that cannot be read, or has no connection, is reported
 * there before the number is checked.
 */
#include "cli/eds_input.h"

#include <ostream>
#include <utility>

namespace quillon::cli {

std::optional<eip::EdsDocument> readEdsConnectionsOrReport(Context& ctx, const std::string& file) {
    auto eds = eip::readEdsDocumentFile(file);
    if (!eds || eds->connections.List_Conn.empty()) {
        fail(ctx,
             (eds ? "" : file + ": cannot read the file\n") +
                 ctx.texts.get(texts::ErrorNoValidConnectionFound),
             {file});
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
    // n is 1-based: with 3 connections, n = 3 picks list[2], and n = 0 or n = 4 is refused.
    if (n < 1 || n > static_cast<std::int64_t>(list.size())) {
        fail(ctx,
             file + ": no connection " + std::to_string(n) + " (the file has " +
                 std::to_string(list.size()) + ")",
             {file});
        return std::nullopt;
    }
    eip::TConnData connection = list[static_cast<std::size_t>(n - 1)];
    return EdsConnectionChoice{std::move(*eds), std::move(connection)};
}

}  // namespace quillon::cli
