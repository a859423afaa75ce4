#pragma once
#include <filesystem>
#include <string>

#include "core/project/app_state.h"
#include "core/text/text_table.h"

namespace quillon::project {

// The start-up of the program on a program folder, shared by the desktop program and the
// command line: folders (created when missing), settings file, device identity of `variant`,
// text table with the language applied (English fallback), the remembered configuration
// (active only when its folder still exists; the name is kept either way).
// A remembered name that no configuration can have (configurationNameProblem) is not opened
// and is forgotten, as if none were remembered; the returned text says why (empty otherwise),
// for the program to show once.
std::string startUp(AppState& state, text::TextTable& texts, const std::filesystem::path& dirExe,
                    int variant);

}  // namespace quillon::project
