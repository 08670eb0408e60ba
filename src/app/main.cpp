#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    cx::gui::MessageBoxPrompter prompter;
    cx::gui::TFTrelmareFirmWare window(cx::gui::fspath(QCoreApplication::applicationDirPath()), prompter);
    window.show();
    // Start-up measurement: once the window is up, print the monotonic clock and the CPU time
    // used so far, both in nanoseconds, and close the window (which saves the settings as usual).
    if (std::getenv("CX4410_EXIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &window, [&window] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            timespec cpu{};
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            std::printf("%lld %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                        static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
            std::fflush(stdout);
            window.close();
        });
    }
    return app.exec();
}
