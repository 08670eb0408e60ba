#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace cx {

// The one pair of conversions between file-system paths and the UTF-8 texts the program keeps
// in documents, settings and messages.

// A path as UTF-8 text.
std::string path_text(const std::filesystem::path& path);

// The path named by UTF-8 text; an empty text gives an empty path.
std::filesystem::path path_from_text(std::string_view text);

}  // namespace cx
