#pragma once
#include <filesystem>

#include "core/project/app_state.h"
#include "core/text/text_table.h"

namespace quillon {

// The start-up of the program on a program folder, shared by the desktop program and the
// command line: folders (created when missing), settings file, device identity of `variant`,
// text table with the language applied (English fallback), the remembered configuration
// (active only when its folder still exists; the name is kept either way).
void startUp(AppState& state, TextTable& texts, const std::filesystem::path& dirExe, int variant);

}  // namespace quillon
