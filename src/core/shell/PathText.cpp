/*
 * Converts between paths and UTF-8 text by copying the bytes of a u8string in either direction.
 */
#include "core/shell/PathText.h"

namespace cx {

std::string path_text(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

std::filesystem::path path_from_text(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace cx
