#pragma once
#include <QString>

class QWidget;

namespace quillon::gui {

struct AppContext;

// The confirmation that ends a step which wrote a file: names the file (texts::Written) and offers
// to open the folder that holds it (texts::OpenFolder) in the desktop's file manager.
void confirmWrittenFile(AppContext& ctx, QWidget* parent, const QString& path);

}  // namespace quillon::gui
