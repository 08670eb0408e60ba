// The program's role in the start-up benchmark: linked with the same libraries as cx4410, it
// starts as main() of cx4410 does, on the program folder given as its argument (a fresh folder,
// so the workspace and the settings file stay out of the build), and reports its shown main
// window. The shipped program carries no hook for this.
#include <QApplication>

#include "core/shell/Workspace.h"
#include "gui/shell/ProgramIdentity.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/shell/TerminateRequest.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include "ShownReport.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QApplication app(argc, argv);
    cx::gui::catch_terminate_requests();
    const std::filesystem::path program_folder = cx::gui::fspath(QString::fromLocal8Bit(argv[1]));
    cx::gui::set_program_identity(program_folder);

    const cx::Workspace workspace = cx::choose_workspace(cx::workspace_facts(program_folder));
    cx::gui::MessageBoxPrompter prompter;
    cx::gui::TFTrelmareFirmWare window(workspace, prompter);
    window.show();
    cx::gui::close_on_terminate_request(window);
    cx::bench::report_when_shown(window);
    return app.exec();
}
