#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cx {

// ---- Texts -------------------------------------------------------------------------------------

// Removes leading and trailing characters with codes up to 32 (blanks and control characters).
std::string_view trim(std::string_view text);

// True when the text is empty after trim().
bool is_blank(std::string_view text);

// ASCII upper-casing; other bytes are kept as they are.
std::string upper_case(std::string_view text);

// ---- Integer rule ------------------------------------------------------------------------------

// Reads a cell or element text as an integer: leading spaces skipped, optional "+" or "-", then
// decimal digits or hexadecimal digits after "$", "x", "X", "0x" or "0X"; the text must end right
// after the last digit. Empty text, any other text and values outside the 32-bit signed range
// give no value.
std::optional<std::int32_t> read_integer(std::string_view text);

// read_integer, with `fallback` for a text that is no number.
std::int32_t integer_or(std::string_view text, std::int32_t fallback);

// The editors' reading: a text that is no number counts as -1, which every range check refuses.
inline std::int32_t Str_To_Int(std::string_view text) { return integer_or(text, -1); }

// True when the text is a number in lo..hi by the integer rule.
bool integer_in_range(std::string_view text, std::int64_t lo, std::int64_t hi);

// ---- KNX addresses -----------------------------------------------------------------------------

// Whether `text` is a valid KNX address: 0 valid, 1 invalid. Individual form (group false):
// area.line.device (0..15, 0..15, 0..255; all zero only when zero_allowed) or one integer
// 1..65535, never a "/". Group form: main/middle/sub (0..31, 0..7, 0..255) or main/sub
// (0..31, 0..2047), not all zero, or one integer 1..65535, never a ".". Every part is trimmed
// and read by the integer rule; the caller passes the whole text trimmed.
int Check_KNX_Address(std::string_view text, bool group, bool zero_allowed);

// True when the text contains no "." (so a bare integer counts as a group address).
bool Is_Group_Address(std::string_view text);

// ---- Value lists -------------------------------------------------------------------------------

// APCI: "Read" 0, "Write" 128 (any case); any other text its integer, 0 when it is no number.
int Conv_APCI(std::string_view text);

// KNX priority: "System" 0, "Urgent" 2, "Normal" 1, "Low" 3 (any case); any other text 1.
int Conv_Priority(std::string_view text);

// Data conversion: the index of the name in Format_Items (any case) shifted left by 12;
// any other text 0.
int Conv_Format(std::string_view text);

// Items of the grids' lists, in list order.
inline constexpr std::array<const char*, 2> APCI_Items = {"Read", "Write"};
inline constexpr std::array<const char*, 4> Priority_Items = {"System", "Urgent", "Normal", "Low"};
inline constexpr std::array<const char*, 10> Format_Items = {
    "None",         "Swap16",       "Swap32",
    "Swap All",     "Int to Float", "Float to Int",
    "Float16 to Float32",           "Float16 to Int",
    "Float16 to Int * 10",          "Float16 to Int * 100"};
inline constexpr std::array<const char*, 9> Bit_Mode_Items = {"No", "0", "1", "2", "3",
                                                              "4",  "5", "6", "7"};

// Check-box cell texts of the access tables.
inline constexpr const char* Check_Set = "Y";
inline constexpr const char* Check_Clear = "N";

}  // namespace cx
