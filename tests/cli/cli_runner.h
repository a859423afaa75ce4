#pragma once
// Runs the real quillon-cli binary against a temporary program folder.
//
//   CliRoot root;                                  // fresh ROOT, removed afterwards
//   root.copyFixture("projects/basic");            // optional: tests/fixtures/<dir> into ROOT
//   CliResult r = root.run({"list"});              // quillon-cli --root ROOT list
//   EXPECT_EQ(r.status, 0); EXPECT_EQ(r.out, "...");
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace quillon::testing {

struct CliResult {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

inline std::string readTextFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads what the child wrote to its two capture files into r, and removes them.
inline void takeOutput(CliResult& r, const std::filesystem::path& outFile,
                       const std::filesystem::path& errFile) {
    r.out = readTextFile(outFile);
    r.err = readTextFile(errFile);
    std::error_code ec;
    std::filesystem::remove(outFile, ec);
    std::filesystem::remove(errFile, ec);
}

#ifdef _WIN32

// UTF-8 to UTF-16, for the Windows API.
inline std::wstring wideText(const std::string& text) {
    if (text.empty())
        return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

// One argument quoted so that the C runtime's command-line parsing gives it back unchanged.
inline std::wstring quotedArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// Runs quillon-cli with exactly these arguments (no shell), capturing both streams.
inline CliResult runCli(const std::vector<std::string>& args,
                        const std::filesystem::path& workDir) {
    const std::filesystem::path outFile = workDir / ".cli_stdout";
    const std::filesystem::path errFile = workDir / ".cli_stderr";
    const std::filesystem::path program(wideText(QUILLON_CLI));
    std::wstring commandLine = quotedArgument(program.wstring());
    for (const auto& a : args)
        commandLine += L" " + quotedArgument(wideText(a));

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto create = [&](const std::filesystem::path& p) {
        return CreateFileW(p.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE out = create(outFile);
    const HANDLE err = create(errFile);
    CliResult r;
    if (out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE) {
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = out;
        si.hStdError = err;
        PROCESS_INFORMATION pi{};
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           nullptr, &si, &pi)) {
            WaitForSingleObject(pi.hProcess, INFINITE);
            DWORD code = 0;
            if (GetExitCodeProcess(pi.hProcess, &code))
                r.status = static_cast<int>(code);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    }
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE)
        CloseHandle(err);
    takeOutput(r, outFile, errFile);
    return r;
}

#else

// Runs quillon-cli with exactly these arguments (no shell), capturing both streams.
inline CliResult runCli(const std::vector<std::string>& args,
                        const std::filesystem::path& workDir) {
    const std::filesystem::path outFile = workDir / ".cli_stdout";
    const std::filesystem::path errFile = workDir / ".cli_stderr";
    // Unwritten output of this process would otherwise be written again by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        std::FILE* o = std::freopen(outFile.c_str(), "wb", stdout);
        std::FILE* e = std::freopen(errFile.c_str(), "wb", stderr);
        if (!o || !e)
            _exit(127);
        std::vector<char*> argv;
        static char program[] = QUILLON_CLI;
        argv.push_back(program);
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(QUILLON_CLI, argv.data());
        _exit(127);
    }
    CliResult r;
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
        r.status = WEXITSTATUS(wstatus);
    takeOutput(r, outFile, errFile);
    return r;
}

#endif

// quillon-cli --root ROOT followed by the arguments written as one text: split at blanks, a
// part in double quotes kept whole (for paths).
inline CliResult runCliWithRoot(const std::filesystem::path& root, const std::string& line) {
    std::vector<std::string> args{"--root", root.string()};
    std::string current;
    bool quoted = false, any = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any)
                args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        args.push_back(current);
    return runCli(args, root);
}

// A fresh program folder for one test (ROOT), with the captured output kept beside it.
class CliRoot {
  public:
    CliRoot() {
        static std::atomic<int> counter{0};
        base_ =
            std::filesystem::temp_directory_path() / ("quillon_cli_" + std::to_string(counter++));
        root_ = base_ / "root";
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(root_);
    }
    ~CliRoot() {
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    CliRoot(const CliRoot&) = delete;
    CliRoot& operator=(const CliRoot&) = delete;

    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path projectDir(const std::string& name) const {
        return path() / "PROJECTS" / name;
    }

    // Copies tests/fixtures/<relative> (a file or folder) into ROOT/<target> (default ROOT).
    void copyFixture(const std::string& relative, const std::filesystem::path& target = {}) const {
        const auto from = std::filesystem::path(QUILLON_FIXTURES) / relative;
        const auto to = target.empty() ? path() : path() / target;
        std::filesystem::create_directories(std::filesystem::is_directory(from) ? to
                                                                                : to.parent_path());
        std::filesystem::copy(from, to,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    // Writes a file under ROOT (folders created).
    void write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((path() / relative).parent_path());
        std::ofstream(path() / relative, std::ios::binary) << text;
    }
    std::string read(const std::filesystem::path& relative) const {
        return readTextFile(path() / relative);
    }
    // The names of what a configuration folder holds, sorted: to see that a refused step left
    // no file (nor a temporary one) behind.
    std::vector<std::string> namesIn(const std::string& project) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(projectDir(project)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // quillon-cli --root ROOT ARGS...
    CliResult run(std::initializer_list<std::string> args) const {
        std::vector<std::string> all{"--root", path().string()};
        all.insert(all.end(), args.begin(), args.end());
        return runCli(all, base_);
    }
    // quillon-cli ARGS... (no --root)
    CliResult runRaw(std::initializer_list<std::string> args) const { return runCli(args, base_); }

  private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};

}  // namespace quillon::testing
