#pragma once

namespace cx {

// Numbers of the program's own texts (see Own_Text_First), grouped by the part of the program
// that shows them. English defaults in DefaultTexts.cpp.

// Workspace and About box.
inline constexpr int Text_Workspace_Not_Created = 2100;  // followed by the folder and the reason
inline constexpr int Text_About_Workspace = 2101;        // caption before the workspace folder

// Update wizard: the ping run, the status line of an updater run and the message at its end.
inline constexpr int Text_Pinging = 2000;
inline constexpr int Text_Status_Running = 2001;
inline constexpr int Text_Status_Finished = 2002;
inline constexpr int Text_Status_Failed = 2003;  // followed by the status number
inline constexpr int Text_Status_Still_Running = 2004;
inline constexpr int Text_Status_Not_Started = 2005;
inline constexpr int Text_Updater_Finished = 2007;
inline constexpr int Text_Updater_Failed = 2008;  // followed by the status number
inline constexpr int Text_Updater_Still_Running = 2009;
inline constexpr int Text_Updater_Not_Started = 2010;

// Software options: shown while the version check on request waits for the answer.
inline constexpr int Text_Checking_Version = 2006;

}  // namespace cx
