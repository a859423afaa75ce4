/*
 * Finds and prepares the folders the program keeps its data in. executableFolder locates the
 * running binary, systemPerUserDataFolder derives a per-user folder from the environment, and
 * chooseProgramFolder picks between them by testing the executable's folder with isWritableFolder.
 * setupProgramFolders then records the choice in AppState and creates the subfolders. File-system
 * calls take an error_code, so failures show up as empty paths, false or folders left missing
 * rather than as exceptions.
 */
#include "core/project/program_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "core/common/utf8_path.h"

namespace quillon::project {

std::filesystem::path perUserDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome) {
        std::filesystem::path p(xdgDataHome);
        // A relative XDG_DATA_HOME is skipped in favour of HOME, e.g. XDG_DATA_HOME=data with
        // HOME=/home/u gives /home/u/.local/share/quillon.
        if (p.is_absolute())
            return p / "quillon";
    }
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quillon";
    return {};
}

std::filesystem::path perUserDataFolderWindows(const wchar_t* localAppData) {
    if (localAppData && *localAppData) {
        std::filesystem::path p(localAppData);
        if (p.is_absolute())
            return p / "Quillon";
    }
    return {};
}

std::filesystem::path systemPerUserDataFolder() {
#ifdef _WIN32
    return perUserDataFolderWindows(_wgetenv(L"LOCALAPPDATA"));
#else
    return perUserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
}

std::filesystem::path executableFolder(const char* argv0) {
    std::error_code ec;
#ifdef _WIN32
    // The module file name in UTF-16; the buffer grows until the whole name fits.
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            break;
        // A result equal to the buffer size means the name was cut off. The buffer then doubles
        // from MAX_PATH until a size of at least 32768 has been tried, after which the argv0
        // fallback below is used.
        if (n < buf.size())
            return std::filesystem::path(std::wstring(buf.data(), n)).parent_path();
        if (buf.size() >= 32768)
            break;
        buf.resize(buf.size() * 2);
    }
    std::filesystem::path exe;
#else
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
#endif
    // The fallback makes argv0 absolute against the current directory. For example, a null argv0
    // becomes "." and yields the current directory itself, since the parent of "cwd/." is cwd.
    if (ec || exe.empty())
        exe = std::filesystem::absolute(common::pathFromUtf8(argv0 ? argv0 : "."), ec);
    return exe.parent_path();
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
    // Only whether the probe could be opened for writing decides the result; the error from
    // removing it is not looked at.
    std::filesystem::remove(probe, ec);
    return true;
}

std::filesystem::path chooseProgramFolder(const std::filesystem::path& exeDir,
                                          const std::filesystem::path& userDataFolder,
                                          bool installed) {
    // Installed builds return the per-user folder even when it is empty.
    if (installed)
        return userDataFolder;
    if (isWritableFolder(exeDir) || userDataFolder.empty())
        return exeDir;
    return userDataFolder;
}

void setupProgramFolders(AppState& state, const std::filesystem::path& dirExe) {
    std::error_code ec;
    // create_directories makes every missing level of dirExe, which the single-level
    // create_directory calls below need.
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

}  // namespace quillon::project
