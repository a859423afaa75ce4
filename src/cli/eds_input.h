#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "core/eip/eds_connections.h"

namespace quillon::cli {

// The connections of an EDS file as the selection window lists them; nullopt, with the
// window's message (text 2315) on ctx.err, when none decodes.
std::optional<eip::EdsConnections> readEdsConnectionsOrReport(Context& ctx,
                                                              const std::string& file);

// Connection `n` (1-based, as `eds` lists them) of the connections read from `file`; nullptr,
// with the reason on ctx.err, when there is no such connection.
const eip::TConnData* edsConnectionOrReport(Context& ctx, const std::string& file,
                                            const eip::EdsConnections& eds, std::int64_t n);

}  // namespace quillon::cli
