/*
 * Names the language-table entry numbers used by the shell's windows and dialogs; a window looks
 * up each number to get its text in the chosen language. The constants are grouped by window, but
 * the numbers are not contiguous: the main window's entries run from 1 to 21 and then jump to 867
 * through 875.
 */
#pragma once

namespace cx {

// Language-table entries of the main window, the update notice, the new-configuration dialog,
// the open-configuration dialog and the options dialog.
inline constexpr int Text_Begin = 0;
// Step n is Text_Step_First + n - 1, so Step 8 is entry 8, and entry 9 comes right after it.
inline constexpr int Text_Step_First = 1;  // "Step 1" .. "Step 8" follow one another
inline constexpr int Text_No_Configuration_Opened = 9;
inline constexpr int Text_Use_Step_One = 10;
inline constexpr int Text_Opened_Configuration = 11;
inline constexpr int Text_Information = 12;
inline constexpr int Text_Options = 13;
inline constexpr int Text_Close_Configurator = 14;
inline constexpr int Text_New_Configuration = 15;
inline constexpr int Text_Open_Configuration = 16;
inline constexpr int Text_Update_Device = 17;
inline constexpr int Text_Project_Not_Valid = 18;
inline constexpr int Text_Set_Communication = 20;
inline constexpr int Text_KNX_Access = 21;
inline constexpr int Text_Set_SDO_Server = 867;
inline constexpr int Text_Set_SDO_Client = 868;
inline constexpr int Text_Set_PDO_Access = 869;
inline constexpr int Text_EDS_File = 875;

// Entry 19 lies numerically among the main window's entries, though it belongs to the update
// notice.
inline constexpr int Text_New_Version_Available = 19;

inline constexpr int Text_New_Project_Caption = 25;
inline constexpr int Text_New_Project_Description = 26;
inline constexpr int Text_New_Project_Name = 27;
inline constexpr int Text_New_Project_OK = 28;
inline constexpr int Text_New_Project_Cancel = 29;

inline constexpr int Text_Open_Conf_Caption = 33;
inline constexpr int Text_Open_Conf_Description = 34;
inline constexpr int Text_Open_Conf_List = 35;
inline constexpr int Text_Open_Conf_OK = 36;
inline constexpr int Text_Open_Conf_Cancel = 37;

inline constexpr int Text_Options_Caption = 38;
inline constexpr int Text_Options_Description = 39;
inline constexpr int Text_Options_Language_Tab = 40;
inline constexpr int Text_Options_Connection_Tab = 41;
inline constexpr int Text_Options_Selected_Language = 42;   // "Selected Language : "
// The page line reads this text, the page number, Text_Options_Page_Of and the page count, e.g.
// "Page 2 / 3".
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
// The language-change question is assembled from entry 54, the old language, entry 55, the new
// language and entry 56.
inline constexpr int Text_Options_Change_Language = 54;     // "... from " <old>
inline constexpr int Text_Options_Change_Language_To = 55;  // " to " <new>
inline constexpr int Text_Options_Change_Language_End = 56; // "?"

}  // namespace cx
