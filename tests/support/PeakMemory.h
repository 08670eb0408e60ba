#pragma once
// Peak memory of one operation, measured in a child process so that earlier tests in the same
// program do not count.
#include <fstream>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cx::test {

// Sanitizers keep freed memory in quarantine and add shadow memory, so peaks mean nothing there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool Memory_Is_Measurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool Memory_Is_Measurable = false;
#else
inline constexpr bool Memory_Is_Measurable = true;
#endif
#else
inline constexpr bool Memory_Is_Measurable = true;
#endif

inline long resident_bytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Bytes by which the peak resident memory of `operation`, run in a child process, exceeds what
// the process held before; nullopt when the operation threw or the child died.
inline std::optional<long> peak_memory_growth(const std::function<void()>& operation) {
    const long before = resident_bytes();
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            operation();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return usage.ru_maxrss * 1024L - before;
}

}  // namespace cx::test
