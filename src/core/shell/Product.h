#pragma once

namespace cx {

// Fixed identity of the product; not language texts.
inline constexpr const char* Product_Code = "CX4410";
inline constexpr const char* Product_Desc = "CANopen / KNX - Converter";
inline constexpr const char* Main_Title = "Norvane - Configurator CX4410 - CANopen / KNX ";
inline constexpr const char* Program_Version = "1.000";
// The program's name on the desktop: menu entry, message boxes, --version.
inline constexpr const char* Program_Name = "CX4410 Configurator";
inline constexpr const char* Default_IP_Address = "192.168.2.205";
inline constexpr const char* Default_Language = "English";

}  // namespace cx
