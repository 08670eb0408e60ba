#pragma once
#include <vector>

#include "core/editors/AccessTable.h"
#include "core/editors/CheckResult.h"
#include "core/editors/TableSchema.h"

namespace cx {

// Grid columns of the Receive PDO table (sga).
enum class PDOReceiveColumn {
    COB_ID = 1, Dimension, Address_B1, Address_B2, Address_B3, Address_B4, Address_B5,
    Address_B6, Address_B7, Address_B8, TimeOut, Mnemonic,
};
// Grid columns of the Transmit PDO table (sgb).
enum class PDOTransmitColumn {
    COB_ID = 1, Dimension, Address_B1, Address_B2, Address_B3, Address_B4, Address_B5,
    Address_B6, Address_B7, Address_B8, Send_Time, On_Change, Mnemonic,
};
inline constexpr int col(PDOReceiveColumn c) { return static_cast<int>(c); }
inline constexpr int col(PDOTransmitColumn c) { return static_cast<int>(c); }

inline constexpr int PDO_Rows = 30;
inline constexpr int PDO_NByte = 6000;   // PROFINET_NByte_IN / PROFINET_NByte_OUT

// Texts of one PDO table's checks; the address texts of bytes 2..8 follow address_b1.
struct PDOTexts {
    int cob_id, dimension, address_b1, time;
};
inline constexpr PDOTexts Text_Receive_PDO{602, 603, 604, 612};
inline constexpr PDOTexts Text_Transmit_PDO{613, 614, 615, 623};

// PDO_CANopen.xml: root PDO_CANopen, sections Receive_PDO and Transmit_PDO.
const DocumentSchema& pdo_schema();

// Every failing row, receive table first, each with the first check it fails.
std::vector<Finding> check_pdo_access(const AccessDocument& doc);

}  // namespace cx
