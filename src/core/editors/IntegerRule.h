#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace cx {

// How a cell or element text is read as an integer: leading spaces skipped, an optional "+" or
// "-", then decimal digits or hexadecimal digits after "$", "x", "X", "0x" or "0X"; the text must
// end right after the last digit, so a trailing blank makes it no number. Empty text, any other
// text and values outside the 32-bit signed range give no value.
std::optional<std::int32_t> read_integer(std::string_view text);

// read_integer, with `fallback` for a text that is no number.
std::int32_t integer_or(std::string_view text, std::int32_t fallback);

// The editors' reading: a text that is no number counts as -1, which every range check refuses.
inline std::int32_t cell_integer(std::string_view text) { return integer_or(text, -1); }

// True when the text is a number in lo..hi by the integer rule.
bool integer_in_range(std::string_view text, std::int64_t lo, std::int64_t hi);

}  // namespace cx
