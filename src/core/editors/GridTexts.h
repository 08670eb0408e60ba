#pragma once

namespace cx {

// Language-table entries of the access-table editors' own features (the grid's question at the
// table end, clipboard, find bar, menus). "%1".."%9" are filled in by fill_in().
inline constexpr int Text_Rows_After_Empty_Row = 2200;   // %1 empty row, %2 rows after it
inline constexpr int Text_Row_After_Empty_Row = 2201;    // %1 empty row (one row after it)
inline constexpr int Text_Row_Without_Key = 2202;        // %1 row, %2 key column header
inline constexpr int Text_Rows_Not_Shown = 2203;         // %1 rows left out, %2 table, %3 capacity
inline constexpr int Text_Insert_Drops_Last_Row = 2204;  // %1 last row
inline constexpr int Text_Find = 2205;
inline constexpr int Text_Find_Previous = 2206;
inline constexpr int Text_Find_Next = 2207;
inline constexpr int Text_Not_Found = 2208;
inline constexpr int Text_Go_To_Row = 2209;
inline constexpr int Text_Close_Bar = 2210;
inline constexpr int Text_Reset_Column_Widths = 2211;
inline constexpr int Text_Paste_Not_An_Item = 2212;      // %1 row, %2 column header, %3 value
inline constexpr int Text_Paste_Not_A_Check = 2213;      // %1 row, %2 column header, %3 value
inline constexpr int Text_Paste_Does_Not_Fit = 2214;     // %1 rows, %2 columns, %3 row, %4 column
inline constexpr int Text_Undo = 2215;
inline constexpr int Text_Redo = 2216;
inline constexpr int Text_Cut = 2217;
inline constexpr int Text_Copy = 2218;
inline constexpr int Text_Paste = 2219;
inline constexpr int Text_Clear_Cells = 2220;
inline constexpr int Text_Find_Menu = 2221;
inline constexpr int Text_Go_To_Row_Menu = 2222;
inline constexpr int Text_Row_Range = 2223;              // %1 last row

// The question of Cancel after changes, shared with the communication editor.
inline constexpr int Text_Exit_Without_Saving = 167;

}  // namespace cx
