#pragma once
#include <QString>

namespace quillon::gui {

struct AppContext;
class TFVezavireFirmWare;

// Screenshot mode: makes each window with representative data and saves it as
// dir/<window class>.png. Returns the number of pictures that could not be written.
int takeScreenshots(TFVezavireFirmWare& main, AppContext& ctx, const QString& dir);

}  // namespace quillon::gui
