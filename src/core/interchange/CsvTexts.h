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

}  // namespace cx
