#pragma once
#include <filesystem>
#include <string>

namespace cx {

// Where the program keeps MASTER, PROJECTS, LANGUAGE, the settings file, the updater and its job.
enum class WorkspaceKind {
    Portable,  // the folder beside the program file
    PerUser,  // $XDG_DATA_HOME/cx4410, by default ~/.local/share/cx4410
};

struct Workspace {
    Workspace() = default;
    // A portable workspace in folder, without shipped language files (what tests and a program
    // run from its build folder use).
    Workspace(std::filesystem::path folder) : folder(std::move(folder)) {}

    WorkspaceKind kind = WorkspaceKind::Portable;
    std::filesystem::path folder;
    // Language files installed with the program; empty when there is no such folder.
    std::filesystem::path shipped_languages;
};

// What the choice of the workspace depends on.
struct WorkspaceFacts {
    std::filesystem::path program_folder;  // folder of the program file
    bool program_folder_writable = false;
    // The program runs from an installed tree: <prefix>/bin beside <prefix>/share/cx4410/languages.
    bool installed = false;
    std::string xdg_data_home;   // value of XDG_DATA_HOME, empty when unset
    std::filesystem::path home;  // the user's home folder, empty when unknown
};

// Name of the per-user folder below the data folder, and of the program's installed data folder.
inline constexpr const char* Workspace_Folder_Name = "cx4410";

// The shipped language folder of a program file in program_folder: <prefix>/share/cx4410/languages.
std::filesystem::path shipped_language_folder(const std::filesystem::path& program_folder);

// The folder beside the program file when it is writable and the program is not an installed
// one (an installed program never writes into its bin folder, not even when run by root);
// otherwise $XDG_DATA_HOME/cx4410 when XDG_DATA_HOME is an absolute path, else
// <home>/.local/share/cx4410. Without a home folder there is no per-user folder and the program
// folder is used. The shipped language folder is set for an installed program only.
Workspace choose_workspace(const WorkspaceFacts& facts);

// The facts of the running program: writability of program_folder for this process, the
// installed tree, XDG_DATA_HOME, and HOME (or the password database when HOME is unset).
WorkspaceFacts workspace_facts(const std::filesystem::path& program_folder);

// Creates the workspace folder with any missing parents. Throws cx::Error naming the folder and
// the system's reason when it cannot be created.
void create_workspace_folder(const Workspace& workspace);

// Folder of the running program file (from /proc/self/exe), or of argv0 when that is unavailable.
std::filesystem::path program_file_folder(const char* argv0);

}  // namespace cx
