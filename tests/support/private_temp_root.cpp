// Linked into every test program: before main, the process makes a fresh folder under the
// system's temporary folder and points TMPDIR at it, so std::filesystem::temp_directory_path(),
// QDir::tempPath() and every program a test starts use that folder. Two test runs at once then
// never share a folder, whatever names the tests give their files. The folder is removed when
// the process that made it ends.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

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

const PrivateTempRoot privateTempRoot;

}  // namespace
