#pragma once
#include <stdexcept>
#include <string>

namespace cx {

// A failure the user must be told about: an unreadable document, a file that cannot be written,
// a compile stopped by a bad value. what() is the complete, user-readable message (which file,
// which row, what is wrong). Dialogs and the command-line tool catch it at their boundary.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace cx
