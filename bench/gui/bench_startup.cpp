// Start-up as a user feels it: the real program (settings, language, active configuration,
// update timer, the main window; the other windows are made when first opened) from process start
// to its idle event loop, against a floor program that shows one window with a label and an empty
// table view. Both run offscreen, interleaved, at least 15 times each; the medians of the time to
// the idle event loop and of the child's peak memory (ru_maxrss) are compared side by side. Goals:
// time at most 1.3 times the floor, memory at most 1.2 times.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/project/settings.h"

namespace {

struct Run {
    double seconds = 0;
    double maxRssKiB = 0;
};

// Runs `program` with `args`: the wall time until it reports its idle event loop (a line on
// its standard output, written by a zero-timer posted after its window is shown) and the
// child's peak memory over the whole run. Tear-down is not start-up: it is not timed.
Run runOnce(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0)
            dup2(null, STDERR_FILENO);  // platform chatter would only add noise
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buffer[64];
    auto idle = std::chrono::steady_clock::time_point{};
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
        if (idle == decltype(idle){} && said.find("idle\n") != std::string::npos)
            idle = std::chrono::steady_clock::now();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || idle == decltype(idle){}) {
        std::fprintf(stderr, "%s failed (status %d, said \"%s\")\n", program.c_str(), status,
                     said.c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double>(idle - start).count(),
            static_cast<double>(usage.ru_maxrss)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A program folder as a user's: settings naming an active configuration that exists.
std::filesystem::path userFolder() {
    const auto root = std::filesystem::temp_directory_path() / "quillon_bench_startup";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "PROJECTS" / "Plant1" / "bin");
    quillon::project::AppState s;
    s.Dir_Exe = root;
    s.Name_Project = "Plant1";
    (void)quillon::project::Save_Setting(s, root / quillon::project::kSettingsFileName);
    return root;
}

void BM_StartUpAgainstFloor(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto root = userFolder();
    // The program keeps its folder beside the executable: run a copy there.
    const auto program = root / "quillon";
    std::filesystem::copy_file(QUILLON_PROGRAM, program,
                               std::filesystem::copy_options::overwrite_existing);
    constexpr int kRuns = 15;
    for (auto _ : state) {
        std::vector<double> pt, pm, ft, fm;
        for (int i = 0; i < kRuns; ++i) {
            const Run p = runOnce(program.string(), {"--exit-when-idle"});
            const Run f = runOnce(QUILLON_FLOOR, {});
            pt.push_back(p.seconds);
            pm.push_back(p.maxRssKiB);
            ft.push_back(f.seconds);
            fm.push_back(f.maxRssKiB);
        }
        state.SetIterationTime(median(pt));
        state.counters["program_ms"] = median(pt) * 1000;
        state.counters["floor_ms"] = median(ft) * 1000;
        state.counters["time_ratio"] = median(pt) / median(ft);
        state.counters["program_MiB"] = median(pm) / 1024;
        state.counters["floor_MiB"] = median(fm) / 1024;
        state.counters["memory_ratio"] = median(pm) / median(fm);
        std::printf(
            "Start-up: %.1f ms against %.1f ms, ratio %.2f (goal <= 1.3); "
            "%.1f MiB against %.1f MiB, ratio %.2f (goal <= 1.2)\n",
            median(pt) * 1000, median(ft) * 1000, median(pt) / median(ft), median(pm) / 1024,
            median(fm) / 1024, median(pm) / median(fm));
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_StartUpAgainstFloor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
