// Linked into every test program: before main, the process makes a fresh folder under the
// system's temporary folder and points TMPDIR at it, so std::filesystem::temp_directory_path(),
// QDir::tempPath() and every program a test starts use that folder. Two test runs at once then
// never share a folder, whatever names the tests give their files. The folder is removed when
// the process that made it ends. On Windows the variables are TMP and TEMP.
#include <stdlib.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <system_error>

namespace {

#ifdef _WIN32

class PrivateTempRoot {
  public:
    PrivateTempRoot() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            return;
        // A name no other process has: the process id and a counter, created exclusively.
        for (unsigned n = 0; n < 1000; ++n) {
            const std::filesystem::path candidate =
                base / (L"quillon-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(n));
            if (CreateDirectoryW(candidate.c_str(), nullptr)) {
                m_path = candidate;
                break;
            }
        }
        if (m_path.empty())
            return;
        for (const wchar_t* name : {L"TMP", L"TEMP", L"TMPDIR"}) {
            SetEnvironmentVariableW(name, m_path.c_str());
            _wputenv_s(name, m_path.c_str());
        }
    }
    ~PrivateTempRoot() {
        if (m_path.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    PrivateTempRoot(const PrivateTempRoot&) = delete;
    PrivateTempRoot& operator=(const PrivateTempRoot&) = delete;

  private:
    std::filesystem::path m_path;
};

#else

class PrivateTempRoot {
  public:
    PrivateTempRoot() : m_owner(getpid()) {
        const char* base = getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quillon-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
            setenv("TMPDIR", m_path.c_str(), 1);
        }
    }
    ~PrivateTempRoot() {
        // A child made by fork() that returns through exit() must not remove its parent's folder.
        if (m_path.empty() || getpid() != m_owner)
            return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    PrivateTempRoot(const PrivateTempRoot&) = delete;
    PrivateTempRoot& operator=(const PrivateTempRoot&) = delete;

  private:
    pid_t m_owner;
    std::string m_path;
};

#endif

const PrivateTempRoot privateTempRoot;

}  // namespace
