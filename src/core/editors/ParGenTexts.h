/*
 * Language-table numbers for the captions, group titles and labels of the communication parameters
 * editor, each looked up as a LangTable text. The numbers of its check messages sit beside the
 * validation in ParGenDocument.h. The numbers are not contiguous, so a new label needs its own
 * entry rather than an offset from a neighbour.
 */
#pragma once

namespace cx {

// Language-table entries of the communication parameters editor (TFParGen).
inline constexpr int Text_ParGen_Caption = 90;
inline constexpr int Text_ParGen_Description = 91;
inline constexpr int Text_ParGen_OK = 92;
inline constexpr int Text_ParGen_Cancel = 93;
inline constexpr int Text_ParGen_KNX_Group = 94;
inline constexpr int Text_ParGen_KNX_Type = 95;
inline constexpr int Text_ParGen_KNX_ID_Dev = 96;
inline constexpr int Text_ParGen_Ethernet_Group = 116;
inline constexpr int Text_ParGen_IP_Address_Label = 117;
inline constexpr int Text_ParGen_Subnet_Mask_Label = 118;
inline constexpr int Text_ParGen_Gateway_Label = 119;
inline constexpr int Text_ParGen_Collapse = 121;
inline constexpr int Text_ParGen_Expand = 122;
inline constexpr int Text_ParGen_Exit_Without_Saving = 167;
inline constexpr int Text_ParGen_CANopen_Group = 353;
inline constexpr int Text_ParGen_CANopen_ID_Dev = 354;
inline constexpr int Text_ParGen_CANopen_Baud = 355;
inline constexpr int Text_ParGen_Set_Operational = 356;
inline constexpr int Text_ParGen_Network_Start = 357;
inline constexpr int Text_ParGen_SDO_TimeOut_Label = 358;

}  // namespace cx
