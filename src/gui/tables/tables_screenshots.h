#pragma once
#include "gui/widgets/app_context.h"

namespace quillon::gui {

// Representative data for the screenshot mode of the CAN frame windows: writes a few receive
// and send frames into the active configuration.
void writeSampleCanFrames(const AppContext& ctx);

}  // namespace quillon::gui
