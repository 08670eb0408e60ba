// Start of cx4410 until its main window is shown (with every dialog created), side by side with
// a minimal Qt Widgets program that shows one empty window. Both run as separate processes on
// the offscreen platform and quit right after the first show.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string self_path;

// Runs a program to its end; returns the wall time in seconds.
double run_seconds(const std::string& program, const char* arg) {
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(arg), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (const int rc = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ); rc != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(program + " failed");
    return std::chrono::duration<double>(end - start).count();
}

void BM_StartupSideBySide(benchmark::State& state) {
    // A copy in a fresh folder, so its workspace folders and settings file stay out of the build.
    std::string folder = (fs::temp_directory_path() / "cx4410-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const fs::path app = fs::path(folder) / "cx4410";
    fs::copy_file(CX_APP_PATH, app);
    struct Cleanup {
        fs::path p;
        ~Cleanup() { std::error_code ec; fs::remove_all(p, ec); }
    } cleanup{folder};
    double empty_total = 0, app_total = 0;
    for (auto _ : state) {
        try {
            empty_total += run_seconds(self_path, "--empty-window");
            const double t = run_seconds(app.string(), nullptr);
            app_total += t;
            state.SetIterationTime(t);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["empty_window_ms"] = 1000 * empty_total / n;
    state.counters["cx4410_ms"] = 1000 * app_total / n;
    state.counters["ratio"] = app_total / empty_total;
}
BENCHMARK(BM_StartupSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int empty_window(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.show();
    QTimer::singleShot(0, &w, &QWidget::close);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0) return empty_window(argc, argv);
    self_path = fs::canonical("/proc/self/exe").string();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("CX4410_EXIT_AFTER_SHOW", "1", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
