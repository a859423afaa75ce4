// Reading an EDS file as `quillon-cli eds` and `eds-config` do, on generated files of 0.5 to
// 32 MB whose configuration assembly decodes without error.
//
// BM_EdsDecode measures (thread CPU time, the fastest of the iterations), side by side in each
// iteration, the floor (one read of the file into one buffer and one pass finding each line's
// start and end, as views) and the two commands' reading and decoding: *_time_ratio is a
// command over the floor (goal: at most 3). BM_EdsRatioSpread gives the largest of those ratios
// over the smallest across the sizes (*_time_ratio_spread, goal: at most 1.15).
// BM_EdsPeakMemory runs the real commands (text output) and reports their peak memory
// (ru_maxrss) above the same command on a 1 kB EDS as a multiple of the file size
// (*_memory_ratio, goal: at most 1.5). A command that reports an error fails the benchmark.
// BM_EdsLint compares the diagnosing pass of `eds-lint` with `eds-config` (see there).
// The files are written to a temporary folder and removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"
#include "core/eip/eds_diagnostics.h"
#include "core/eip/eds_file.h"
#include "core/text/text_table.h"

namespace {

using namespace quillon::eip;
namespace fs = std::filesystem;

// An EDS of about `bytes` bytes: one-byte parameters with enum texts (a bracket in every name),
// in multi-line entries with comments as makers write them, and a configuration assembly of
// every eighth parameter (one byte each), so that it stays far below the data segment cap.
std::string makeEds(std::size_t bytes) {
    std::string s;
    s += "[File]\n  DescText = \"Generated\";\n  CreateDate = 01-01-2026;\n\n"
         "[Device]\n  VendCode = 1;\n  ProdType = 12;\n  ProdCode = 34;\n  MajRev = 1;\n"
         "  MinRev = 1;\n  ProdName = \"Generated adapter\";\n\n[Params]\n";
    const std::size_t tail = 600;  // the assembly and connection sections, roughly
    int params = 0;
    std::string members;
    while (s.size() + members.size() + tail < bytes || params < 4) {
        const std::string n = std::to_string(++params);
        s += "  Param" + n + " =\n";
        s += "      0,                      $ reserved, shall equal 0\n";
        s += "      ,,                      $ link path size, link path\n";
        s += "      0x0000,                 $ descriptor\n";
        s += "      0xC1,                   $ data type: BOOL\n";
        s += "      1,                      $ data size in bytes\n";
        s += "      \"Output " + n + " [channel " + std::to_string(params % 16) + "]\",\n";
        s += "      \"\",                     $ units\n";
        s += "      \"Switches output " + n + " of the module; a help text as makers write it\",\n";
        s += "      0,1,0,                  $ min, max, default\n";
        s += "      ,,,,                    $ scaling\n      ,,,,                    $ links\n";
        s += "      0;                      $ decimal places\n";
        s += "  Enum" + n + " =\n      0,\"Output " + n + " switched off (safe state)\",\n";
        s += "      1,\"Output " + n + " switched on\";\n";
        if (params % 8 == 0)
            members += ",\n      1,Param" + n;
    }
    s += "\n[Assembly]\n  Assem1 =\n      \"Configuration\",\n      \"\",\n      ,\n"
         "      0x0000,\n      ,";
    s += members;
    s += ";\n  Assem100 = \"Input\",,,0x0000,,,16,,16,;\n\n[Connection Manager]\n"
         "  Connection1 =\n      0x04010002,             $ trigger and transport\n"
         "      0x44640405,             $ connection parameters\n      ,,Assem100,\n"
         "      ,,Assem100,\n      ,,\n      ,Assem1,\n      \"Exclusive Owner\",\n"
         "      \"\",\n      \"20 04 24 96 2C 97 2C 98\";\n"
         "  Connection2 = 0x02010002,0x44640305,,,,,,Assem100,,,,,\"Input Only\",\"\","
         "\"20 04 24 96 2C 98 2C 64\";\n";
    return s;
}

const std::vector<double> kMegabytes = {0.5, 2, 8, 32};

// The generated files, written once per run.
const fs::path& benchDir() {
    static const fs::path dir = [] {
        const fs::path d =
            fs::temp_directory_path() / ("quillon_bench_eds_" + std::to_string(::getpid()));
        fs::create_directories(d / "root");
        return d;
    }();
    return dir;
}

std::string fileOf(double megabytes) {
    static std::map<double, std::string> files;
    auto& path = files[megabytes];
    if (path.empty()) {
        const auto bytes = static_cast<std::size_t>(megabytes * 1024 * 1024);
        path = (benchDir() / ("generated_" + std::to_string(bytes) + ".eds")).string();
        std::ofstream(path, std::ios::binary) << makeEds(bytes);
    }
    return path;
}

const std::string& smallFile() {
    static const std::string path = [] {
        const std::string p = (benchDir() / "small.eds").string();
        std::ofstream(p, std::ios::binary) << makeEds(1024);
        return p;
    }();
    return path;
}

// One read of the file into one buffer (the commands' own reading), then each line's start and
// end.
std::size_t floorPass(const std::string& path) {
    const auto bytes = readFileBytes(path);
    std::size_t lines = 0;
    std::size_t chars = 0;
    EdsLineCursor cursor(*bytes);
    std::string_view line;
    while (cursor.next(line)) {
        ++lines;
        chars += line.size();
    }
    benchmark::DoNotOptimize(chars);
    return lines;
}

bool edsCommand(const std::string& path) {
    const auto doc = readEdsDocumentFile(path);
    return doc && !doc->connections.List_Conn.empty();
}

bool edsConfigCommand(const std::string& path) {
    const auto doc = readEdsDocumentFile(path);
    if (!doc || doc->connections.List_Conn.empty())
        return false;
    const TConnData& c = doc->connections.List_Conn.front();
    TTargetConfig tc;
    tc.FileName = path;
    tc.Size = c.TargetConfSize;
    tc.Format = c.TargetConfFormat;
    if (DecodeTargetConf(tc, doc->text, '.') || checkConfigFits(tc, c.ConnIndex) ||
        tc.ListParamObject.empty())
        return false;
    const std::string data = tc.GetConfigStrData();
    benchmark::DoNotOptimize(data.data());
    return true;
}

// CPU time of this thread (user and system): what the work costs, without the time other
// programs on the machine take from it.
double threadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Ratios to the floor of each size, for the spread across sizes.
std::map<double, std::pair<double, double>>& ratios() {
    static std::map<double, std::pair<double, double>> r;
    return r;
}

void BM_EdsDecode(benchmark::State& state) {
    const double mb = kMegabytes[static_cast<std::size_t>(state.range(0))];
    const std::string path = fileOf(mb);
    // The fastest of the iterations of each: the least disturbed by other work on the machine.
    double floorBest = 1e9, edsBest = 1e9, configBest = 1e9;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        floorPass(path);
        const double t1 = threadSeconds();
        const bool edsOk = edsCommand(path);
        const double t2 = threadSeconds();
        const bool configOk = edsConfigCommand(path);
        const double t3 = threadSeconds();
        if (!edsOk || !configOk) {
            state.SkipWithError("the generated file did not decode");
            return;
        }
        floorBest = std::min(floorBest, t1 - t0);
        edsBest = std::min(edsBest, t2 - t1);
        configBest = std::min(configBest, t3 - t2);
        state.SetIterationTime(t3 - t2);
    }
    const auto bytes = static_cast<double>(fs::file_size(path));
    state.counters["MB"] = bytes / (1024 * 1024);
    state.counters["floor_ms"] = floorBest * 1e3;
    state.counters["eds_ms"] = edsBest * 1e3;
    state.counters["eds_config_ms"] = configBest * 1e3;
    state.counters["eds_time_ratio"] = edsBest / floorBest;
    state.counters["eds_config_time_ratio"] = configBest / floorBest;
    ratios()[mb] = {edsBest / floorBest, configBest / floorBest};
}
BENCHMARK(BM_EdsDecode)
    ->DenseRange(0, static_cast<int>(kMegabytes.size()) - 1)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

