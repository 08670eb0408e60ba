// The program's role in the start-up benchmark: linked with the same libraries as cx4410, it
// starts through the same run_main_window() as main() of cx4410, on the program folder given as
// its argument (a fresh folder, so the workspace and the settings file stay out of the build),
// and reports its shown main window. The shipped program carries no hook for this.
#include <QApplication>

#include "gui/shell/ProgramIdentity.h"
#include "gui/shell/TerminateRequest.h"
#include "gui/widgets/Text.h"

#include "ShownReport.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QApplication app(argc, argv);
    cx::gui::catch_terminate_requests();
    return cx::gui::run_main_window(cx::gui::fspath(QString::fromLocal8Bit(argv[1])),
                                    [](QWidget& window) { cx::bench::report_when_shown(window); });
}
