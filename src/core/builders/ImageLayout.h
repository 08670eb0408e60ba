#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The configuration image: a fixed 79 872-byte file that the gateway reads in place at its
// configuration base address. Every number of the format lives in this header.
namespace cx::image {

inline constexpr std::size_t Image_Size = 0x13800;
inline constexpr std::uint32_t Base_Address = 0x55000;

inline constexpr std::size_t Can_Entry_Size = 32;
inline constexpr std::size_t Knx_Entry_Size = 20;
inline constexpr int Address_Slots = 8;
inline constexpr std::uint16_t Empty_Slot = 0xFFFF;

// The six CANopen exchange tables, in image order.
enum class CanTable { SdoServerRead, SdoServerWrite, SdoClientRead, SdoClientWrite, ReceivePdo,
                      TransmitPdo };
inline constexpr std::size_t Can_Table_Count = 6;

// The two KNX tables, in image order.
enum class KnxTable { Read, Write };
inline constexpr std::size_t Knx_Table_Count = 2;

struct TableLayout {
    const char* name;         // as `dump` prints it
    std::size_t offset;       // in the image
    std::size_t capacity;     // entries
    std::size_t entry_size;
    std::size_t address_field;  // general-block offset of the table's gateway address
    std::size_t count_field;    // general-block offset of its used-entry count
    std::uint32_t address() const { return Base_Address + static_cast<std::uint32_t>(offset); }
};

inline constexpr std::array<TableLayout, Can_Table_Count> Can_Tables = {{
    {"SDO server read", 0x00000, 512, Can_Entry_Size, 0x0E0, 0x0AC},
    {"SDO server write", 0x04000, 512, Can_Entry_Size, 0x0E4, 0x0B0},
    {"SDO client read", 0x08000, 256, Can_Entry_Size, 0x0E8, 0x0B4},
    {"SDO client write", 0x0A000, 256, Can_Entry_Size, 0x0EC, 0x0B8},
    {"Receive PDO", 0x0C000, 128, Can_Entry_Size, 0x0F0, 0x0BC},
    {"Transmit PDO", 0x0D000, 128, Can_Entry_Size, 0x0F4, 0x0C0},
}};

inline constexpr std::array<TableLayout, Knx_Table_Count> Knx_Tables = {{
    {"KNX read", 0x0E000, 512, Knx_Entry_Size, 0x1BC, 0x1C4},
    {"KNX write", 0x10800, 512, Knx_Entry_Size, 0x1C0, 0x1C8},
}};

constexpr const TableLayout& layout(CanTable t) { return Can_Tables[static_cast<std::size_t>(t)]; }
constexpr const TableLayout& layout(KnxTable t) { return Knx_Tables[static_cast<std::size_t>(t)]; }

// General block: at the end of the image; offsets below are relative to it.
inline constexpr std::size_t General_Offset = 0x13000;
inline constexpr std::size_t General_Size = 0x800;
namespace general {
inline constexpr std::size_t Bit_Rate = 0x000;             // u32, bit/s
inline constexpr std::size_t IP_Address = 0x028;           // 4 x u8
inline constexpr std::size_t Subnet_Mask = 0x02C;          // 4 x u8
inline constexpr std::size_t Default_Gateway = 0x030;      // 4 x u8
inline constexpr std::size_t Node_ID = 0x09C;              // u32
inline constexpr std::size_t Startup_Flags = 0x0A0;        // u32
inline constexpr std::size_t Network_Start_Delay = 0x0A4;  // u32, ms
inline constexpr std::size_t SDO_Timeout = 0x0A8;          // u32, 0.1 ms
inline constexpr std::size_t Knx_Individual_Address = 0x1CE;  // u16
// Exist only in the image, not in the gateway's copy of the block; part of the checksum.
inline constexpr std::size_t Inserted_Zeros = 0x70C;
inline constexpr std::size_t Inserted_Zeros_Size = 108;
inline constexpr std::size_t Checksum = 0x7FC;             // u32, byte sum of 0x000..0x7FB
}  // namespace general

inline constexpr std::uint32_t Startup_Set_Operational = 0x1;
inline constexpr std::uint32_t Startup_Network_Start = 0x2;

// Values the gateway expects in fields this product does not use.
struct FixedValue {
    std::size_t offset;  // in the general block
    unsigned width;      // bytes
    std::uint32_t value;
};
inline constexpr std::array<FixedValue, 22> General_Fixed_Values = {{
    {0x00C, 4, 9600}, {0x010, 2, 8}, {0x034, 2, 10000}, {0x036, 2, 10001}, {0x038, 2, 10001},
    {0x03C, 4, 9600}, {0x040, 2, 8}, {0x194, 4, 38400}, {0x1AF, 1, 1},
    {0x1B4, 1, 8}, {0x1B5, 1, 8}, {0x1B6, 1, 8}, {0x1B7, 1, 8},
    {0x1B8, 1, 8}, {0x1B9, 1, 8}, {0x1BA, 1, 8}, {0x1BB, 1, 8},
    {0x1CC, 2, 3671}, {0x1D4, 2, 50000}, {0x1D6, 2, 50001}, {0x1D8, 2, 50002}, {0x1DE, 2, 512},
}};

// CAN bit rates by the index that ParGen.xml stores.
inline constexpr std::array<std::uint32_t, 9> Bit_Rates = {
    10000, 20000, 50000, 100000, 125000, 250000, 500000, 800000, 1000000};

// Direction byte of a CANopen entry.
inline constexpr std::uint8_t Direction_Read = 0;
inline constexpr std::uint8_t Direction_Write = 1;
inline constexpr std::uint8_t Direction_Write_On_Change = 3;

// SDO data byte k (1..4) goes to address slot 4 + k; PDO data byte k to slot k.
inline constexpr int SDO_First_Slot = 4;

// KNX entry priority byte.
namespace knx_priority {
inline constexpr std::uint8_t System = 0;
inline constexpr std::uint8_t Normal = 1;
inline constexpr std::uint8_t Urgent = 2;
inline constexpr std::uint8_t Low = 3;
}  // namespace knx_priority

// KNX entry APCI field: read and write; any other value is stored as given.
inline constexpr std::uint16_t Apci_Read = 0x0000;
inline constexpr std::uint16_t Apci_Write = 0x0080;

// KNX entry flags.
namespace knx_flag {
inline constexpr std::uint16_t On_Change = 0x0001;
inline constexpr std::uint16_t ReTest = 0x0002;
inline constexpr std::uint16_t On_Command = 0x0008;
inline constexpr std::uint16_t Extended = 0x0010;
inline constexpr std::uint16_t Group_Destination = 0x0020;
inline constexpr std::uint16_t Bit_Mode = 0x0040;
inline constexpr std::uint16_t Conversion_Mask = 0xF000;
// The data conversion code sits in the top four bits: code << Conversion_Shift.
inline constexpr int Conversion_Shift = 12;
}  // namespace knx_flag

// KNX addresses are stored as the raw values of KnxIndividualAddress and KnxGroupAddress.

// One entry of the six CANopen tables. Default-constructed = the cleared (empty) entry.
struct CanEntry {
    std::uint32_t cob_id = 0;
    std::uint16_t index = 0;
    std::uint8_t sub_index = 0;
    std::uint8_t node_id = 0;
    std::uint32_t time = 0;
    std::array<std::uint16_t, Address_Slots> address_slots{Empty_Slot, Empty_Slot, Empty_Slot, Empty_Slot,
                                                   Empty_Slot, Empty_Slot, Empty_Slot, Empty_Slot};
    std::uint8_t length = 0;
    std::uint8_t direction = 0;
    std::uint16_t reserved = 0;
    bool operator==(const CanEntry&) const = default;
};

// One entry of the two KNX tables. Default-constructed = the cleared (all-zero) entry.
struct KnxEntry {
    std::uint32_t poll_time = 0;
    std::uint32_t reserved = 0;
    std::uint8_t priority = 0;
    std::uint8_t length = 0;
    std::uint16_t flags = 0;
    std::uint16_t apci = 0;
    std::uint16_t source = 0;
    std::uint16_t destination = 0;
    std::uint16_t position = 0;
    bool operator==(const KnxEntry&) const = default;
};

// The settings of the general block. Table addresses, used-entry counts and the fixed values
// are not kept here: the serializer takes them from the layout and the tables.
struct GeneralRecord {
    std::uint32_t bit_rate = 125000;
    std::array<std::uint8_t, 4> ip_address{192, 168, 2, 205};
    std::array<std::uint8_t, 4> subnet_mask{255, 255, 255, 0};
    std::array<std::uint8_t, 4> default_gateway{255, 255, 255, 255};
    std::uint32_t node_id = 0;
    std::uint32_t startup_flags = 0;
    std::uint32_t network_start_delay_ms = 0;
    std::uint32_t sdo_timeout = 0;
    std::uint16_t knx_individual_address = 0;
    bool operator==(const GeneralRecord&) const = default;
};

// A whole configuration in memory: the used entries of every table, packed from entry 0.
struct ImageRecords {
    GeneralRecord general;
    std::array<std::vector<CanEntry>, Can_Table_Count> can;
    std::array<std::vector<KnxEntry>, Knx_Table_Count> knx;

