/*
 * Entry points for updating a device: compiling and writing the device image before opening the
 * Ethernet wizard, a save dialog for choosing an EDS file, and writing the EDS to the chosen path.
 * An Error thrown along the way becomes an error box through the Prompter, and other exceptions
 * pass on.
 */
#include "gui/update/UpdateDevice.h"

#include <QFileDialog>

#include "core/builders/Eds.h"
#include "core/builders/ImageCompiler.h"
#include "core/shell/Error.h"
#include "core/shell/ShellState.h"
#include "gui/update/TFBootTCP.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

namespace cx::gui {

void Update_Device(const ShellState& state, Prompter& prompter, TFBootTCP& wizard) {
    try {
        Write_Image(Compile_Image(state), state);
    } catch (const Error& e) {
        prompter.error(QString::fromUtf8(e.what()));
        return;
    }
    // Runs modal, and is reached only after the image has been written.
    wizard.exec();
}

std::optional<std::filesystem::path> SaveEDS(QWidget* parent, const std::filesystem::path& initial_folder) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveEDS"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Electronic Data Sheet (*.eds)"));
    dialog.setDefaultSuffix(QStringLiteral("eds"));
    dialog.setDirectory(qpath(initial_folder));
    // Cancel, or an accepted dialog with no file, gives nullopt, so Build_EDS_File writes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return fspath(dialog.selectedFiles().constFirst());
}

void Build_EDS_File(const ShellState& state, Prompter& prompter, const EdsFileChooser& choose) {
    // The chooser is passed in, so a caller can use SaveEDS or anything else with the same
    // signature.
    const std::optional<std::filesystem::path> file = choose(state.Active_Conf_Folder);
    if (!file) return;
    try {
        Write_EDS(*file, state);
    } catch (const Error& e) {
        prompter.error(QString::fromUtf8(e.what()));
    }
}

}  // namespace cx::gui
