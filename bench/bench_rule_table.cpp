// A full CAN receive table (512 frames, every byte mapped): what a window does on each showing
// (load) and on OK (check and save).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/tables/can_frames.h"
#include "core/text/text_table.h"

namespace {

using namespace quillon;

// Fills every row of the CAN receive schema (COB-ID equal to the row number, eight data bytes, a
// mnemonic), saves it to one fixed temporary file and returns its path; each benchmark calls it,
// so the file is written again before each one.
std::filesystem::path fullTableFile() {
    const auto path = std::filesystem::temp_directory_path() / "quillon_bench_can_rec.xml";
    common::RuleTable t(tables::canReceiveSchema());
    // Rows count from 1 up to rowCount(), as the schema sets it.
    for (int r = 1; r <= t.rowCount(); ++r) {
        t.setCell(r, tables::rec::CobID, std::to_string(r));
        t.setCell(r, tables::rec::Type, tables::kCanType11);
        t.setCell(r, tables::rec::Dim, "8");
        t.setCell(r, tables::rec::TimeOut, "1000");
        // (r * 8 + k) modulo kCanMaxByte keeps each byte below that cap while varying it across
        // rows and bytes.
        for (int k = 0; k < 8; ++k)
            t.setCell(r, tables::rec::Byte1 + k, std::to_string((r * 8 + k) % tables::kCanMaxByte));
        t.setCell(r, tables::rec::Mnemonic, "Frame " + std::to_string(r));
    }
    (void)common::saveRuleFile(path, tables::canReceiveFile(), {&t});
    return path;
}

void BM_LoadFullCanTable(benchmark::State& state) {
    const auto path = fullTableFile();
    // The same table receives every iteration's load.
    common::RuleTable t(tables::canReceiveSchema());
    for (auto _ : state) {
        auto r = common::loadRuleFile(path, tables::canReceiveFile(), {&t});
        benchmark::DoNotOptimize(r);
    }
    // Items are table rows, so the reported rate reads as rows per second.
    state.SetItemsProcessed(state.iterations() * t.rowCount());
}
BENCHMARK(BM_LoadFullCanTable)->Unit(benchmark::kMillisecond);

void BM_CheckAndSaveFullCanTable(benchmark::State& state) {
    const auto path = fullTableFile();
    const text::TextTable texts;
    common::RuleTable t(tables::canReceiveSchema());
    (void)common::loadRuleFile(path, tables::canReceiveFile(), {&t});
    // The table is loaded once before the loop, so every iteration checks and then overwrites the
    // same file with the full table.
    for (auto _ : state) {
        auto msg = tables::checkCanReceive(t, texts);
        benchmark::DoNotOptimize(msg);
        auto st = common::saveRuleFile(path, tables::canReceiveFile(), {&t});
        benchmark::DoNotOptimize(st);
    }
    state.SetItemsProcessed(state.iterations() * t.rowCount());
}
BENCHMARK(BM_CheckAndSaveFullCanTable)->Unit(benchmark::kMillisecond);

}  // namespace
