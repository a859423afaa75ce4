#pragma once
#include <memory>
#include <vector>

#include "gui/widgets/modal_window.h"

namespace quillon::gui {

struct AppContext;
class TFVezavireFirmWare;

// One window other than the main window. A window is made when it is first needed (by the
// main window's button, or by the window that opens it) and is whole from its constructor on;
// this table gives what the program needs to know about all of them at once: the language-
// switch order and the screenshot samples. Adding a window is its class and one entry in
// windowRegistry() (windows.cpp).
struct WindowEntry {
    const char* className;
    // Makes the window as the program does (a child of the main window).
    std::unique_ptr<ModalWindow> (*create)(TFVezavireFirmWare& main, AppContext& ctx);
    // Places in the language-switch order (after the main window); empty: fixed texts.
    std::vector<int> languageSlots;
    // Makes the window with representative data for the screenshot mode and shows it; null:
    // no picture.
    std::unique_ptr<ModalWindow> (*screenshot)(TFVezavireFirmWare& main, AppContext& ctx) = nullptr;
};

// The windows in their documented creation order.
const std::vector<WindowEntry>& windowRegistry();

// Makes the main window (which runs the program's start-up) with the update timer's check.
std::unique_ptr<TFVezavireFirmWare> createMainWindow(AppContext& ctx);

// Applies the current text table to the main window, then to every window open now (its
// children, helper windows included) in the language-switch order.
void changeLanguage(TFVezavireFirmWare& main);

}  // namespace quillon::gui
