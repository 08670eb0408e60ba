#pragma once

namespace cx {

// Numbers of the program's own texts (see Own_Text_First), grouped by the part of the program
// that shows them. English defaults in DefaultTexts.cpp.

// Workspace and About box.
inline constexpr int Text_Workspace_Not_Created = 2100;  // followed by the folder and the reason
inline constexpr int Text_About_Workspace = 2101;        // caption before the workspace folder

}  // namespace cx
