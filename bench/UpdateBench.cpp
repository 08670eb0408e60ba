// ICMP traffic here goes to 127.0.0.1 only.
#include "core/shell/Error.h"
#include "core/shell/ShellState.h"
#include "core/update/IcmpPinger.h"
#include "core/update/PingRun.h"
#include "core/update/UpdateJob.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Writing the job description before each updater run (both operations).
void BM_Compile_XML_Parameter(benchmark::State& st) {
    std::string tmpl = (fs::temp_directory_path() / "cx4410-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        st.SkipWithError("no temporary folder");
        return;
    }
    cx::ShellState state{fs::path(tmpl)};
    state.Active_Conf_Folder = state.Projects_Folder / "Plant";
    const cx::UpdateJob job{"127.0.0.1", true, true, true, true};
    for (auto _ : st) benchmark::DoNotOptimize(cx::Compile_XML_Parameter(job, state));
    fs::remove_all(tmpl);
}
BENCHMARK(BM_Compile_XML_Parameter)->Unit(benchmark::kMicrosecond);

// One echo round trip on loopback: what a request of an answering gateway costs at least.
void BM_Loopback_Echo(benchmark::State& st) {
    cx::IcmpPinger pinger;
    for (auto _ : st) {
        try {
            if (!cx::echo(pinger, "127.0.0.1", cx::Ping_Timeout)) {
                st.SkipWithError("loopback did not answer");
                return;
            }
        } catch (const cx::Error& e) {
            st.SkipWithError(e.what());
            return;
        }
    }
}
BENCHMARK(BM_Loopback_Echo)->Unit(benchmark::kMicrosecond);

// A whole ping run against loopback with real time: two requests, each waiting in 10 ms slices.
void BM_Ping_Run_Loopback(benchmark::State& st) {
    cx::IcmpPinger pinger;
    cx::SteadyPingClock clock;
    for (auto _ : st) {
        cx::PingRunResult r = cx::ping_run(pinger, clock, "127.0.0.1");
        if (!r.found()) {
            st.SkipWithError(r.error.empty() ? "loopback not found" : r.error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_Ping_Run_Loopback)->Unit(benchmark::kMillisecond);

}  // namespace
