// Gives a window library without sources of its own an object to hold.
namespace quillon::gui {
int guiAreaAnchor() {
    return 0;
}
}  // namespace quillon::gui
