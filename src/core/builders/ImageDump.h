#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace cx {

// A configuration image as text for support engineers, one line per field or used entry, so
// that two dumps can be compared with diff: the general block's settings by name, then every
// table with its used entries decoded (KNX addresses in their notation, flags by name, address
// slots, directions), then whatever differs from what the compiler writes. Throws cx::Error
// when the bytes are no image: wrong size, wrong checksum, or a count beyond its table.
std::string dump_image(std::string_view bytes);

}  // namespace cx
