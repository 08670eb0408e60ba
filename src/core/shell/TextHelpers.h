#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace cx {

// Removes leading and trailing characters with codes up to 32 (blanks and control characters);
// an empty or all-blank text gives an empty view.
std::string_view trim(std::string_view text);

// True when the text is empty after trim().
bool is_blank(std::string_view text);

// ASCII upper- and lower-casing; other bytes, UTF-8 sequences among them, are kept as they are.
char upper_case(char c);
std::string upper_case(std::string_view text);
std::string lower_case(std::string_view text);

// True when both texts are the same after upper_case().
bool same_ignoring_case(std::string_view a, std::string_view b);

// Order of texts by upper_case(), ties broken by the texts themselves, so that the order is
// total and does not depend on the input order.
bool less_ignoring_case(std::string_view a, std::string_view b);

// Upper-case hexadecimal digits of `value`, at least `digits` of them: hex_digits(26, 4) is
// "001A". No prefix.
std::string hex_digits(std::uint64_t value, int digits);

// A JSON string literal of UTF-8 text (quotes included): the quote, the backslash and control
// characters are escaped, everything else is kept.
std::string json_string(std::string_view text);

}  // namespace cx
