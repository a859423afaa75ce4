#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "core/eip/eds_connections.h"

namespace quillon::cli {

// An EDS file read once, with its connections as the selection window lists them; nullopt,
// with the window's message (texts::ErrorNoValidConnectionFound) reported (fail), when none
// decodes.
std::optional<eip::EdsDocument> readEdsConnectionsOrReport(Context& ctx, const std::string& file);

// An EDS file read once and the one of its connections numbered `n` (1-based, as `eds` lists
// them); nullopt, with the reason reported (fail), when none decodes or there is no connection `n`.
struct EdsConnectionChoice {
    eip::EdsDocument eds;
    eip::TConnData connection;
};
std::optional<EdsConnectionChoice> readEdsConnectionOrReport(Context& ctx, const std::string& file,
                                                             std::int64_t n);

}  // namespace quillon::cli
