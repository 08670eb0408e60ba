/*
 * Converts the KNX table's grid texts into the numbers stored in the image, and converts those
 * numbers back into names for the dump. Both directions of the priority conversion read the same
 * Priorities table, so they cannot disagree.
 */
#include "core/builders/ImageEncodings.h"

#include "core/builders/ImageLayout.h"
#include "core/editors/IntegerRule.h"
#include "core/editors/KNXAccess.h"
#include "core/shell/TextHelpers.h"

namespace cx {

using namespace image;

namespace {

// Each row pairs the grid text, used when compiling, with the name the dump prints for the same
// code.
struct NamedPriority {
    const char* item;   // the grid's text
    const char* name;   // as the dump prints it
    std::uint8_t code;
};
constexpr NamedPriority Priorities[] = {{"System", "system", knx_priority::System},
                                        {"Urgent", "urgent", knx_priority::Urgent},
                                        {"Normal", "normal", knx_priority::Normal},
                                        {"Low", "low", knx_priority::Low}};

}  // namespace

// Only the first two APCI_Items are treated as names; any other text is parsed by integer_or,
// which falls back to 0.
int Conv_APCI(std::string_view text) {
    if (same_ignoring_case(text, APCI_Items[0])) return Apci_Read;
    if (same_ignoring_case(text, APCI_Items[1])) return Apci_Write;
    return integer_or(text, 0);
}

int Conv_Priority(std::string_view text) {
    for (const NamedPriority& p : Priorities)
        if (same_ignoring_case(text, p.item)) return p.code;
    // Unmatched text falls back to Normal (1).
    return knx_priority::Normal;
}

// The item's position in Format_Items is the conversion code: index 2 gives 2 << 12 = 0x2000.
// Unmatched text gives 0, the same value as index 0.
int Conv_Format(std::string_view text) {
    for (std::size_t i = 0; i < Format_Items.size(); ++i)
        if (same_ignoring_case(text, Format_Items[i]))
            return static_cast<int>(i) << knx_flag::Conversion_Shift;
    return 0;
}

std::string apci_name(std::uint16_t apci) {
    const std::string hex = "0x" + hex_digits(apci, 4);
    if (apci == Apci_Write) return hex + " (write)";
    if (apci == Apci_Read) return hex + " (read)";
    return hex;
}

std::string priority_name(std::uint8_t priority) {
    for (const NamedPriority& p : Priorities)
        if (p.code == priority) return p.name;
    return "unknown (" + std::to_string(priority) + ")";
}

// Isolates the top four bits, so flags 0x3041 give code 3. Codes past the list are shown shifted
// back into place.
std::string conversion_name(std::uint16_t flags) {
    const unsigned code = (flags & knx_flag::Conversion_Mask) >> knx_flag::Conversion_Shift;
    if (code < Format_Items.size()) return Format_Items[code];
    return "unknown 0x" + hex_digits(code << knx_flag::Conversion_Shift, 4);
}

}  // namespace cx
