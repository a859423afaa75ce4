#pragma once
#include <QIcon>
#include <QImage>

namespace quillon::gui {

// The program's icon, drawn at any size: two devices joined by a two-way transfer, on the
// program's orange. resources/quillon.png (installed with the .desktop file) is this picture
// at 128 pixels.
QImage appIconImage(int size);
QIcon appIcon();

}  // namespace quillon::gui
