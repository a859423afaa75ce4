#pragma once
#include <QString>

namespace quillon::gui {

struct AppContext;
struct Windows;

// Screenshot mode: shows each existing window with representative data and saves it as
// dir/<window class>.png. Returns the number of pictures that could not be written.
int takeScreenshots(Windows& windows, AppContext& ctx, const QString& dir);

}  // namespace quillon::gui
