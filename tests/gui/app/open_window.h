#pragma once
#include <gtest/gtest.h>

#include <QWidget>

namespace quillon::gui {

// The window of class T open now under `main` (made by one of its buttons, for one showing).
template <class T>
T& openWindow(const QWidget& main) {
    T* w = main.findChild<T*>();
    EXPECT_NE(w, nullptr);
    return *w;
}

}  // namespace quillon::gui
