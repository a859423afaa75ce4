#pragma once
#include <optional>
#include <string>

#include "cli/commands.h"
#include "core/eip/eds_connections.h"

namespace quillon::cli {

// An EDS file read once, with its connections as the selection window lists them; nullopt,
// with the window's message (text 2315) on ctx.err, when none decodes.
std::optional<eip::EdsDocument> readEdsConnectionsOrReport(Context& ctx, const std::string& file);

}  // namespace quillon::cli
