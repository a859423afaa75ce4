// Decoding a configuration assembly from a large EDS: the cost must grow with the file size,
// not with file size times members. Two sizes; compare their time per megabyte (time_per_MB).
#include <benchmark/benchmark.h>

#include <string>

#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"
#include "core/eip/eds_file.h"

namespace {

using namespace quillon::eip;

// An EDS with `params` multi-line parameter entries (every fourth with an enum of 16 entries)
// and a configuration assembly of `members` members spread over the whole section.
std::string makeEds(int params, int members) {
    std::string s;
    s += "[File]\n  DescText = \"Generated\";\n\n[Device]\n  VendCode = 1;\n  ProdType = 12;\n"
         "  ProdCode = 34;\n  MajRev = 1;\n  MinRev = 1;\n\n[Params]\n";
    for (int i = 1; i <= params; ++i) {
        const std::string n = std::to_string(i);
        s += "  Param" + n + " =\n";
        s += "      0,                      $ reserved\n";
        s += "      ,,                      $ link path\n";
        s += "      0x0000,                 $ descriptor\n";
        s += i % 3 ? "      0xC7,                   $ data type\n"
                   : "      0xCA,                   $ data type\n";
        s += i % 3 ? "      2,\n" : "      4,\n";
        s += "      \"Parameter " + n + " with a long descriptive name; units follow\",\n";
        s += "      \"rpm\",\n";
        s += "      \"A help text that runs over several words to make the entry long, as "
             "makers write them\",\n";
        s += i % 3 ? "      0,1000,300,\n" : "      0.5,10.5,1.0,\n";
        s += "      ,,,,\n      ,,,,\n      0;\n";
        if (i % 4 == 0) {
            s += "  Enum" + n + " =\n";
            for (int e = 0; e < 16; ++e)
                s += "      " + std::to_string(e) + ",\"Choice " + std::to_string(e) + "\"" +
                     (e == 15 ? ";\n" : ",\n");
        }
    }
    s += "\n[Assembly]\n  Assem1 =\n      \"Config\",\n      \"\",\n      ,\n      0x0000,\n"
         "      ,,\n";
    const int step = params / members;
    for (int m = 0; m < members; ++m) {
        const int p = 1 + ((m * step + 7 * m) % params);
        s += "      16,Param" + std::to_string(p) + (m + 1 == members ? ";\n" : ",\n");
    }
    s += "\n[Connection Manager]\n  Connection1 =\n      0x04010002,0x44640405,,,,,,,,,\n"
         "      ,Assem1,\"Exclusive Owner\",\"\",\"20 04 24 96 2C 97 2C 98\";\n";
    return s;
}

void BM_DecodeConfiguration(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const std::string eds = makeEds(4000 * scale, 500 * scale);
    for (auto _ : state) {
        const auto lines = edsLinesFromBytes(eds);
        const EdsConnections conns = readEdsConnections(lines);
        TTargetConfig tc;
        tc.Format = conns.List_Conn.at(0).TargetConfFormat;
        const auto status = DecodeTargetConf(tc, lines, '.');
        if (status || tc.ListParamObject.size() != static_cast<std::size_t>(500 * scale))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(tc.GetConfigStrData());
    }
    const double megabytes = static_cast<double>(eds.size()) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(eds.size()));
    state.counters["MB"] = megabytes;
    // Shown as a time: CPU time per megabyte of EDS text.
    state.counters["time_per_MB"] = benchmark::Counter(
        megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeConfiguration)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
