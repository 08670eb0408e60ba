#pragma once
#include <string>

// A JSON string literal of UTF-8 text (quotes included): the quote, the backslash and control
// characters are escaped, everything else is kept.
std::string json_string(const std::string& text);
