#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/shell/Product.h"

namespace cx {

// The shell's shared state. The main window owns the only instance for the whole run; dialogs
// receive a reference. All texts are UTF-8.
struct ShellState {
    // Forms the workspace folders below program_folder (nothing is created here).
    explicit ShellState(std::filesystem::path program_folder);

    // The workspace: the folder beside the program file in portable use, the per-user data
    // folder of an installed program (see choose_workspace). It holds the folders below, the
    // settings file, the updater and its job.
    std::filesystem::path Program_Folder;
    std::filesystem::path Master_Folder;
    std::filesystem::path Projects_Folder;
    std::filesystem::path Language_Folder;
    // Language files installed with the program; empty when there are none. A file of the same
    // name in Language_Folder takes precedence.
    std::filesystem::path Shipped_Language_Folder;

    // Where language files and flag pictures are looked up, the user's own folder first.
    std::vector<std::filesystem::path> language_folders() const;

    std::string Active_Conf_Name;
    // Empty exactly when no configuration is active.
    std::filesystem::path Active_Conf_Folder;

    std::filesystem::path File_ParGen;
    std::filesystem::path File_KNX_SetAccess;
    std::filesystem::path File_SDO_Server;
    std::filesystem::path File_SDO_Client;
    std::filesystem::path File_PDO;

    std::string Last_IP_Address = Default_IP_Address;
    std::string Language_Name = Default_Language;
    bool Enable_Internet = false;
    bool Enable_Update = false;

    // The row copied in an access-table editor; empty until the first copy of the run.
    std::vector<std::string> Row_Clipboard;

    bool has_active_configuration() const { return !Active_Conf_Folder.empty(); }

    // Recomputes every document path from Active_Conf_Folder.
    void Set_Files();

    std::filesystem::path settings_file() const { return Program_Folder / "Trelmar.xml"; }
};

// File names of the documents of a configuration.
inline constexpr const char* ParGen_File_Name = "ParGen.xml";
inline constexpr const char* KNX_SetAccess_File_Name = "KNX_SetAccess.xml";
inline constexpr const char* SDO_Server_File_Name = "SDO_Server_CANopen.xml";
inline constexpr const char* SDO_Client_File_Name = "SDO_Client_CANopen.xml";
inline constexpr const char* PDO_File_Name = "PDO_CANopen.xml";

}  // namespace cx
