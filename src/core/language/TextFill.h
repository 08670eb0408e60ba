#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace cx {

// A language text with its placeholders filled: "%1" .. "%9" become the arguments in order
// ("%1" the first). A placeholder without an argument, and "%%", stay as they are, so a
// translation that drops or repeats a placeholder still gives a readable text.
std::string fill_text(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace cx
