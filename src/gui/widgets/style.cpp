/*
 * Builds the shared window font and gives a window that font together with the shared background
 * colour, both taken from the style header's constants.
 */
#include "gui/widgets/style.h"

#include <QPalette>
#include <QWidget>

namespace quillon::gui::style {

QFont windowFont() {
    QFont f(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    return f;
}

void applyWindowStyle(QWidget* window) {
    window->setFont(windowFont());
    QPalette p = window->palette();
    p.setColor(QPalette::Window, kBackground);
    window->setPalette(p);
    window->setAutoFillBackground(true);
}

}  // namespace quillon::gui::style
