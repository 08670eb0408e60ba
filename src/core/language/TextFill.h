#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace cx {

// A language text with its blanks filled in: "%1" .. "%9" become the values given, in order, so a
// translation may put them where its grammar wants them. A "%n" without a value, and any other
// "%", stay as they are.
std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace cx
