#pragma once
#include <string>
#include <string_view>

namespace cx {

// Text for XML, XHTML and SVG content and attribute values: & < > " ' as references; bytes
// that are not valid UTF-8 and control characters other than tab, line feed and carriage return
// (which markup cannot hold) become U+FFFD. Never fails.
std::string markup_escape(std::string_view text);
// Appends markup_escape(text) to out.
void append_escaped(std::string& out, std::string_view text);

}  // namespace cx
