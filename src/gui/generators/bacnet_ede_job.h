#pragma once
#include <QString>

class QWidget;

namespace quillon::gui {

struct AppContext;

// The main window's "BACnet EDE File" step: first the check of BACnet_Slave_SetAccess.xml
// (checkStepTables; a refusal is shown in an error box and nothing is asked or written), then
// a save dialog in the configuration folder for a
// ".csv" file (added when the name does not end in ".csv" in any letter case); for an existing
// file the question 1103 with Yes, No and Cancel, written only on Yes; then the writer, from
// the configuration's BACnet_Slave_SetAccess.xml and ParGen.xml. Returns the path written, or
// an empty text when the user cancelled or declined, or the writer refused (its message shown
// in an error box; nothing written).
QString BACnet_EDE_File(AppContext& ctx, QWidget* parent);

}  // namespace quillon::gui
