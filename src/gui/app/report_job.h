#pragma once
#include <QString>

class QWidget;

namespace quillon::gui {

struct AppContext;

// "Configuration report…": asks where to save the report of the active configuration (.pdf or
// .html, by the name chosen), writes it and offers to open it. Returns the file written, or
// an empty text when cancelled or failed (the failure shown in a message box).
QString Configuration_Report(AppContext& ctx, QWidget* parent);

}  // namespace quillon::gui
