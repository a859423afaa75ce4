#pragma once
#include "gui/widgets/app_context.h"

namespace quillon::gui {

// Representative data for the screenshot mode of the CAN frame windows: writes a few receive
// and send frames into the active configuration.
void writeSampleCanFrames(const AppContext& ctx);

// Representative data for the CANopen windows: PDOs in both directions, SDO client requests and
// SDO server objects, written into the active configuration.
void writeSamplePdo(const AppContext& ctx);
void writeSampleSdoClient(const AppContext& ctx);
void writeSampleSdoServer(const AppContext& ctx);

}  // namespace quillon::gui
