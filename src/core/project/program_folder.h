#pragma once
#include <filesystem>

#include "core/project/app_state.h"

namespace quillon::project {

// The per-user data folder: $XDG_DATA_HOME/quillon, or ~/.local/share/quillon when
// XDG_DATA_HOME is unset or not absolute. Empty when neither variable helps. The environment
// values are parameters (null when unset) so tests pin them.
std::filesystem::path perUserDataFolder(const char* xdgDataHome, const char* home);

// The per-user data folder of this system: on Linux perUserDataFolder() of XDG_DATA_HOME and
// HOME; on Windows %LOCALAPPDATA%\Quillon (empty when LOCALAPPDATA is unset or not absolute).
std::filesystem::path systemPerUserDataFolder();
// The Windows rule alone: localAppData (null when unset) joined with Quillon.
std::filesystem::path perUserDataFolderWindows(const wchar_t* localAppData);

// The folder of the running executable: from the system (/proc/self/exe on Linux, the module
// file name on Windows), else argv0 made absolute.
std::filesystem::path executableFolder(const char* argv0);

// True when a file can be created in `dir` (tried, then removed).
bool isWritableFolder(const std::filesystem::path& dir);

// Whether this is a build for a system installation (the CMake option QUILLON_INSTALLED).
#ifdef QUILLON_INSTALLED
inline constexpr bool kInstalledBuild = true;
#else
inline constexpr bool kInstalledBuild = false;
#endif

// The program folder (Dir_Exe): the executable's folder, so that a build tree or an unpacked
// folder is a complete portable installation; the per-user data folder when the executable's
// folder is not writable. An installed copy (`installed`) always uses the per-user data
// folder, also when it could write beside the executable (run as root), and gives an empty
// path when there is none (neither XDG_DATA_HOME nor HOME helps).
std::filesystem::path chooseProgramFolder(const std::filesystem::path& exeDir,
                                          const std::filesystem::path& userDataFolder,
                                          bool installed = kInstalledBuild);

// Sets Dir_Exe and the folders beside it, and creates MASTER, PROJECTS and LANGUAGE (in this
// order, one level each) when missing; a folder that cannot be created is left to fail later.
// The per-user folder itself is created when missing.
void setupProgramFolders(AppState& state, const std::filesystem::path& dirExe);

}  // namespace quillon::project
