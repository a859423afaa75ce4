#pragma once

class QWidget;

namespace quillon::project {
class Project;
}  // namespace quillon::project

namespace quillon::gui {

struct AppContext;
class TFBoot;

// Compiles the active configuration into <project>/bin/bank.bin. On any failure (a project
// file that is not well-formed, too many enabled connections, an image that cannot be
// written) the message is shown, the earlier image stays as it was, and false is returned.
bool Compile_Bank_File(AppContext& ctx, QWidget* parent);
// The same from the configuration as already read.
bool Compile_Bank_File(AppContext& ctx, const project::Project& project, QWidget* parent);

// The main window's step 5: compiles the image and, only when that succeeded, shows the
// update window modally in its Ethernet mode. The device is never sent a stale image.
void runUpdateStep(AppContext& ctx, TFBoot& boot, QWidget* parent);

}  // namespace quillon::gui
