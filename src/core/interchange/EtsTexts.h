/*
 * Numeric keys into the language table for the group-address reader's failures, the import's skip
 * reasons, its summary and the KNX editor's import texts. Each value is passed to LangTable::text,
 * as the describe functions do, so it must match its entry in the language table and stay unique;
 * changing one shows a different text.
 */
#pragma once

namespace cx {

// Language-table entries of the group-address export reader.
inline constexpr int Text_Ets_Empty = 2400;
inline constexpr int Text_Ets_Not_Text = 2401;
inline constexpr int Text_Ets_Csv_Syntax = 2402;
inline constexpr int Text_Ets_No_Address_Column = 2403;
inline constexpr int Text_Ets_Xml_Malformed = 2404;
inline constexpr int Text_Ets_Xml_Doctype = 2405;
inline constexpr int Text_Ets_Xml_Not_Export = 2406;
inline constexpr int Text_Ets_Xml_Without_Dpts = 2407;

// Why an address of an export is not imported.
inline constexpr int Text_Ets_Skip_No_Dpt = 2408;
// Together with the entry above, one text for each EtsSkip value, chosen in describe's switch.
inline constexpr int Text_Ets_Skip_Unknown_Dpt = 2409;
inline constexpr int Text_Ets_Skip_Duplicate = 2410;
inline constexpr int Text_Ets_Skip_Present = 2411;
inline constexpr int Text_Ets_Skip_Not_Group_Address = 2412;
// These two texts take a number, which describe fills in: KNX_Rows and KNX_Max_Num_Byte.
inline constexpr int Text_Ets_Skip_Table_Full = 2413;
inline constexpr int Text_Ets_Skip_Memory_Full = 2414;

// The outcome of an import.
inline constexpr int Text_Ets_Summary = 2415;

// Language-table entries of the KNX editor's import from ETS.
inline constexpr int Text_Ets_Import_Action = 2430;
inline constexpr int Text_Ets_Filter = 2431;
inline constexpr int Text_Ets_Import_Caption = 2432;
inline constexpr int Text_Ets_Import_File = 2433;
inline constexpr int Text_Ets_Format_Dpt9 = 2435;
inline constexpr int Text_Ets_Format_Dpt14 = 2436;
inline constexpr int Text_Ets_Group_Names = 2437;
inline constexpr int Text_Ets_Update = 2438;
inline constexpr int Text_Ets_Start_Position = 2439;
inline constexpr int Text_Ets_Size_Without_Dpt = 2440;
inline constexpr int Text_Ets_Bits = 2441;
inline constexpr int Text_Ets_Bytes = 2442;
inline constexpr int Text_Ets_Rows = 2443;
inline constexpr int Text_Ets_Not_Imported = 2444;
inline constexpr int Text_Ets_Skipped_Line = 2445;
inline constexpr int Text_Ets_First_Free = 2447;
inline constexpr int Text_Ets_Choices_Fail = 2448;
inline constexpr int Text_Ets_Added = 2449;
inline constexpr int Text_Ets_Updated = 2450;
inline constexpr int Text_Ets_Row_Cells = 2451;
inline constexpr int Text_Ets_File_Too_Large = 2452;
inline constexpr int Text_Ets_Cannot_Import = 2453;
inline constexpr int Text_Ets_Report = 2454;
inline constexpr int Text_Ets_Report_Skipped = 2455;
inline constexpr int Text_Ets_Report_More = 2456;

}  // namespace cx
