#pragma once
#include <string>

#include "core/language/LangTable.h"
#include "core/language/OwnTexts.h"

namespace cx {

// Language-table entries of the update wizard.
inline constexpr int Text_Wizard_Title = 57;
inline constexpr int Text_Insert_IP_Address = 58;
inline constexpr int Text_Check_Connection = 59;
inline constexpr int Text_Ping = 60;
inline constexpr int Text_Cancel = 61;
inline constexpr int Text_Next = 62;
inline constexpr int Text_Update_Options = 63;
inline constexpr int Text_Firmware = 64;
inline constexpr int Text_Read_Firmware = 65;
inline constexpr int Text_Configuration = 66;
inline constexpr int Text_Read_Configuration = 67;
inline constexpr int Text_Execute = 68;
inline constexpr int Text_Device_Found = 69;
inline constexpr int Text_Device_Not_Found = 70;
inline constexpr int Text_Check_IP_Address = 71;
inline constexpr int Text_Device_Not_In_Network = 72;

// The gateway this program configures, named after the address prompt.
inline constexpr const char* Gateway_Name = "GX4410";

// The address prompt: text 58 followed by " GX4410".
inline std::string ip_address_label(const LangTable& lang) {
    return lang.text(Text_Insert_IP_Address) + " " + Gateway_Name;
}

}  // namespace cx
