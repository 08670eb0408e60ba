#pragma once

namespace cx {

// Language-table entries of the update notice, the new-configuration dialog and the options
// dialog.
inline constexpr int Text_New_Version_Available = 19;

inline constexpr int Text_New_Project_Caption = 25;
inline constexpr int Text_New_Project_Description = 26;
inline constexpr int Text_New_Project_Name = 27;
inline constexpr int Text_New_Project_OK = 28;
inline constexpr int Text_New_Project_Cancel = 29;

inline constexpr int Text_Options_Caption = 38;
inline constexpr int Text_Options_Description = 39;
inline constexpr int Text_Options_Language_Tab = 40;
inline constexpr int Text_Options_Connection_Tab = 41;
inline constexpr int Text_Options_Selected_Language = 42;   // "Selected Language : "
inline constexpr int Text_Options_Page = 43;                // "Page "
inline constexpr int Text_Options_Page_Of = 44;             // " / "
inline constexpr int Text_Options_Previous = 45;
inline constexpr int Text_Options_Next = 46;
inline constexpr int Text_Options_Enable_Internet = 47;
inline constexpr int Text_Options_Check_At_Start = 48;
inline constexpr int Text_Options_Check_Update = 49;
inline constexpr int Text_Options_OK = 50;
inline constexpr int Text_Options_Cancel = 51;
inline constexpr int Text_Options_Update_Available = 52;
inline constexpr int Text_Options_No_Update = 53;
inline constexpr int Text_Options_Change_Language = 54;     // "... from " <old>
inline constexpr int Text_Options_Change_Language_To = 55;  // " to " <new>
inline constexpr int Text_Options_Change_Language_End = 56; // "?"

}  // namespace cx
