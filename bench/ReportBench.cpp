// The configuration report of a configuration with every table at capacity, as HTML: reading the
// documents, compiling the image in memory, the check, the map and every table.
#include "core/language/LangTable.h"
#include "core/report/ConfigurationReport.h"

#include "../tests/core/builders/ConfigWriter.h"
#include "../tests/support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ReportFullConfigurationAsHtml(benchmark::State& state) {
    cx::test::TempDir dir;
    // The editors' capacities: 512 KNX rows, 500 + 500 SDO server, 256 + 256 SDO client, 30 + 30 PDO.
    cx::test::write_full_configuration(dir.path(), 500, 30, 512);
    cx::LangTable lang;
    lang.Load_Default_Table();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string html = cx::report_html(cx::make_report(dir.path(), "Full", lang, {2026, 1, 2, 3, 4}));
        size = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ReportFullConfigurationAsHtml)->Unit(benchmark::kMillisecond);

}  // namespace
