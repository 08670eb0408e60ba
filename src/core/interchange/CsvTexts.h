/*
 * Fixed numbers of language-table entries: for the CSV reader's problems, for the messages of the
 * table import, and for the dialogs, filters and messages of the grid editors' CSV export and
 * import. A caller passes one of these constants to the language table to get the text in the
 * user's language. Each number must match the entry the table holds, so changing a value changes
 * which text is shown. The trailing comments name what goes into each numbered placeholder of an
 * entry.
 */
#pragma once

namespace cx {

// Language-table entries of the CSV reader's problems.
inline constexpr int Text_Csv_Unterminated_Quote = 2300;
inline constexpr int Text_Csv_Text_After_Quote = 2301;
inline constexpr int Text_Csv_Field_Too_Long = 2302;
inline constexpr int Text_Csv_Too_Many_Fields = 2303;

// Language-table entries of the table import.
inline constexpr int Text_Import_Unknown_Column = 2304;
inline constexpr int Text_Import_Repeated_Column = 2305;
inline constexpr int Text_Import_Key_Column_Missing = 2306;
inline constexpr int Text_Import_Field_Count = 2307;
inline constexpr int Text_Import_Not_An_Item = 2308;
inline constexpr int Text_Import_Not_A_Check_Value = 2309;
inline constexpr int Text_Import_Key_Empty = 2310;
inline constexpr int Text_Import_Over_Capacity = 2311;
inline constexpr int Text_Import_Over_Capacity_Append = 2312;
inline constexpr int Text_Import_Control_Character = 2313;
inline constexpr int Text_Import_No_Header = 2314;
inline constexpr int Text_Import_Not_Text = 2315;
inline constexpr int Text_Import_Rows_After_End = 2316;
inline constexpr int Text_Import_Rows_Beyond_Capacity = 2317;

// Language-table entries of the grid editors' CSV export and import.
inline constexpr int Text_Csv_Export_Action = 2330;
inline constexpr int Text_Csv_Import_Action = 2331;
inline constexpr int Text_Csv_Filter_Semicolon = 2332;
inline constexpr int Text_Csv_Filter_Comma = 2333;
inline constexpr int Text_Csv_Filter_Tab = 2334;
inline constexpr int Text_Csv_Filter_Open = 2335;
inline constexpr int Text_Filter_All_Files = 2336;
inline constexpr int Text_Csv_Import_Caption = 2337;
inline constexpr int Text_Csv_Import_Replace = 2338;
inline constexpr int Text_Csv_Import_Append = 2339;
inline constexpr int Text_Csv_Import_File = 2340;
inline constexpr int Text_Csv_Import_Keep_Good = 2341;
inline constexpr int Text_Import_Button = 2342;
inline constexpr int Text_Import_Cancel = 2343;
inline constexpr int Text_Csv_Import_No_Errors = 2344;
inline constexpr int Text_Csv_Import_Errors = 2345;
inline constexpr int Text_Csv_Error_Line_Column = 2346;
inline constexpr int Text_Csv_Error_Line = 2347;
// The numbers jump from 2347 to 2350, so 2348 and 2349 are not named here. A new constant must use
// a number that none of the values in this file already uses.
inline constexpr int Text_Csv_Separator_Comma = 2350;
inline constexpr int Text_Csv_Separator_Semicolon = 2351;
inline constexpr int Text_Csv_Separator_Tab = 2352;
inline constexpr int Text_Csv_File_Too_Large = 2353;        // %1 file, %2 limit in MB
inline constexpr int Text_Csv_Append_Overwrites = 2354;     // %1 rows, %2 first row, %3 row in use
inline constexpr int Text_Csv_Export_Caption = 2355;
inline constexpr int Text_Csv_Export_After_Empty = 2356;    // %1 empty row, %2 rows after it
inline constexpr int Text_Csv_Export_Key_Missing = 2357;    // %1 row, %2 key column header

}  // namespace cx
