// Start of the program until its main window is shown, side by side with two minimal Qt Widgets
// programs: one that shows an empty window, and one that shows a window with one text label,
// which pays the font loading that any window with text pays. Each role is a program of its own,
// started afresh on the offscreen platform for every measurement: the references link Qt
// Widgets alone, the program's role links what cx4410 links and starts as its main() does (see
// startup/). Each prints the monotonic clock and its CPU time right after the first show and
// quits. The main window makes its dialogs on first use, so none is made here. On a shared
// machine the CPU time is the steadier figure.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "gui/startup/ShownReport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Shown {
    double seconds;      // from the start of the process to its shown window
    double cpu_seconds;  // CPU time the process had used by then
};

// Starts a program that prints the monotonic clock and its CPU time once its window is shown and
// then quits.
Shown time_to_shown(const std::string& program, const char* arg = nullptr) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("cannot create a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(arg), nullptr};
    const long long start = cx::bench::monotonic_ns();
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        throw std::runtime_error(program + " did not report its shown window");
    std::istringstream fields(text);
    long long shown_at = 0, cpu_ns = 0;
    if (!(fields >> shown_at >> cpu_ns))
        throw std::runtime_error(program + " did not report its clock and CPU time: " + text);
    return {static_cast<double>(shown_at - start) / 1e9, static_cast<double>(cpu_ns) / 1e9};
}

void BM_StartupSideBySide(benchmark::State& state) {
    // A fresh program folder, so the workspace folders and settings file stay out of the build.
    std::string folder = (fs::temp_directory_path() / "cx4410-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    struct Cleanup {
        fs::path p;
        ~Cleanup() { std::error_code ec; fs::remove_all(p, ec); }
    } cleanup{folder};
    double empty_total = 0, app_total = 0, empty_cpu = 0, app_cpu = 0, label_total = 0, label_cpu = 0;
    for (auto _ : state) {
        try {
            const Shown empty = time_to_shown(CX_STARTUP_REFERENCE);
            const Shown label = time_to_shown(CX_STARTUP_REFERENCE, "--label");
            const Shown t = time_to_shown(CX_STARTUP_PROGRAM, folder.c_str());
            empty_total += empty.seconds;
            empty_cpu += empty.cpu_seconds;
            label_total += label.seconds;
            label_cpu += label.cpu_seconds;
            app_total += t.seconds;
            app_cpu += t.cpu_seconds;
            state.SetIterationTime(t.seconds);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["empty_window_ms"] = 1000 * empty_total / n;
    state.counters["cx4410_ms"] = 1000 * app_total / n;
    state.counters["ratio"] = app_total / empty_total;
    state.counters["empty_window_cpu_ms"] = 1000 * empty_cpu / n;
    state.counters["cx4410_cpu_ms"] = 1000 * app_cpu / n;
    state.counters["cpu_ratio"] = app_cpu / empty_cpu;
    state.counters["label_window_ms"] = 1000 * label_total / n;
    state.counters["label_window_cpu_ms"] = 1000 * label_cpu / n;
    state.counters["ratio_to_label"] = app_total / label_total;
    state.counters["cpu_ratio_to_label"] = app_cpu / label_cpu;
}
BENCHMARK(BM_StartupSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
