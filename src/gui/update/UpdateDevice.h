#pragma once
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace cx {
struct ShellState;
}

namespace cx::gui {

class Prompter;
class TFBootTCP;

// Update Device: compiles the active configuration, writes it to its bin/bank.bin and shows the
// update wizard. A compile or write that fails is shown and the wizard is not opened.
void Update_Device(const ShellState& state, Prompter& prompter, TFBootTCP& wizard);

// Asks for the EDS file to write, starting in initial_folder; nothing when the user cancels.
using EdsFileChooser = std::function<std::optional<std::filesystem::path>(const std::filesystem::path& initial_folder)>;

// The save dialog SaveEDS: filter "Electronic Data Sheet (*.eds)", default suffix eds.
std::optional<std::filesystem::path> SaveEDS(QWidget* parent, const std::filesystem::path& initial_folder);

// EDS File: asks for the file (in the active configuration's folder) and writes the EDS there;
// a failure is shown and leaves an existing file as it was.
void Build_EDS_File(const ShellState& state, Prompter& prompter, const EdsFileChooser& choose);

}  // namespace cx::gui
