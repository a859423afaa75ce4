#pragma once
#include <optional>
#include <string>

#include "cli/commands.h"
#include "core/eip/eds_connections.h"

namespace quillon::cli {

// The connections of an EDS file as the selection window lists them; nullopt, with the
// window's message (text 2315) on ctx.err, when none decodes.
std::optional<eip::EdsConnections> readEdsConnectionsOrReport(Context& ctx,
                                                              const std::string& file);

}  // namespace quillon::cli
