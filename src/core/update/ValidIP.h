#pragma once
#include <array>
#include <string>
#include <string_view>

namespace cx {

// Splits a dotted IPv4 address into its four octet texts. The text and each part are trimmed of
// blanks; there must be exactly four parts, each a decimal number 0..255. On false (three or five
// parts, an empty part, a part that is no number or above 255) `octets` is left unchanged.
bool Valid_IP(std::string_view text, std::array<std::string, 4>& octets);

}  // namespace cx
