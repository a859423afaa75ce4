#pragma once
// Runs the real quillon-cli binary against a temporary program folder.
//
//   CliRoot root;                                  // fresh ROOT, removed afterwards
//   root.copyFixture("projects/basic");            // optional: tests/fixtures/<dir> into ROOT
//   CliResult r = root.run({"list"});              // quillon-cli --root ROOT list
//   EXPECT_EQ(r.status, 0); EXPECT_EQ(r.out, "...");
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
    r.out = readTextFile(outFile);
    r.err = readTextFile(errFile);
    std::error_code ec;
    std::filesystem::remove(outFile, ec);
    std::filesystem::remove(errFile, ec);
    return r;
}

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
        base_ = std::filesystem::temp_directory_path() /
                ("quillon_cli_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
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
