#include "core/project/program_folder.h"

#include <fstream>
#include <string>
#include <system_error>

namespace quillon {

std::filesystem::path perUserDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome) {
        std::filesystem::path p(xdgDataHome);
        if (p.is_absolute())
            return p / "quillon";
    }
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quillon";
    return {};
}

bool isWritableFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return false;
    const std::filesystem::path probe = dir / ".quillon-write-probe.tmp";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
    }
    std::filesystem::remove(probe, ec);
    return true;
}

std::filesystem::path chooseProgramFolder(const std::filesystem::path& exeDir,
                                          const std::filesystem::path& userDataFolder,
                                          bool installed) {
    if (installed)
        return userDataFolder;
    if (isWritableFolder(exeDir) || userDataFolder.empty())
        return exeDir;
    return userDataFolder;
}

void setupProgramFolders(AppState& state, const std::filesystem::path& dirExe) {
    std::error_code ec;
    if (!std::filesystem::exists(dirExe, ec))
        std::filesystem::create_directories(dirExe, ec);
    state.Dir_Exe = dirExe;
    state.Dir_Master = dirExe / "MASTER";
    state.Dir_Projects = dirExe / "PROJECTS";
    state.Dir_Language = dirExe / "LANGUAGE";
    for (const auto* dir : {&state.Dir_Master, &state.Dir_Projects, &state.Dir_Language}) {
        std::error_code e;
        if (!std::filesystem::exists(*dir, e))
            std::filesystem::create_directory(*dir, e);
    }
}

}  // namespace quillon
