// Gives a core library without sources of its own an object to hold.
namespace quillon {
int coreModuleAnchor() {
    return 0;
}
}  // namespace quillon
