#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cx {

// Exchange-memory positions run 0..Exchange_Memory_Size-1 (the PDO tables' range); KNX and SDO
// rows can address only 0..Reachable_Size-1.
inline constexpr int Exchange_Memory_Size = 6000;
inline constexpr int Reachable_Size = 1439;

// The tables whose rows place data in the exchange memory, in the editors' order.
enum class MemoryTable {
    KNX,               // KNX_SetAccess.xml, KNX_in_Write
    SDO_Server_Read,   // SDO_Server_CANopen.xml, SDO_Read ("SDO in Read")
    SDO_Server_Write,  // SDO_Server_CANopen.xml, SDO_Write ("SDO in Write")
    SDO_Client_Read,   // SDO_Client_CANopen.xml, SDO_Read
    SDO_Client_Write,  // SDO_Client_CANopen.xml, SDO_Write
    Receive_PDO,       // PDO_CANopen.xml, Receive_PDO
    Transmit_PDO,      // PDO_CANopen.xml, Transmit_PDO
};
inline constexpr int Memory_Table_Count = 7;
inline constexpr MemoryTable Memory_Tables[Memory_Table_Count] = {
    MemoryTable::KNX,          MemoryTable::SDO_Server_Read, MemoryTable::SDO_Server_Write,
    MemoryTable::SDO_Client_Read, MemoryTable::SDO_Client_Write, MemoryTable::Receive_PDO,
    MemoryTable::Transmit_PDO};

enum class Side { KNX, CANopen };

// How a row's data meets the memory.
enum class Flow {
    Puts,    // writes into the memory: SDO in Write, SDO client Read, received PDOs
    Takes,   // reads from the memory: SDO in Read, SDO client Write, transmitted PDOs
    Both,    // KNX rows: received telegrams write, sent telegrams read
};

Side side_of(MemoryTable table);
Flow flow_of(MemoryTable table);
// The table's place among its document's tables (page order): 0 or 1; KNX 0.
int page_of(MemoryTable table);

// One row of a table, numbered from 1 as its editor numbers it.
struct RowRef {
    MemoryTable table = MemoryTable::KNX;
    int row = 0;

    auto operator<=>(const RowRef&) const = default;
};

// One exchange-memory byte a row uses.
struct BytePart {
    int position = 0;          // 0..Exchange_Memory_Size-1
    std::uint8_t bits = 0xFF;  // the bits of the byte the row uses (bit 0 = 1); 0xFF whole byte
    int data_byte = 0;         // the row's data byte (1..) that lands here

    bool operator==(const BytePart&) const = default;
};

// A part of a row's data that has no place in the map: its position is no number or lies
// outside 0..Exchange_Memory_Size-1, or the row's length cannot be read.
struct LeftOut {
    RowRef row;
    std::string attribute;     // the attribute that gives no place, e.g. "Address_B3", "Length"
    std::string value;         // its text

    bool operator==(const LeftOut&) const = default;
};

// What one row of a table puts into or takes from the memory.
struct RowUsage {
    RowRef row;
    std::vector<BytePart> parts;   // in the order of the row's data
    // For people: the KNX row's destination address (as typed, trimmed), the SDO object as
    // "0x2000:01", or the PDO's COB-ID as "0x181"; a value that is no number stays as typed.
    std::string object;
    int node = 0;                  // SDO client rows: the remote node; 0 elsewhere
    std::string mnemonic;
};

// The rows of a configuration as the analysis reads them.
struct MemoryUse {
    std::vector<RowUsage> rows;    // rows using at least one byte, or left out in part
    std::vector<LeftOut> left_out;
};

// The bytes of a KNX row: `bit_mode` < 0 for byte mode (Length bytes from `position`), else the
// bits bit_mode .. bit_mode+length-1 counted from bit 0 of the position byte, across as many
// bytes as they reach. Parts beyond the exchange memory are dropped; returns false when any was.
bool knx_parts(int position, int bit_mode, int length, std::vector<BytePart>& out);

}  // namespace cx
