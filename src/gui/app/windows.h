#pragma once
#include <memory>
#include <vector>

#include "gui/widgets/modal_window.h"

class QWidget;

namespace quillon::gui {

struct AppContext;
class ModalWindow;
class TFVezavireFirmWare;

// Every window of the program. The main window is created first (its creation runs the
// program's start-up and it is the parent of every other window); the others follow in the
// order of windowRegistry() and live until the program ends. All are owned here.
struct Windows {
    Windows();
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // The window of class T with its controls built (nullptr before createWindows).
    template <class T>
    T* window() const {
        T* t = find<T>();
        if (t)
            t->ensureBuilt();
        return t;
    }

    // The window of class T as it stands: its controls may still wait for their first use
    // (see ModalWindow). For handing a window to another one.
    template <class T>
    T* find() const {
        for (const auto& w : all)
            if (auto* t = dynamic_cast<T*>(w.get()))
                return t;
        return nullptr;
    }

    // Declared first, so it is destroyed last: it is every other window's parent.
    std::unique_ptr<TFVezavireFirmWare> FVezavireFirmWare;
    std::vector<std::unique_ptr<ModalWindow>> all;  // in creation order
};

// One window other than the main window. Adding a window is its class and one entry in
// windowRegistry() (windows.cpp).
struct WindowEntry {
    const char* className;
    std::unique_ptr<ModalWindow> (*create)(AppContext& ctx, QWidget* parent);
    // Places in the language-switch order (after the main window); empty: fixed texts.
    std::vector<int> languageSlots;
    // Runs once every window exists, to hand it the windows it opens (looked up with
    // Windows::find, which leaves their controls waiting); may be null.
    void (*wire)(Windows& windows) = nullptr;
    // Shows the window with representative data for the screenshot mode; null: no picture.
    QWidget* (*screenshot)(Windows& windows, AppContext& ctx) = nullptr;
};

// The windows in their creation order.
const std::vector<WindowEntry>& windowRegistry();

// Creates the main window, then every registered window (each a child dialog of the main
// window). The windows' controls wait until each is first needed, so that start-up pays only
// for the main window.
void createWindows(Windows& w, AppContext& ctx);

// Applies the current text table to every window, in the language-switch order; a window whose
// controls still wait takes the texts when they are built.
void changeLanguage(Windows& w);

}  // namespace quillon::gui
