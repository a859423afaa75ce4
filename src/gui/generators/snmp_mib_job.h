#pragma once
#include <QString>

class QWidget;

namespace quillon::gui {

struct AppContext;

// The main window's "SNMP MIB" step: first the check of SNMP_Trap.xml (checkStepTables; a
// refusal is shown in an error box and nothing is asked or written), then a save dialog in the
// configuration folder for a ".mib" file (the extension is added when the name has none); the
// overwrite question (texts::SharedFileAlreadyExistsDoYou) for an existing file; then the writer,
// from the configuration's SNMP_Trap.xml. Returns the path written, or an empty text when the user
// cancelled or declined, or the writer refused (its message shown in an error box; nothing
// written). No message follows success.
QString SNMP_MIB(AppContext& ctx, QWidget* parent);

}  // namespace quillon::gui
