// Opening the largest table window, the BACnet object tables (2 x 2000 rows), with a full file
// (load, fill, show until painted) against its floor: the same cell texts already in memory,
// copied into the two tables, one model reset each, the same window shown until painted. The
// measured case differs only in reading the file. Goal: at most 2 times the floor. Runs
// offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/project/projects.h"
#include "core/tables/bacnet_tables.h"
#include "gui/tables/UBACnetSlaveSetAccess.h"
#include "gui/widgets/app_context.h"
#include "gui/widgets/rule_grid_model.h"

namespace {

using namespace quillon;

common::RuleTable fullBacnetTable(bool write) {
    using namespace tables::bacnet_col;
    common::RuleTable t(write ? tables::bacnetWriteSchema() : tables::bacnetReadSchema());
    for (int r = 1; r <= t.rowCount(); ++r) {
        t.setCell(r, DataType, write ? "Analog Out" : "Analog Input");
        t.setCell(r, EngUnit, std::to_string(r % 237));
        t.setCell(r, Position, std::to_string(r % 1500));
        t.setCell(r, Bit, "0");
        t.setCell(r, Length, "4");
        t.setCell(r, Swap, "N");
        t.setCell(r, Mnemonic, "Object_" + std::to_string(r));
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
        const common::RuleTable read = fullBacnetTable(false);
        const common::RuleTable write = fullBacnetTable(true);
        (void)common::saveRuleFile(root / "PROJECTS" / "Full" / "BACnet_Slave_SetAccess.xml",
                                   tables::bacnetFile(), {&read, &write});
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
void BM_OpenFullBacnetWindowAgainstFloor(benchmark::State& state) {
    Fixture f;
    gui::AppContext fileCtx = f.ctx;
    project::openProject(fileCtx.state, "Full");
    gui::TFBACnetSlaveSetAccess fromFile(fileCtx, nullptr);
    gui::AppContext memoryCtx = f.ctx;
    project::openProject(memoryCtx.state, "Empty");  // no file: showing only resets the table
    gui::TFBACnetSlaveSetAccess fromMemory(memoryCtx, nullptr);
    const common::RuleTable cells[2] = {fullBacnetTable(false), fullBacnetTable(true)};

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
            for (int i = 0; i < 2; ++i) {
                common::RuleTable& t = fromMemory.table(i);
                for (int r = 1; r <= t.rowCount(); ++r)
                    for (int c = 1; c < t.columnCount(); ++c)
                        t.setCell(r, c, cells[i].cell(r, c));
                fromMemory.model(i)->reshape();
            }
            benchmark::DoNotOptimize(fromMemory.grab());
        });
        fromMemory.hide();
        state.SetIterationTime(file);
        fileSeconds += file;
        floorSeconds += floor;
    }
    state.counters["floor_ms"] = floorSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["time_ratio"] = fileSeconds / floorSeconds;
    std::printf("BACnet window: file %.1f ms, floor %.1f ms, ratio %.2f (goal <= 2)\n",
                fileSeconds * 1000 / static_cast<double>(state.iterations()),
                floorSeconds * 1000 / static_cast<double>(state.iterations()),
                fileSeconds / floorSeconds);
}
BENCHMARK(BM_OpenFullBacnetWindowAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
