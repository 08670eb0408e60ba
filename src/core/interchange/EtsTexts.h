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

}  // namespace cx
