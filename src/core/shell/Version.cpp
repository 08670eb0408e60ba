#include "core/shell/Version.h"

#include <string>

namespace cx {

namespace {

// Blanks and control characters, as the service's answers may end in CR LF or padding.
bool is_trimmed(unsigned char c) { return c <= 0x20 || c == 0x7f; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_trimmed(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && is_trimmed(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

int Conv_Version(std::string_view s) {
    const size_t blank = s.find(' ');
    std::string_view part = trim(blank == std::string_view::npos ? s : s.substr(blank + 1));
    if (part.size() < 5) return -1;
    // The second character is normally the point and is skipped.
    const char digits[4] = {part[0], part[2], part[3], part[4]};
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool newer_version_offered(std::string_view answer, std::string_view program_version) {
    std::string t(trim(answer));
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (t.empty() || t == "VER. 0.000") return false;
    const int mine = Conv_Version(program_version);
    const int offered = Conv_Version(t);
    return mine != -1 && offered != -1 && offered > mine;
}

ConnectionControls Update_CheckBox(bool internet_checked, bool update_checked) {
    const bool update_enabled = internet_checked;
    return {update_enabled, update_enabled && update_checked};
}

}  // namespace cx
