#pragma once
#include <QString>

class QWidget;

namespace quillon::gui {

struct AppContext;

// The main window's "EDS File" step (Build_EDS_File): first the checks of PDO_CANopen.xml and
// SDO_Server_CANopen.xml (checkStepTables; a refusal is shown in an error box and nothing is
// asked or written), then a save dialog for an ".eds" file in the
// configuration folder, the overwrite question (texts::SharedFileAlreadyExistsDoYou) for an
// existing file, then the CANopen EDS generator with the current local time. Returns the path
// written, or an empty text when the user cancelled or declined, or the generator refused (its
// message shown in an error box).
QString Build_EDS_File(AppContext& ctx, QWidget* parent);

}  // namespace quillon::gui
