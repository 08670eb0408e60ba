#pragma once
#include <filesystem>
#include <functional>

class QWidget;

namespace cx::gui {

// Tells Qt and the desktop who the program is: its version, its desktop entry, and its window
// icon from the icon theme or else from the installed picture files above program_folder
// (<prefix>/share/icons/hicolor). Call once the QApplication exists; a missing icon leaves none.
void set_program_identity(const std::filesystem::path& program_folder);

// The program's start once the QApplication exists: its identity, the workspace for
// program_folder, the main window shown and closed normally on a request to terminate, then the
// event loop until the window closes. `shown`, when given, is called right after the first show.
int run_main_window(const std::filesystem::path& program_folder,
                    const std::function<void(QWidget&)>& shown = {});

}  // namespace cx::gui
