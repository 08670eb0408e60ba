#include "core/shell/Version.h"

#include <string>

#include "core/shell/TextHelpers.h"

namespace cx {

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
    // Blanks and control characters go, as the service's answers may end in CR LF.
    const std::string t = upper_case(trim(answer));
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
