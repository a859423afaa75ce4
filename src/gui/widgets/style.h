#pragma once
#include <QColor>
#include <QFont>

class QWidget;

namespace quillon::gui::style {

// The background colour every window shares.
inline const QColor kBackground{248, 247, 237};
// Flat buttons while pressed.
inline const QColor kPressed{255, 128, 0};
inline const QColor kGreyText{128, 128, 128};

// Verdana 8 (a sans font where Verdana is missing).
QFont windowFont();

// Applies the shared look to a top-level window: font, background colour.
void applyWindowStyle(QWidget* window);

}  // namespace quillon::gui::style
