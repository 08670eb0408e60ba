#pragma once
#include <filesystem>

namespace cx::gui {

// Tells Qt and the desktop who the program is: its version, its desktop entry, and its window
// icon from the icon theme or else from the installed picture files above program_folder
// (<prefix>/share/icons/hicolor). Call once the QApplication exists; a missing icon leaves none.
void set_program_identity(const std::filesystem::path& program_folder);

}  // namespace cx::gui
