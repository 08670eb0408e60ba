#pragma once
// What each start-up role prints once its window is shown: the monotonic clock and the CPU time
// the process has used, in nanoseconds, on one line.
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace cx::bench {

inline long long monotonic_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline long long process_cpu_ns() {
    timespec cpu{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec;
}

// Reports right after the first show of window, then closes it. Closing and tearing down are
// not counted.
inline void report_when_shown(QWidget& window) {
    QTimer::singleShot(0, &window, [&window] {
        std::printf("%lld %lld\n", monotonic_ns(), process_cpu_ns());
        std::fflush(stdout);
        window.close();
    });
}

}  // namespace cx::bench
