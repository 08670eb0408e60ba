/*
 * Decides where the program keeps its data: workspace_facts gathers the program folder's
 * writability, whether an installed share tree exists, XDG_DATA_HOME and the home folder;
 * choose_workspace turns those facts into a portable or per-user folder without touching the disk;
 * create_workspace_folder then makes that folder. program_file_folder supplies the program folder
 * the facts start from.
 */
#include "core/shell/Workspace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "core/shell/Error.h"

namespace cx {

namespace fs = std::filesystem;

namespace {

std::string utf8(const fs::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

fs::path user_home() {
    // A set, non-empty HOME wins; otherwise the password entry of the effective user is read.
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when no limit is known; 16384 bytes are used then.
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return fs::path(found->pw_dir);
    // An empty path is what choose_workspace reads as an unknown home folder.
    return {};
}

}  // namespace

fs::path shipped_language_folder(const fs::path& program_folder) {
    // E.g. a program folder /usr/bin gives /usr/share/cx4410/languages.
    return (program_folder.parent_path() / "share" / Workspace_Folder_Name / "languages").lexically_normal();
}

Workspace choose_workspace(const WorkspaceFacts& facts) {
    Workspace w;
    if (facts.installed) w.shipped_languages = shipped_language_folder(facts.program_folder);
    // An installed program never uses its own folder, even a writable one.
    if (facts.program_folder_writable && !facts.installed) {
        w.kind = WorkspaceKind::Portable;
        w.folder = facts.program_folder;
        return w;
    }
    // The XDG rules ignore a relative XDG_DATA_HOME.
    fs::path data_home;
    if (!facts.xdg_data_home.empty() && fs::path(facts.xdg_data_home).is_absolute())
        data_home = fs::path(facts.xdg_data_home);
    else if (!facts.home.empty())
        data_home = facts.home / ".local" / "share";
    // Neither an absolute XDG_DATA_HOME nor a home folder: the program folder is used even when it
    // is not writable.
    if (data_home.empty()) {
        w.kind = WorkspaceKind::Portable;
        w.folder = facts.program_folder;
        return w;
    }
    w.kind = WorkspaceKind::PerUser;
    w.folder = data_home / Workspace_Folder_Name;
    return w;
}

WorkspaceFacts workspace_facts(const fs::path& program_folder) {
    WorkspaceFacts f;
    f.program_folder = program_folder;
    // AT_EACCESS tests with the effective ids; write and search permission are both needed to
    // create entries in the folder.
    f.program_folder_writable = ::faccessat(AT_FDCWD, program_folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    std::error_code ec;
    f.installed = fs::is_directory(shipped_language_folder(program_folder), ec);
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) f.xdg_data_home = xdg;
    f.home = user_home();
    return f;
}

void create_workspace_folder(const Workspace& workspace) {
    std::error_code ec;
    if (fs::is_directory(workspace.folder, ec)) return;
    fs::create_directories(workspace.folder, ec);
    // The folder is tested again so that a path still not a folder without an error code is
    // reported as "not a folder".
    if (ec || !fs::is_directory(workspace.folder))
        throw Error(utf8(workspace.folder) + ": " + (ec ? ec.message() : std::string("not a folder")));
}

fs::path program_file_folder(const char* argv0) {
    std::error_code ec;
    // /proc/self/exe names the running file however it was started; argv0 made absolute against
    // the current folder is the fallback.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::absolute(fs::path(argv0 ? argv0 : ""), ec);
    return self.parent_path();
}

}  // namespace cx
