#include "core/shell/ShellState.h"

namespace cx {

ShellState::ShellState(std::filesystem::path program_folder)
    : Program_Folder(std::move(program_folder)),
      Master_Folder(Program_Folder / "MASTER"),
      Projects_Folder(Program_Folder / "PROJECTS"),
      Language_Folder(Program_Folder / "LANGUAGE") {
    Set_Files();
}

std::vector<std::filesystem::path> ShellState::language_folders() const {
    std::vector<std::filesystem::path> folders{Language_Folder};
    if (!Shipped_Language_Folder.empty() && Shipped_Language_Folder != Language_Folder)
        folders.push_back(Shipped_Language_Folder);
    return folders;
}

void ShellState::Set_Files() {
    // With no active configuration the paths are bare file names; nothing uses them then,
    // since every editor is refused.
    File_ParGen = Active_Conf_Folder / ParGen_File_Name;
    File_KNX_SetAccess = Active_Conf_Folder / KNX_SetAccess_File_Name;
    File_SDO_Server = Active_Conf_Folder / SDO_Server_File_Name;
    File_SDO_Client = Active_Conf_Folder / SDO_Client_File_Name;
    File_PDO = Active_Conf_Folder / PDO_File_Name;
}

}  // namespace cx
