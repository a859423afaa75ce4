// Opening the largest table window with a full file (load, fill, show until painted) against
// its floor: the same cell texts already in memory, copied into the table, one model reset,
// the same window shown until painted. The measured case differs only in reading the file.
// Goal: at most 2 times the floor. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <chrono>
#include <functional>
#include <memory>

#include "core/project/projects.h"
#include "core/tables/can_frames.h"
#include "gui/tables/UReceiveCAN.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/rule_grid_model.h"

namespace {

using namespace quillon;

RuleTable fullCanTable() {
    RuleTable t(tables::canReceiveSchema());
    for (int r = 1; r <= t.rowCount(); ++r) {
        t.setCell(r, tables::rec::CobID, std::to_string(r));
        t.setCell(r, tables::rec::Type, tables::kCanType11);
        t.setCell(r, tables::rec::Dim, "8");
        t.setCell(r, tables::rec::TimeOut, "1000");
        for (int k = 0; k < 8; ++k)
            t.setCell(r, tables::rec::Byte1 + k, std::to_string((r * 8 + k) % tables::kCanMaxByte));
        t.setCell(r, tables::rec::Mnemonic, "Frame " + std::to_string(r));
    }
    return t;
}

struct Fixture {
    Fixture() {
        root = std::filesystem::temp_directory_path() / "quillon_bench_table_window";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "PROJECTS" / "Full");
        std::filesystem::create_directories(root / "PROJECTS" / "Empty");
        ctx.state.Dir_Projects = root / "PROJECTS";
        const RuleTable t = fullCanTable();
        (void)saveRuleFile(root / "PROJECTS" / "Full" / "CAN_Rec_Frames.xml",
                           tables::canReceiveFile(), {&t});
    }
    ~Fixture() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
    gui::AppContext ctx;
};

double secondsOf(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both cases alternate in one loop, so the machine's noise hits them alike.
void BM_OpenFullCanWindowAgainstFloor(benchmark::State& state) {
    Fixture f;
    gui::AppContext fileCtx = f.ctx;
    openProject(fileCtx.state, "Full");
    gui::TFReceiveCAN fromFile(fileCtx, nullptr);
    gui::AppContext memoryCtx = f.ctx;
    openProject(memoryCtx.state, "Empty");  // no file: showing only resets the table
    gui::TFReceiveCAN fromMemory(memoryCtx, nullptr);
    const RuleTable cells = fullCanTable();

    double fileSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const double file = secondsOf([&] {
            fromFile.show();  // loads the file and fills the grid
            benchmark::DoNotOptimize(fromFile.grab());
        });
        fromFile.hide();
        const double floor = secondsOf([&] {
            fromMemory.show();
            RuleTable& t = fromMemory.table();
            for (int r = 1; r <= t.rowCount(); ++r)
                for (int c = 1; c < t.columnCount(); ++c)
                    t.setCell(r, c, cells.cell(r, c));
            fromMemory.model()->refresh();
            benchmark::DoNotOptimize(fromMemory.grab());
        });
        fromMemory.hide();
        state.SetIterationTime(file);
        fileSeconds += file;
        floorSeconds += floor;
    }
    state.counters["floor_ms"] = floorSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["time_ratio"] = fileSeconds / floorSeconds;
}
BENCHMARK(BM_OpenFullCanWindowAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
