#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/editors/AccessTable.h"
#include "core/editors/CheckResult.h"
#include "core/editors/TableSchema.h"

namespace cx {

// Grid columns of the KNX access table (ACG_KNX_in_Write).
enum class KNXColumn {
    Enable = 1, Source_Address, Destination_Address, APCI, Priority, Format, Extended, ReTest,
    On_Command, On_Change, On_Timer, Poll_Time, Position, Bit_Mode, Length, Mnemonic,
};
inline constexpr int col(KNXColumn c) { return static_cast<int>(c); }

// Items of the table's lists, in list order.
inline constexpr std::array<const char*, 2> APCI_Items = {"Read", "Write"};
inline constexpr std::array<const char*, 4> Priority_Items = {"System", "Urgent", "Normal", "Low"};
inline constexpr std::array<const char*, 10> Format_Items = {
    "None",         "Swap16",       "Swap32",
    "Swap All",     "Int to Float", "Float to Int",
    "Float16 to Float32",           "Float16 to Int",
    "Float16 to Int * 10",          "Float16 to Int * 100"};
inline constexpr std::array<const char*, 9> Bit_Mode_Items = {"No", "0", "1", "2", "3",
                                                              "4",  "5", "6", "7"};

inline constexpr int KNX_Rows = 512;
inline constexpr int KNX_Max_Num_Byte = 1439;   // exchange-memory bytes for KNX rows

// Texts of the KNX table's checks.
inline constexpr int Text_KNX_Source_Address = 218;
inline constexpr int Text_KNX_Destination_Individual = 219;
inline constexpr int Text_KNX_Destination_Group = 229;
inline constexpr int Text_KNX_APCI = 220;
inline constexpr int Text_KNX_Priority = 221;
inline constexpr int Text_KNX_Format = 350;
inline constexpr int Text_KNX_Poll_Time = 222;
inline constexpr int Text_KNX_Position = 223;            // followed by the last position
inline constexpr int Text_KNX_Bit_Mode = 224;
inline constexpr int Text_KNX_Length = 225;              // followed by the largest Length
inline constexpr int Text_KNX_Position_Plus_Length = 226;   // followed by Max_Num_Byte

// KNX_SetAccess.xml: root BACnet_to_KNX, sections KNX_in_Read (always empty, never read) and
// KNX_in_Write (the table).
const DocumentSchema& knx_access_schema();

// Whether a KNX row is enabled: its Enable text, trimmed and upper-cased, is "Y"; a row without
// an Enable attribute (nullopt) is enabled. Checks, grid and image compiler decide by this one
// rule.
bool knx_row_enabled(std::optional<std::string_view> enable);

// Largest Length for a Bit Mode and Extended cell: 14, 255 (bytes) or 112, 2040 (bits).
int knx_max_length(std::string_view bit_mode, std::string_view extended);

// Every failing enabled row up to the table end, each with the first check it fails.
std::vector<Finding> check_knx_access(const AccessDocument& doc);

}  // namespace cx