void BM_EdsRatioSpread(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (ratios().size() != kMegabytes.size()) {
        state.SkipWithError("needs BM_EdsDecode of every size in the same run");
        return;
    }
    auto spread = [](auto pick) {
        double lo = 1e9, hi = 0;
        for (const auto& [mb, r] : ratios()) {
            lo = std::min(lo, pick(r));
            hi = std::max(hi, pick(r));
        }
        return hi / lo;
    };
    // The largest ratio over the smallest, across 0.5 to 32 MB.
    state.counters["eds_time_ratio_spread"] = spread([](const auto& r) { return r.first; });
    state.counters["eds_config_time_ratio_spread"] = spread([](const auto& r) { return r.second; });
}
BENCHMARK(BM_EdsRatioSpread)->Iterations(1);

// `quillon-cli eds-lint` against `eds-config --connection 1` on the 8 MB file, side by side in
// each iteration (thread CPU time, the fastest of each): eds_lint_time_ratio is the diagnosing
// pass over the configuration decoding (goal: at most 1.5). The generated file has no error.
void BM_EdsLint(benchmark::State& state) {
    const std::string path = fileOf(8);
    double configBest = 1e9, lintBest = 1e9;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        const bool configOk = edsConfigCommand(path);
        const double t1 = threadSeconds();
        const EdsDiagnosis d = diagnoseEdsFile(path, quillon::text::englishTexts());
        const double t2 = threadSeconds();
        if (!configOk || d.hasError()) {
            state.SkipWithError("the generated file did not decode");
            return;
        }
        benchmark::DoNotOptimize(d.diagnostics.data());
        configBest = std::min(configBest, t1 - t0);
        lintBest = std::min(lintBest, t2 - t1);
        state.SetIterationTime(t2 - t1);
    }
    state.counters["eds_config_ms"] = configBest * 1e3;
    state.counters["eds_lint_ms"] = lintBest * 1e3;
    state.counters["eds_lint_time_ratio"] = lintBest / configBest;
    std::printf("eds-lint: %.1f ms against eds-config %.1f ms on %s, ratio %.2f (goal <= 1.5)\n",
                lintBest * 1e3, configBest * 1e3, fs::path(path).filename().c_str(),
                lintBest / configBest);
}
BENCHMARK(BM_EdsLint)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

