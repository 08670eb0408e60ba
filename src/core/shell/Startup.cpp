/*
 * Runs the shell's start-up steps on a ShellState: prepare_workspace makes the top folders, clears
 * any active configuration and reads the settings, and decide_active_configuration picks the
 * remembered configuration.
 */
#include "core/shell/Startup.h"

#include <system_error>

#include "core/shell/Configurations.h"
#include "core/shell/PathText.h"
#include "core/shell/Settings.h"

namespace cx {

namespace fs = std::filesystem;

void prepare_workspace(ShellState& state) {
    for (const fs::path& folder : {state.Master_Folder, state.Projects_Folder, state.Language_Folder}) {
        std::error_code ec;
        // Errors stay in ec and are dropped; create_directory makes one level only, so a missing
        // parent leaves the folder absent.
        if (!fs::is_directory(folder, ec)) fs::create_directory(folder, ec);
    }
    state.Active_Conf_Folder.clear();
    Read_Setting(state);
}

bool decide_active_configuration(ShellState& state) {
    state.Active_Conf_Folder.clear();
    const std::string& name = state.Active_Conf_Name;
    // Only a single folder name is joined to Projects_Folder; any other name leaves
    // Active_Conf_Folder empty and Active_Conf_Name untouched.
    if (is_single_folder_name(name)) {
        const fs::path folder = state.Projects_Folder / path_from_text(name);
        std::error_code ec;
        if (fs::is_directory(folder, ec)) state.Active_Conf_Folder = folder;
    }
    state.Set_Files();
    return state.has_active_configuration();
}

}  // namespace cx
