/*
 * Entry point of the GUI program. --version and --help are answered on stdout before Qt starts.
 * Otherwise a QApplication is built and takes the options it knows, any leftover argument ends the
 * run with exit code 2, and control passes to the main window, given the folder of the program
 * file.
 */
#include <QApplication>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "core/shell/Product.h"
#include "core/shell/Workspace.h"
#include "gui/shell/ProgramIdentity.h"
#include "gui/shell/TerminateRequest.h"

namespace {

void print_help(const char* argv0) {
    // The workspace shown is the one chosen from the folder of argv[0], so the help names the
    // folder this copy of the program would really use.
    const cx::Workspace w = cx::choose_workspace(cx::workspace_facts(cx::program_file_folder(argv0)));
    std::cout << "Usage: cx4410 [--help] [--version] [Qt options]\n\n"
              << cx::Program_Name << ": builds and compiles the configuration of the GX4410 "
              << "CANopen / KNX gateway and starts its update.\n\n"
              << "  --help     show this text and exit\n"
              << "  --version  show the program's version and exit\n\n"
              << "Qt's own options (-platform, -style, -display ...) are accepted as well.\n\n"
              << "Workspace (configurations, settings, language files, updater):\n  "
              << w.folder.string() << "\n"
              << "  " << (w.kind == cx::WorkspaceKind::Portable
                              ? "the folder beside the program file (portable use)"
                              : "the per-user data folder ($XDG_DATA_HOME/cx4410, by default "
                                "~/.local/share/cx4410)")
              << "\n";
    // The line for shipped language files appears only when the chosen workspace reports a path
    // for them.
    if (!w.shipped_languages.empty())
        std::cout << "Shipped language files:\n  " << w.shipped_languages.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before any window-system connection is made.
    for (int i = 1; i < argc; ++i) {
        // The first of --version, --help or -h found in argument order wins, and words before it
        // are ignored: "x --version" prints the version.
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "cx4410 " << cx::Program_Version << " (" << cx::Program_Name << ", "
                      << cx::Product_Desc << ")\n";
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_help(argv[0]);
            return 0;
        }
    }

    // QApplication removes the options it recognises from argv and lowers argc, which is why argc
    // is tested again below.
    QApplication app(argc, argv);
    cx::gui::catch_terminate_requests();
    // QApplication has taken the options it knows; anything left is a mistake.
    if (argc > 1) {
        // Only the first leftover argument is named, even when several remain.
        std::cerr << "cx4410: unknown argument \"" << argv[1] << "\"\nTry \"cx4410 --help\".\n";
        return 2;
    }
    // The process exit code is whatever the main window run returns.
    return cx::gui::run_main_window(cx::program_file_folder(argv[0]));
}
