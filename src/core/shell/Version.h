#pragma once
#include <string_view>

namespace cx {

// Reads a version text such as "VER. 1.234" or "1.234" as an integer (1234): the part after the
// first blank (all of s without one), trimmed, must have at least five characters; its 1st, 3rd,
// 4th and 5th characters are read as a decimal number. Returns -1 when the text holds no such
// version, e.g. "2.1" or "10.000".
int Conv_Version(std::string_view s);

// The answer rule of the version check: true when the service's answer names a version newer
// than program_version. An empty answer, "VER. 0.000" (in any case) and an answer without a
// readable version all give false.
bool newer_version_offered(std::string_view answer, std::string_view program_version);

// Enabling of the connection options: "check at start" only with the internet allowed, the
// immediate check only when both boxes on screen are ticked.
struct ConnectionControls {
    bool update_enabled;
    bool check_enabled;
};
ConnectionControls Update_CheckBox(bool internet_checked, bool update_checked);

// The main window's update timer runs exactly when both internet options are set.
constexpr bool update_timer_enabled(bool enable_internet, bool enable_update) {
    return enable_internet && enable_update;
}
// First tick after start, then the period between checks (milliseconds).
inline constexpr int First_Update_Interval_Ms = 60000;
inline constexpr int Update_Interval_Ms = 7200000;

}  // namespace cx
