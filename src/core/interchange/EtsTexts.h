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
inline constexpr int Text_Ets_Skip_Unknown_Dpt = 2409;
inline constexpr int Text_Ets_Skip_Duplicate = 2410;
inline constexpr int Text_Ets_Skip_Present = 2411;
inline constexpr int Text_Ets_Skip_Not_Group_Address = 2412;
inline constexpr int Text_Ets_Skip_Table_Full = 2413;
inline constexpr int Text_Ets_Skip_Memory_Full = 2414;

// The outcome of an import.
inline constexpr int Text_Ets_Summary = 2415;

}  // namespace cx
