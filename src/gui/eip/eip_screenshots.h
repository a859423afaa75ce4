#pragma once
#include <QString>
#include <filesystem>

#include <vector>

#include "core/eip/list_identity.h"
#include "core/eip/target_config.h"
#include "gui/widgets/app_context.h"

namespace quillon::gui {

// Representative data for the screenshot mode of the EtherNet/IP windows.

// Writes a scan list of three adapters (one with a target configuration, two sharing input
// bytes) into the active configuration.
void writeSampleScanList(const AppContext& ctx);

// Writes a small EDS file with three connections into `dir`; returns its path.
QString writeSampleEds(const std::filesystem::path& dir);

// A target configuration with integer, real, enum and padding members.
eip::TTargetConfig sampleTargetConfig();

// Adapters as a network browse lists them (nothing is sent to find them).
std::vector<eip::FoundAdapter> sampleAdapters();

}  // namespace quillon::gui
