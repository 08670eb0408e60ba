#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace cx {

// The KNX table's texts as numbers of the image (ImageLayout.h), and those numbers as names for
// the dump. Each conversion compares its text upper-cased, so the mixed-case grid items match.

// APCI: "Read" 0, "Write" 0x080 (any case); any other text its integer, 0 when it is no number.
int Conv_APCI(std::string_view text);

// KNX priority: "System" 0, "Urgent" 2, "Normal" 1, "Low" 3 (any case); any other text 1.
int Conv_Priority(std::string_view text);

// Data conversion: the index of the name in the KNX table's Format list (any case) shifted into
// the top four bits of the flags; any other text 0.
int Conv_Format(std::string_view text);

// "0x0080 (write)", "0x0000 (read)", other values in hexadecimal.
std::string apci_name(std::uint16_t apci);
// "system", "normal", "urgent", "low"; other values "unknown (N)".
std::string priority_name(std::uint8_t priority);
// The Format list's name of the conversion code in `flags`; "unknown 0xN000" past the list.
std::string conversion_name(std::uint16_t flags);

}  // namespace cx
