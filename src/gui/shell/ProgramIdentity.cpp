/*
 * Gives the program its version, desktop entry name and window icon, then builds and runs the main
 * window. run_main_window calls set_program_identity first, so the names and icon are in place
 * before any window appears. It then chooses the workspace from the facts about program_folder,
 * builds the main window on that workspace with a message-box prompter, shows it and enters the
 * event loop. The window and prompter are locals of run_main_window, so they stay alive for the
 * whole loop.
 */
#include "gui/shell/ProgramIdentity.h"

#include <QApplication>
#include <QIcon>
#include <string>
#include <system_error>

#include "core/shell/Product.h"
#include "core/shell/Workspace.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/shell/TerminateRequest.h"
#include "gui/widgets/Prompter.h"

namespace cx::gui {

namespace {

// A desktop without a theme of its own looks in no hicolor folder, so the installed files are
// the fall-back.
QIcon program_icon(const std::filesystem::path& program_folder) {
    // The theme is asked first; only a null theme icon falls through to the installed files.
    QIcon icon = QIcon::fromTheme(QStringLiteral("cx4410"));
    if (!icon.isNull()) return icon;
    // The parent of program_folder is taken as the prefix: for /usr/bin the pictures are looked
    // for under /usr/share/icons/hicolor.
    const std::filesystem::path icons = program_folder.parent_path() / "share" / "icons" / "hicolor";
    // Only sizes whose file exists are added, so the icon holds as many sizes as are installed and
    // stays null when none are.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = icons / dir / "apps" / "cx4410.png";
        // The error_code overload keeps an unreadable folder from throwing; that size is just
        // skipped.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) icon.addFile(QString::fromStdString(file.string()), QSize(size, size));
    }
    return icon;
}

}  // namespace

void set_program_identity(const std::filesystem::path& program_folder) {
    QApplication::setApplicationVersion(QString::fromUtf8(Program_Version));
    QGuiApplication::setDesktopFileName(QStringLiteral("cx4410"));
    QApplication::setWindowIcon(program_icon(program_folder));
}

int run_main_window(const std::filesystem::path& program_folder, const std::function<void(QWidget&)>& shown) {
    set_program_identity(program_folder);
    const Workspace workspace = choose_workspace(workspace_facts(program_folder));
    MessageBoxPrompter prompter;
    TFTrelmareFirmWare window(workspace, prompter);
    window.show();
    close_on_terminate_request(window);
    // `shown` gets the window after its first show and before the event loop starts.
    if (shown) shown(window);
    return QApplication::exec();
}

}  // namespace cx::gui
