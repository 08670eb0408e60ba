// Start of the program until its main window is shown (its dialogs are made on first use, so
// none is made here), side by side
// with two minimal Qt Widgets programs: one that shows an empty window, and one that shows a
// window with one text label, which pays the font loading that any window with text pays. This
// benchmark is its own harness: it starts itself as a separate process in each role, on the
// offscreen platform; in the program's role it builds the main window exactly as main() of
// cx4410 does (same libraries, a fresh program folder), so the shipped program carries no hook
// for it. Each prints the monotonic clock and its CPU time right after the first show and quits.
// On a shared machine the CPU time is the steadier figure.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "core/shell/Workspace.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string self_path;

long long monotonic_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long long process_cpu_ns() {
    timespec cpu{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec;
}

struct Shown {
    double seconds;      // from the start of the process to its shown window
    double cpu_seconds;  // CPU time the process had used by then
};

// Starts a program that prints the monotonic clock and its CPU time once its window is shown and
// then quits. Closing and tearing down are not counted.
Shown time_to_shown(const std::string& program, const char* arg, const char* arg2 = nullptr) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("cannot create a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(arg),
                    const_cast<char*>(arg2), nullptr};
    const long long start = monotonic_ns();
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
            const Shown empty = time_to_shown(self_path, "--empty-window");
            const Shown label = time_to_shown(self_path, "--label-window");
            const Shown t = time_to_shown(self_path, "--main-window", folder.c_str());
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

// The references: one empty window, or one window showing a line of text, reporting like cx4410
// does.
int reference_window(int argc, char** argv, bool with_label) {
    QApplication app(argc, argv);
    QWidget w;
    if (with_label) {
        auto* label = new QLabel(QStringLiteral("Opened Configuration of the Converter : "), &w);
        label->move(16, 16);
    }
    w.show();
    QTimer::singleShot(0, &w, [&w] {
        std::printf("%lld %lld\n", monotonic_ns(), process_cpu_ns());
        std::fflush(stdout);
        w.close();
    });
    return app.exec();
}

// The program's start: the main window on a program folder, as main() of cx4410 builds it.
int main_window(int argc, char** argv) {
    QApplication app(argc, argv);
    cx::gui::MessageBoxPrompter prompter;
    cx::gui::TFTrelmareFirmWare window(cx::Workspace(cx::gui::fspath(QString::fromLocal8Bit(argv[2]))),
                                       prompter);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        std::printf("%lld %lld\n", monotonic_ns(), process_cpu_ns());
        std::fflush(stdout);
        window.close();
    });
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0) return reference_window(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--label-window") == 0) return reference_window(argc, argv, true);
    if (argc > 2 && std::strcmp(argv[1], "--main-window") == 0) return main_window(argc, argv);
    self_path = fs::canonical("/proc/self/exe").string();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