struct ChildRun {
    bool ok = false;
    double maxRssBytes = 0;
    double seconds = 0;  // from start to exit, as a user waits for it
};

// A process started by fork carries its parent's peak memory into its own ru_maxrss, so a
// command is started from a small fresh process instead: this program executed again with
// QUILLON_BENCH_SPAWN set. Before main, it runs the command of its arguments (standard output
// to /dev/null), waits for it and writes the command's exit status and ru_maxrss (kB) to its
// standard output.
constexpr const char* kSpawnVariable = "QUILLON_BENCH_SPAWN";

[[maybe_unused]] const bool spawner = [] {
    if (!std::getenv(kSpawnVariable))
        return false;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    for (std::string a; std::getline(in, a, '\0');)
        args.push_back(a);
    std::vector<char*> argv;
    for (std::size_t i = 1; i < args.size(); ++i)
        argv.push_back(args[i].data());
    argv.push_back(nullptr);
    timespec start{}, end{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        ::_exit(1);
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    std::printf("%d %ld %.9f\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128,
                static_cast<long>(usage.ru_maxrss),
                static_cast<double>(end.tv_sec - start.tv_sec) +
                    static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9);
    std::fflush(stdout);
    ::_exit(0);
}();

// Runs the program `args` through the spawner and returns its peak memory and time.
ChildRun runProgram(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"/proc/self/exe"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    ChildRun run;
    if (::pipe(pipeFds) != 0)
        return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::setenv(kSpawnVariable, "1", 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    int exitStatus = -1;
    long maxRssKb = 0;
    double seconds = 0;
    if (std::sscanf(answer.c_str(), "%d %ld %lf", &exitStatus, &maxRssKb, &seconds) == 3) {
        run.ok = exitStatus == 0;
        run.maxRssBytes = static_cast<double>(maxRssKb) * 1024;
        run.seconds = seconds;
    }
    return run;
}

// quillon-cli with `args`.
ChildRun runCli(const std::vector<std::string>& args) {
    std::vector<std::string> all = {QUILLON_CLI, "--root", (benchDir() / "root").string()};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(all);
}

void BM_EdsPeakMemory(benchmark::State& state) {
    const double mb = kMegabytes[static_cast<std::size_t>(state.range(0))];
    const std::string path = fileOf(mb);
    const std::vector<std::string> eds = {"eds", path};
    const std::vector<std::string> config = {"eds-config", path, "--connection", "1"};
    const std::vector<std::string> edsSmall = {"eds", smallFile()};
    const std::vector<std::string> configSmall = {"eds-config", smallFile(), "--connection", "1"};
    ChildRun e, c, eBase, cBase;
    for (auto _ : state) {
        e = runCli(eds);
        c = runCli(config);
        eBase = runCli(edsSmall);
        cBase = runCli(configSmall);
    }
    if (!e.ok || !c.ok || !eBase.ok || !cBase.ok) {
        state.SkipWithError("quillon-cli reported an error");
        return;
    }
    const auto bytes = static_cast<double>(fs::file_size(path));
    state.counters["MB"] = bytes / (1024 * 1024);
    state.counters["eds_base_MB"] = eBase.maxRssBytes / (1024 * 1024);
    state.counters["eds_config_base_MB"] = cBase.maxRssBytes / (1024 * 1024);
    state.counters["eds_memory_ratio"] = (e.maxRssBytes - eBase.maxRssBytes) / bytes;
    state.counters["eds_config_memory_ratio"] = (c.maxRssBytes - cBase.maxRssBytes) / bytes;
}
BENCHMARK(BM_EdsPeakMemory)
    ->DenseRange(0, static_cast<int>(kMegabytes.size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// `eds --json` and `eds-config --json` on the 8 MB file: their peak memory above the program's
// own baseline (`quillon-cli --version`) as a multiple of the file size (*_json_memory_ratio,
// goal for eds-config: at most 1.5). The documents are written as they are produced, so the
// reader's working set is what remains.
void BM_EdsJsonPeakMemory(benchmark::State& state) {
    const std::string path = fileOf(8);
    ChildRun version, eds, config;
    for (auto _ : state) {
        version = runCli({"--version"});
        eds = runCli({"eds", path, "--json"});
        config = runCli({"eds-config", path, "--connection", "1", "--json"});
    }
    if (!version.ok || !eds.ok || !config.ok) {
        state.SkipWithError("quillon-cli reported an error");
        return;
    }
    const auto bytes = static_cast<double>(fs::file_size(path));
    const double edsRatio = (eds.maxRssBytes - version.maxRssBytes) / bytes;
    const double configRatio = (config.maxRssBytes - version.maxRssBytes) / bytes;
    state.counters["MB"] = bytes / (1024 * 1024);
    state.counters["version_MB"] = version.maxRssBytes / (1024 * 1024);
    state.counters["eds_json_memory_ratio"] = edsRatio;
    state.counters["eds_config_json_memory_ratio"] = configRatio;
    std::printf(
        "eds-config --json: %.1f MiB above --version (%.1f MiB) on %.1f MiB, %.2f times "
        "the file (goal <= 1.5); eds --json: %.2f times\n",
        (config.maxRssBytes - version.maxRssBytes) / (1024 * 1024),
        version.maxRssBytes / (1024 * 1024), bytes / (1024 * 1024), configRatio, edsRatio);
}
BENCHMARK(BM_EdsJsonPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// `eds-config --json` against other EDS readers, each run as a program on the same file and
// timed from start to exit (the fastest of 5 runs): *_speedup is the other reader's time over
// ours (goals: at least 10 for the JavaScript reader on the 8 MB file, at least 50 for the
// Python reader on the 2 MB file). The readers are not part of the build: each is given as a
// shell command in an environment variable, to which the file's path is appended; without it the
// comparison is reported as not measured.
void BM_EdsAgainstOtherReaders(benchmark::State& state) {
    struct Reader {
        const char* variable;
        const char* name;
        double megabytes;
        double goal;
    };
    const Reader readers[] = {{"QUILLON_BENCH_JS_EDS_READER", "JavaScript", 8, 10},
                              {"QUILLON_BENCH_PY_EDS_READER", "Python", 2, 50}};
    for (auto _ : state) {
        for (const Reader& r : readers) {
            const char* command = std::getenv(r.variable);
            if (!command || !*command) {
                std::printf(
                    "eds-config --json against the %s EDS reader: not measured (%s is not "
                    "set)\n",
                    r.name, r.variable);
                continue;
            }
            const std::string path = fileOf(r.megabytes);
            double ours = 1e9, theirs = 1e9;
            for (int i = 0; i < 5; ++i) {
                const ChildRun o = runCli({"eds-config", path, "--connection", "1", "--json"});
                const ChildRun t =
                    runProgram({"/bin/sh", "-c", std::string(command) + " \"$0\"", path});
                if (!o.ok || !t.ok) {
                    state.SkipWithError("a reader reported an error");
                    return;
                }
                ours = std::min(ours, o.seconds);
                theirs = std::min(theirs, t.seconds);
            }
            state.counters[std::string(r.name) + "_speedup"] = theirs / ours;
            std::printf(
                "eds-config --json against the %s EDS reader on %.0f MB: %.1f ms against "
                "%.1f ms, %.1f times faster (goal >= %.0f)\n",
                r.name, r.megabytes, ours * 1e3, theirs * 1e3, theirs / ours, r.goal);
        }
    }
}
BENCHMARK(BM_EdsAgainstOtherReaders)->Iterations(1)->Unit(benchmark::kMillisecond);

// The generated files go with the run.
struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        fs::remove_all(
            fs::temp_directory_path() / ("quillon_bench_eds_" + std::to_string(::getpid())), ec);
    }
} cleanup;

}  // namespace
