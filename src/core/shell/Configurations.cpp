/*
 * Creates, lists and activates configuration folders below the projects folder kept in ShellState.
 * Names are tested before any folder is made: is_single_folder_name keeps them to one level, and
 * has_blank_at_either_end decodes the first and last UTF-8 character to catch Unicode blanks.
 * Creating and activating both set the active name and folder before calling Set_Files, which
 * recomputes the document paths from them. Lookups compare letters a to z without regard to case
 * through the text helpers.
 */
#include "core/shell/Configurations.h"
#include "core/shell/PathText.h"
#include "core/shell/TextHelpers.h"

#include <algorithm>
#include <system_error>

namespace cx {

namespace fs = std::filesystem;

bool is_single_folder_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        // Bytes below 0x20 and 0x7F are control characters; bytes 0x80 and up pass, so UTF-8 names
        // are accepted.
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

std::optional<NewConfRefusal> create_configuration(ShellState& state, const std::string& name) {
    if (name.empty()) return NewConfRefusal::EmptyName;
    // A separator or a dot name would reach outside PROJECTS.
    if (!is_single_folder_name(name)) return NewConfRefusal::NotValid;
    if (has_blank_at_either_end(name)) return NewConfRefusal::NotValid;

    const fs::path folder = state.Projects_Folder / path_from_text(name);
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
    // increment with an error_code does not throw; an error ends the list with the names read so
    // far.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = path_text(it->path().filename());
        // Dot names are hidden and skipped, and an empty name is skipped as well.
        if (name.empty() || name.front() == '.') continue;
        std::error_code kind_ec;
        // The entry's is_directory follows links, so a link to a folder is listed; an error reads
        // as not a folder.
        if (!it->is_directory(kind_ec)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), less_ignoring_case);
    return names;
}

int Search_Open_Conf(const std::vector<std::string>& SL, const std::string& snc) {
    for (size_t i = 0; i < SL.size(); ++i) {
        if (same_ignoring_case(SL[i], snc)) return static_cast<int>(i);
    }
    return -1;
}

int preselected_configuration(const std::vector<std::string>& SL, const std::string& name) {
    // An exact match wins: with "Trail" and "TRAIL" listed and name "TRAIL", this gives 1, where
    // the case-ignoring search would give 0.
    const auto exact = std::find(SL.begin(), SL.end(), name);
    if (exact != SL.end()) return static_cast<int>(exact - SL.begin());
    return Search_Open_Conf(SL, name);
}

namespace {

// Code points of the Unicode space separators, the zero-width space and the byte-order mark.
bool is_blank_code_point(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Decodes the UTF-8 sequence that starts at byte i; invalid bytes read as themselves.
char32_t code_point_at(const std::string& s, size_t i, size_t& length) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    length = 1;
    if (lead < 0x80) return lead;
    // Sequence length from the lead byte: F0 and up gives 4, E0 and up 3, C0 and up 2. A stray
    // continuation byte (80 to BF) gives 1 and reads as itself.
    const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the string reads as its lead byte alone, with length 1.
    if (need == 1 || i + need > s.size()) return lead;
    // 0x7F >> need keeps the lead's payload bits: 0x07 for a 4-byte lead, 0x0F for 3 bytes, 0x1F
    // for 2.
    char32_t c = lead & (0x7F >> need);
    for (size_t k = 1; k < need; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return lead;
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    length = need;
    return c;
}

}  // namespace

bool has_blank_at_either_end(const std::string& name) {
    if (name.empty()) return false;
    size_t length = 0;
    if (is_blank_code_point(code_point_at(name, 0, length))) return true;
    // The last character starts at the last byte that is not a continuation byte.
    size_t last = name.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(name[last]) & 0xC0) == 0x80) --last;
    // last + length must reach the string's end, so the decoded sequence is the whole tail. E2 80
    // 8B (U+200B) at the end gives last = size - 3 and length 3, which counts as a blank.
    return is_blank_code_point(code_point_at(name, last, length)) && last + length == name.size();
}

std::string active_configuration_listed_name(const ShellState& state) {
    if (!state.has_active_configuration()) return {};
    // Takes the folder's own name as it is listed, not Active_Conf_Name as it was typed.
    return path_text(state.Active_Conf_Folder.filename());
}

void activate_configuration(ShellState& state, const std::string& name) {
    state.Active_Conf_Name = name;
    // An empty name gives an empty folder path, and no folder below PROJECTS is formed.
    state.Active_Conf_Folder = name.empty() ? fs::path() : state.Projects_Folder / path_from_text(name);
    state.Set_Files();
}

}  // namespace cx
