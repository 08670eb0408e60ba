#pragma once
#include <vector>

#include "core/editors/AccessTable.h"
#include "core/editors/CheckResult.h"
#include "core/editors/TableSchema.h"

namespace cx {

// Grid columns of the SDO client read table (sga "SDO Read").
enum class SDOClientReadColumn {
    Device_ID = 1, Index, SubIndex, NByte, Poll_Time, Address_B1, Address_B2, Address_B3,
    Address_B4, Mnemonic,
};
// Grid columns of the SDO client write table (sgb "SDO Write").
enum class SDOClientWriteColumn {
    Device_ID = 1, Index, SubIndex, NByte, Poll_Time, On_Change, Address_B1, Address_B2,
    Address_B3, Address_B4, Mnemonic,
};
inline constexpr int col(SDOClientReadColumn c) { return static_cast<int>(c); }
inline constexpr int col(SDOClientWriteColumn c) { return static_cast<int>(c); }

inline constexpr int SDO_Client_Rows = 256;
inline constexpr int SDO_Client_NByte = 1439;   // PROFINET_NByte_IN / PROFINET_NByte_OUT

// Texts of one SDO client table's checks; the address texts of bytes 2..4 follow address_b1.
struct SDOClientTexts {
    int device_id, index, sub_index, nbyte, poll_time, address_b1;
};
inline constexpr SDOClientTexts Text_SDO_Read{547, 548, 549, 550, 551, 552};
inline constexpr SDOClientTexts Text_SDO_Write{556, 557, 558, 559, 560, 561};

// SDO_Client_CANopen.xml: root SDO_Client_CANopen, sections SDO_Read and SDO_Write.
const DocumentSchema& sdo_client_schema();

// Every failing row, read table first, each with the first check it fails.
std::vector<Finding> check_sdo_client_access(const AccessDocument& doc);

}  // namespace cx
