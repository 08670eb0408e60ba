#pragma once
#include <filesystem>
#include <string>

#include "core/shell/ShellState.h"

namespace cx {

// Reads the settings file state.settings_file() into the remembered values of state
// (Active_Conf_Name, Last_IP_Address, Language_Name, Enable_Internet, Enable_Update).
// A missing file, one that cannot be read or one that is not XML gives all defaults; a missing or
// malformed element gives that value's default only. A flag is set only by the exact text "1".
void Read_Setting(ShellState& state);

// The settings document for the current values: root Conf_Settings, no declaration, no comments,
// no indentation.
std::string settings_document(const ShellState& state);

// Writes settings_document() to state.settings_file(), replacing it atomically. Throws cx::Error
// naming the file and the reason when it cannot be written; the old file is then intact.
void Save_Setting(const ShellState& state);

}  // namespace cx
