#pragma once
#include <vector>

#include "core/editors/AccessTable.h"
#include "core/editors/CheckResult.h"
#include "core/editors/TableSchema.h"

namespace cx {

// Grid columns of both SDO server tables (sga "SDO in Read", sgb "SDO in Write").
enum class SDOServerColumn {
    Index = 1, SubIndex, NByte, Address_B1, Address_B2, Address_B3, Address_B4, Mnemonic,
};
inline constexpr int col(SDOServerColumn c) { return static_cast<int>(c); }

inline constexpr int SDO_Server_Rows = 500;
inline constexpr int SDO_Server_NByte = 1439;   // PROFINET_NByte_IN / PROFINET_NByte_OUT

// Texts of one SDO server table's checks; the address texts of bytes 2..4 follow address_b1.
struct SDOServerTexts {
    int index, sub_index, nbyte, address_b1;
};
inline constexpr SDOServerTexts Text_SDO_In_Read{500, 501, 502, 503};
inline constexpr SDOServerTexts Text_SDO_In_Write{507, 508, 509, 510};

// Whether an SDO's N Byte is a data length the gateway takes: 1, 2 or 4 (client and server).
constexpr bool sdo_length_valid(int nbyte) { return nbyte == 1 || nbyte == 2 || nbyte == 4; }

// SDO_Server_CANopen.xml: root SDO_Server_CANopen, sections SDO_Read and SDO_Write.
const DocumentSchema& sdo_server_schema();

// Every failing row, read table first, each with the first check it fails.
std::vector<Finding> check_sdo_server_access(const AccessDocument& doc);

}  // namespace cx
