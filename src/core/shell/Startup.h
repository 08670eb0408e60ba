#pragma once
#include "core/shell/ShellState.h"

namespace cx {

// The start-up steps of the shell that come before the language is loaded: creates MASTER,
// PROJECTS and LANGUAGE below Program_Folder where missing (one level; a failure is left to the
// operations that use the folder later), then reads the settings file (Read_Setting).
// No configuration is active afterwards.
void prepare_workspace(ShellState& state);

// The start-up decision on the configuration remembered from the last run: it becomes active
// when its folder still exists below PROJECTS and its name is a single folder name; otherwise
// none is active and Active_Conf_Name keeps the remembered name, to be written back at close.
// Recomputes the document paths either way. Returns whether a configuration is active.
bool decide_active_configuration(ShellState& state);

}  // namespace cx
