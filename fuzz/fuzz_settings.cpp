// The settings file is read at every start; whatever it holds, the program must start.
#include "core/shell/Settings.h"
#include "core/shell/ShellState.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static cx::ShellState state(cx::fuzz::scratch_folder());
    cx::fuzz::put_file(state.settings_file(),
                       std::string_view(reinterpret_cast<const char*>(data), size));
    cx::Read_Setting(state);

    // What was read is written back and read again unchanged (apart from line ends, which an
    // XML reader normalises).
    const cx::ShellState first = state;
    cx::fuzz::put_file(state.settings_file(), cx::settings_document(state));
    cx::Read_Setting(state);
    auto lf = [](std::string s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\r') {
                out += '\n';
                if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    if (lf(first.Active_Conf_Name) != lf(state.Active_Conf_Name) ||
        lf(first.Last_IP_Address) != lf(state.Last_IP_Address) ||
        lf(first.Language_Name) != lf(state.Language_Name) ||
        first.Enable_Internet != state.Enable_Internet || first.Enable_Update != state.Enable_Update)
        cx::fuzz::property_failed("settings changed on a write and read back");
    return 0;
}
