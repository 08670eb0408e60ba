// Exchange-memory map of a configuration with every table at capacity: the analysis alone, the
// reading of the documents with it, and the CLI's text and JSON forms.
#include "core/analysis/MapText.h"
#include "core/analysis/MemoryMap.h"
#include "core/analysis/MemoryUseReader.h"
#include "core/language/LangTable.h"

#include "../tests/core/builders/ConfigWriter.h"
#include "../tests/support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

// The editors' capacities: 512 KNX rows, 500 + 500 SDO server, 256 + 256 SDO client, 30 + 30 PDO.
struct FullConfiguration {
    cx::test::TempDir dir;
    FullConfiguration() { cx::test::write_full_configuration(dir.path(), 500, 30, 512); }
};

void BM_AnalyseFullConfiguration(benchmark::State& state) {
    FullConfiguration full;
    const cx::MemoryUse use = cx::read_memory_use(full.dir.path());
    for (auto _ : state) {
        cx::MemoryMap map(use);
        benchmark::DoNotOptimize(map.findings().data());
    }
    state.counters["rows"] = static_cast<double>(use.rows.size());
    state.counters["findings"] = static_cast<double>(cx::MemoryMap(use).findings().size());
}
BENCHMARK(BM_AnalyseFullConfiguration)->Unit(benchmark::kMillisecond);

void BM_ReadAndAnalyseFullConfiguration(benchmark::State& state) {
    FullConfiguration full;
    for (auto _ : state) {
        cx::MemoryMap map(cx::read_memory_use(full.dir.path()));
        benchmark::DoNotOptimize(map.findings().data());
    }
}
BENCHMARK(BM_ReadAndAnalyseFullConfiguration)->Unit(benchmark::kMillisecond);

void BM_MapTextAndJson(benchmark::State& state) {
    FullConfiguration full;
    const cx::MemoryMap map(cx::read_memory_use(full.dir.path()));
    cx::LangTable lang;
    lang.Load_Default_Table();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cx::map_text(map, lang));
        benchmark::DoNotOptimize(cx::map_json(map));
    }
}
BENCHMARK(BM_MapTextAndJson)->Unit(benchmark::kMillisecond);

}  // namespace
