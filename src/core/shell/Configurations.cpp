#include "core/shell/Configurations.h"

#include <algorithm>
#include <system_error>

namespace cx {

namespace fs = std::filesystem;

namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_ascii_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

bool less_ignoring_ascii_case(const std::string& a, const std::string& b) {
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return static_cast<unsigned char>(fold(x)) < static_cast<unsigned char>(fold(y)); });
    if (less) return true;
    // Names that differ only in case still get one fixed order.
    return equal_ignoring_ascii_case(a, b) && a < b;
}

fs::path path_of_name(const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

std::string name_of_path(const fs::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

}  // namespace

bool is_single_folder_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

std::optional<NewConfRefusal> create_configuration(ShellState& state, const std::string& name) {
    if (name.empty()) return NewConfRefusal::EmptyName;
    // A separator or a dot name would reach outside PROJECTS.
    if (!is_single_folder_name(name)) return NewConfRefusal::NotValid;

    const fs::path folder = state.Projects_Folder / path_of_name(name);
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return NewConfRefusal::AlreadyExists;
    // create_directory reports success without creating when a non-folder of that name exists.
    if (fs::exists(fs::symlink_status(folder, ec)) || !fs::create_directory(folder, ec) || ec)
        return NewConfRefusal::NotValid;

    fs::create_directories(folder / "bin", ec);

    state.Active_Conf_Name = name;
    state.Active_Conf_Folder = folder;
    state.Set_Files();
    return std::nullopt;
}

std::vector<std::string> list_configurations(const fs::path& projects_folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(projects_folder, ec);
    if (ec) return names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = name_of_path(it->path().filename());
        if (name.empty() || name.front() == '.') continue;
        std::error_code kind_ec;
        if (!it->is_directory(kind_ec)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), less_ignoring_ascii_case);
    return names;
}

int Search_Open_Conf(const std::vector<std::string>& SL, const std::string& snc) {
    for (size_t i = 0; i < SL.size(); ++i) {
        if (equal_ignoring_ascii_case(SL[i], snc)) return static_cast<int>(i);
    }
    return -1;
}

std::string active_configuration_listed_name(const ShellState& state) {
    if (!state.has_active_configuration()) return {};
    return name_of_path(state.Active_Conf_Folder.filename());
}

void activate_configuration(ShellState& state, const std::string& name) {
    state.Active_Conf_Name = name;
    state.Active_Conf_Folder = name.empty() ? fs::path() : state.Projects_Folder / path_of_name(name);
    state.Set_Files();
}

}  // namespace cx
