#pragma once

namespace quillon::gui {

// Program entry: sets up the application, creates the windows, runs the event loop.
int runApplication(int argc, char** argv);

}  // namespace quillon::gui