    std::vector<CanEntry>& table(CanTable t) { return can[static_cast<std::size_t>(t)]; }
    std::vector<KnxEntry>& table(KnxTable t) { return knx[static_cast<std::size_t>(t)]; }
    const std::vector<CanEntry>& table(CanTable t) const { return can[static_cast<std::size_t>(t)]; }
    const std::vector<KnxEntry>& table(KnxTable t) const { return knx[static_cast<std::size_t>(t)]; }
};

using ImageBytes = std::vector<std::uint8_t>;

// Serializes the records into an Image_Size buffer: every table with its unused entries in the
// cleared pattern, the general block with addresses, counts, fixed values and checksum.
// Throws cx::Error when a table holds more entries than its capacity.
ImageBytes serialize_image(const ImageRecords& records);

// Byte sum of the general block's first 2044 bytes; `block` points at the block.
std::uint32_t general_checksum(const std::uint8_t* block);

// Something in a structurally valid image that is not what this program writes.
struct Deviation {
    std::string where;  // e.g. "general block 0x00C"
    std::string what;   // e.g. "is 9601, expected 9600"
};

struct DecodedImage {
    ImageRecords records;  // the used entries, as the counts of the general block say
    std::uint32_t checksum = 0;
    std::vector<Deviation> deviations;
};

// Reads an image back. Throws cx::Error when it is not Image_Size bytes long, when its stored
// checksum differs from the computed one, or when a used-entry count exceeds its table's
// capacity; each message says which. Table addresses, fixed values and the pattern of unused
// entries that differ from what serialize_image writes are reported as deviations.
DecodedImage decode_image(std::string_view bytes);

}  // namespace cx::image
