#pragma once
#include <filesystem>
#include <string_view>

#include "core/shell/PathText.h"

namespace cx {

// Writes bytes to path through a temporary file in the same folder that is renamed over the
// target, so the old file survives any failure intact. Throws cx::Error naming the path and the
// system's reason when the folder is missing or read-only, the target is read-only or a folder,
// or the disk is full. The temporary file never outlives a failure.
void save_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file. Throws cx::Error naming the path and the reason when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace cx
