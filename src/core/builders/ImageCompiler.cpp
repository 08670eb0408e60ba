/*
 * Compiles the configuration documents into the records of the gateway's image and turns them into
 * bytes to save. compile_records starts from default records, fills the general record from the
 * ParGen document, then fills two CAN tables each from the SDO server, SDO client and PDO
 * documents, and finally fills the KNX table. A missing document leaves its part at the defaults.
 * Rows are read through RowReader, whose errors name the document and row, and each table stops at
 * the capacity of its image layout. Conv_Device_Address and Conv_KNX_Address turn address text
 * into 16-bit raw values.
 */
#include "core/builders/ImageCompiler.h"

#include "core/builders/ConfigDocument.h"
#include "core/editors/ConfigurationTables.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/ParGenDocument.h"
#include "core/shell/FlagReading.h"
#include "core/builders/ImageEncodings.h"
#include "core/editors/IntegerRule.h"
#include "core/editors/KnxAddress.h"
#include "core/shell/TextHelpers.h"
#include "core/shell/XmlDocument.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace cx {

using namespace image;

// Brace initialisation fills members in declaration order, so the order of paths here and in of()
// must follow the members of DocumentPaths.
DocumentPaths DocumentPaths::in_folder(const std::filesystem::path& conf_folder) {
    return {conf_folder / ParGen_File_Name, conf_folder / KNX_SetAccess_File_Name,
            conf_folder / SDO_Server_File_Name, conf_folder / SDO_Client_File_Name,
            conf_folder / PDO_File_Name};
}

DocumentPaths DocumentPaths::of(const ShellState& state) {
    return {state.File_ParGen, state.File_KNX_SetAccess, state.File_SDO_Server,
            state.File_SDO_Client, state.File_PDO};
}

std::filesystem::path image_file(const std::filesystem::path& conf_folder) {
    return conf_folder / "bin" / "bank.bin";
}

namespace {

// Keeps the low 16 bits: 70000 becomes 4464.
std::uint16_t low16(std::int64_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }

// ---- ParGen.xml ------------------------------------------------------------------------------

void compile_pargen(const std::filesystem::path& file, GeneralRecord& g) {
    using E = ParGenElement;
    // Opened against the ParGen root name. A wrong root throws, while a missing file returns
    // nullopt.
    std::optional<ConfigDocument> doc = ConfigDocument::open(file, ParGen_Root);
    if (!doc) return;  // the defaults stand

    // The text of the first child element with this name, or nullopt when there is none.
    auto text = [&](E element) -> std::optional<std::string> {
        pugi::xml_node e = child_element(doc->root(), element_name(element));
        if (!e) return std::nullopt;
        return std::string(e.text().get());
    };
    // fallback serves both for a missing element and as integer_or's fallback for its text.
    auto integer = [&](E element, std::int32_t fallback) {
        std::optional<std::string> t = text(element);
        return t ? integer_or(*t, fallback) : fallback;
    };
    // A missing element counts as not set. Otherwise the text is read with the ExactOne reading.
    auto flag = [&](E element) {
        std::optional<std::string> t = text(element);
        return t && flag_set(FlagReading::ExactOne, *t);
    };

    std::optional<std::string> id = text(E::KNX_ID_DEV);
    // Without the element, a fixed default address is used.
    g.knx_individual_address = id ? Conv_Device_Address(*id) : 0x9001;
    g.node_id = static_cast<std::uint32_t>(integer(E::CANopen_IDDev, 1));
    // baud indexes Bit_Rates. A negative or too large index takes the last rate, and a missing
    // element uses index 8.
    const std::int32_t baud = integer(E::CANopen_BAUDRATE, 8);
    g.bit_rate = baud >= 0 && baud < static_cast<std::int32_t>(Bit_Rates.size())
                     ? Bit_Rates[static_cast<std::size_t>(baud)]
                     : Bit_Rates.back();
    g.startup_flags = (flag(E::CANopen_Set_Operational) ? Startup_Set_Operational : 0) |
                      (flag(E::CANopen_Network_Start) ? Startup_Network_Start : 0);
    // The delay is given in seconds and stored in milliseconds. The product is formed in 64 bits,
    // so 10 gives 10000.
    g.network_start_delay_ms =
        static_cast<std::uint32_t>(std::int64_t{integer(E::CANopen_Delay, 10)} * 1000);
    g.sdo_timeout = static_cast<std::uint32_t>(integer(E::CANopen_SDO_TimeOut, 10000));

    // target is a reference to the array in g, so the copies the loop makes still write into the
    // record.
    struct Octets {
        std::array<E, 4> elements;
        std::array<std::uint8_t, 4>& target;
        std::array<std::int32_t, 4> defaults;
    };
    for (const Octets& o :
         {Octets{{E::Modbus_TCP_Slave_IP1, E::Modbus_TCP_Slave_IP2, E::Modbus_TCP_Slave_IP3,
                  E::Modbus_TCP_Slave_IP4},
                 g.ip_address, {192, 168, 0, 5}},
          Octets{{E::Modbus_TCP_Slave_SM1, E::Modbus_TCP_Slave_SM2, E::Modbus_TCP_Slave_SM3,
                  E::Modbus_TCP_Slave_SM4},
                 g.subnet_mask, {255, 255, 255, 0}},
          Octets{{E::Modbus_TCP_Slave_GAT1, E::Modbus_TCP_Slave_GAT2, E::Modbus_TCP_Slave_GAT3,
                  E::Modbus_TCP_Slave_GAT4},
                 g.default_gateway, {192, 168, 0, 1}}}) {
        // Each octet keeps its low 8 bits: 300 gives 44.
        for (int i = 0; i < 4; ++i)
            o.target[i] = static_cast<std::uint8_t>(integer(o.elements[i], o.defaults[i]) & 0xFF);
    }
    // With the gateway not enabled, whatever was read is replaced by all ones.
    if (!flag(E::Modbus_TCP_Slave_EN_GAT)) g.default_gateway = {255, 255, 255, 255};
}

// ---- CANopen tables --------------------------------------------------------------------------

// Which image table each access table fills; documents in the order they are compiled.
struct CanPlan {
    TableId table;
    CanTable image;
};
constexpr CanPlan Sdo_Server_Plan[] = {{TableId::SdoServerRead, CanTable::SdoServerRead},
                                       {TableId::SdoServerWrite, CanTable::SdoServerWrite}};
constexpr CanPlan Sdo_Client_Plan[] = {{TableId::SdoClientRead, CanTable::SdoClientRead},
                                       {TableId::SdoClientWrite, CanTable::SdoClientWrite}};
constexpr CanPlan Pdo_Plan[] = {{TableId::ReceivePdo, CanTable::ReceivePdo},
                                {TableId::TransmitPdo, CanTable::TransmitPdo}};

// Attributes are read in document order, which keeps each lookup short.
void compile_can_row(const RowReader& row, TableId table, CanEntry& e) {
    using A = Attribute;
    // The table alone decides which attributes are read. Write covers SDO server write, SDO client
    // write and transmit PDO.
    const bool pdo = table == TableId::ReceivePdo || table == TableId::TransmitPdo;
    const bool client = table == TableId::SdoClientRead || table == TableId::SdoClientWrite;
    const bool write = table == TableId::SdoServerWrite || table == TableId::SdoClientWrite ||
                       table == TableId::TransmitPdo;
    if (pdo) {
        // For PDOs the Dimension becomes the length, narrowed to one byte.
        e.cob_id = row.u32(A::COB_ID);
        e.length = static_cast<std::uint8_t>(row.u32(A::Dimension));
    } else {
        // Only client tables carry a node ID and a poll time.
        if (client) e.node_id = static_cast<std::uint8_t>(row.u32(A::Device_ID));
        e.index = static_cast<std::uint16_t>(row.u32(A::Index));
        e.sub_index = static_cast<std::uint8_t>(row.u32(A::SubIndex));
        e.length = static_cast<std::uint8_t>(row.u32(A::NByte));
        if (client) e.time = row.u32(A::Poll_Time);
    }

    // Cleared first, so slots that are not read stay 0.
    e.address_slots.fill(0);
    if (!pdo) {
        // Byte k is read when the length covers it; a length of 3 carries bytes 1 and 2 only.
        static constexpr int needs[4] = {0, 2, 4, 4};
        // For SDO rows, slot k of the SDO slots is read when the length is at least needs[k].
        // Length 1 reads slot 0 only, length 2 reads slots 0 and 1, and length 4 reads all four.
        // Slot 0 is read even for length 0.
        for (int k = 0; k < 4; ++k)
            if (e.length >= needs[k])
                e.address_slots[SDO_First_Slot + k] =
                    static_cast<std::uint16_t>(row.u32(address_attribute(k + 1)));
    } else {
        // For PDOs, slot 0 is always read and slot k when the length is at least k+1, so a
        // Dimension of 3 reads slots 0 to 2.
        for (int k = 0; k < Address_Slots; ++k)
            if (k == 0 || e.length >= k + 1)
                e.address_slots[k] = static_cast<std::uint16_t>(row.u32(address_attribute(k + 1)));
        // Transmit PDOs take their Send_Time, and receive PDOs their TimeOut.
        e.time = row.u32(write ? A::Send_Time : A::TimeOut);
    }

    // Read tables give Direction_Read, and SDO server write always gives Direction_Write. Only
    // client write and transmit PDO rows can be on change, and a missing On_Change flag counts as
    // not set.
    if (!write)
        e.direction = Direction_Read;
    else if (!pdo && !client)
        e.direction = Direction_Write;
    else
        e.direction = row.flag_if_present(A::On_Change) ? Direction_Write_On_Change : Direction_Write;
}

void compile_can_document(const std::filesystem::path& file, const CanPlan (&plan)[2],
                          ImageRecords& records) {
    // Both tables of a plan share one document, so it is opened with the first table's document
    // schema.
    std::optional<ConfigDocument> doc = ConfigDocument::open(file, *table_ref(plan[0].table).document);
    if (!doc) return;
    for (const CanPlan& p : plan) {
        const TableSchema& table = *table_ref(p.table).table;
        const TableLayout& L = layout(p.image);
        std::vector<CanEntry>& entries = records.table(p.image);
        doc->for_each_row(table, [&](const RowReader& row) {
            // Checked before the push, so the row after the capacity fails and nothing beyond the
            // layout is stored.
            if (entries.size() == L.capacity)
                doc->fail("section " + table.section + " has more than " +
                          std::to_string(L.capacity) + " rows; the " + L.name +
                          " table of the image holds " + std::to_string(L.capacity) + " entries");
            // Fields that compile_can_row does not set for this kind of table keep CanEntry's
            // defaults.
            CanEntry e;
            compile_can_row(row, p.table, e);
            entries.push_back(e);
        });
    }
}

// ---- KNX table -------------------------------------------------------------------------------

KnxEntry compile_knx_row(const RowReader& row) {
    using A = Attribute;
    // Read in document order, which keeps each lookup short.
    const std::string_view source = row.text(A::Source_Address);
    // text() and flag() throw when the attribute is missing. optional() and flag_if_present() let
    // it be absent.
    const std::string_view destination = row.text(A::Destination_Address);
    const std::string_view apci = row.text(A::APCI);
    const std::string_view priority = row.text(A::Priority);
    const auto format = row.optional(A::Format);
    const bool extended = row.flag(A::Extended);
    const bool retest = row.flag(A::ReTest);
    const bool on_command = row.flag_if_present(A::On_Command);
    const bool on_change = row.flag(A::On_Change);
    const bool on_timer = row.flag_if_present(A::On_Timer);
    const auto poll_time = row.optional(A::Poll_Time);
    const std::string_view position = row.text(A::Position);
    const std::string_view bit_mode = row.text(A::Bit_Mode);
    const std::string_view length_text = row.text(A::Length);

    KnxEntry e;
    e.apci = static_cast<std::uint16_t>(Conv_APCI(apci));
    e.priority = static_cast<std::uint8_t>(Conv_Priority(priority));
    std::uint16_t flags = 0;
    if (extended) flags |= knx_flag::Extended;
    // Only the destination may be a group address, decided from its own text. The source is always
    // converted as an individual address.
    const bool group = Is_Group_Address(destination);
    if (group) flags |= knx_flag::Group_Destination;
    if (retest) flags |= knx_flag::ReTest;
    e.source = Conv_KNX_Address(source, false);
    e.destination = Conv_KNX_Address(destination, group);
    if (on_command) flags |= knx_flag::On_Command;
    if (on_change) flags |= knx_flag::On_Change;
    // A poll time is stored only when On_Timer is set and Poll_Time is present, with 1000 as the
    // fallback for its text. Otherwise it is 0.
    e.poll_time = on_timer && poll_time ? static_cast<std::uint32_t>(integer_or(*poll_time, 1000)) : 0;
    // Only the bits inside Conversion_Mask of the converted format reach the flags.
    if (format) flags |= static_cast<std::uint16_t>(Conv_Format(*format) & knx_flag::Conversion_Mask);

    const std::int64_t byte = integer_or(position, 0);
    // When the first bit mode item is chosen, the position counts bytes. Otherwise it counts bits:
    // position 3 with bit 5 gives 3 * 8 + 5 = 29 and sets the Bit_Mode flag.
    if (same_ignoring_case(bit_mode, Bit_Mode_Items[0])) {
        e.position = low16(byte);
    } else {
        flags |= knx_flag::Bit_Mode;
        e.position = low16(byte * 8 + integer_or(bit_mode, 0));
    }
    e.flags = flags;

    // The entry has one byte for the length; a longer one would reach the gateway cut short.
    const std::int32_t length = integer_or(length_text, 1);
    // A length of 256 fails here, while 0 is accepted.
    if (length < 0 || length > 255)
        row.fail("Length " + std::to_string(length) +
                 " does not fit the image, which allows 0 to 255 (bytes, or bits in bit mode)");
    e.length = static_cast<std::uint8_t>(length);
    return e;
}

// Fills the KNX write table from the KNX access document. Only enabled rows are compiled.
void compile_knx(const std::filesystem::path& file, ImageRecords& records) {
    const TableRef knx = table_ref(TableId::Knx);
    std::optional<ConfigDocument> doc = ConfigDocument::open(file, *knx.document);
    if (!doc) return;
    const TableLayout& L = layout(KnxTable::Write);
    std::vector<KnxEntry>& entries = records.table(KnxTable::Write);
    doc->for_each_row(*knx.table, [&](const RowReader& row) {
        // Rows skipped here do not count toward the capacity.
        if (!knx_row_enabled(row.optional(Attribute::Enable))) return;
        if (entries.size() == L.capacity)
            doc->fail("section " + knx.table->section + " has more than " +
                      std::to_string(L.capacity) + " enabled rows; the " + L.name +
                      " table of the image holds " + std::to_string(L.capacity) + " entries");
        entries.push_back(compile_knx_row(row));
    });
}

}  // namespace

std::uint16_t Conv_Device_Address(std::string_view text) {
    const AddressParts p = split_address(text, '.');
    // A single part is taken as the raw number, with 4372 as the fallback.
    if (p.count == 1) return low16(integer_or(p.part[0], 4372));
    // With one "." only, the line is missing and the rest is the device: 5.7 is 5.1.7. The parts
    // are not masked, so an area above 15 runs into the bits above the image's 16.
    const std::string_view line = p.count == 3 ? p.part[1] : std::string_view{};
    const std::string_view device = p.count == 3 ? p.part[2] : p.part[1];
    // Each part goes through integer_or with its own fallback. "5.1.7" gives 5 * 4096 + 1 * 256 +
    // 7 = 20743.
    return low16(std::int64_t{integer_or(p.part[0], 1)} * 4096 +
                 std::int64_t{integer_or(line, 1)} * 256 + integer_or(device, 20));
}

std::uint16_t Conv_KNX_Address(std::string_view text, bool group) {
    // Group addresses are split at "/" and individual ones at ".". A single part is taken as the
    // raw value with 0 as the fallback.
    const AddressParts p = split_address(text, group ? '/' : '.');
    if (p.count == 1) return low16(integer_or(p.part[0], 0));
    auto part = [](std::string_view t) { return static_cast<std::uint32_t>(integer_or(t, 0)); };
    // Three parts give the three-level group form, and any other count past one uses the first two
    // parts.
    if (group)
        return p.count == 3
                   ? KnxGroupAddress::from_parts(part(p.part[0]), part(p.part[1]), part(p.part[2])).raw()
                   : KnxGroupAddress::from_parts(part(p.part[0]), part(p.part[1])).raw();
    // With one "." only, the line is missing (0) and the rest is the device.
    const std::string_view line = p.count == 3 ? p.part[1] : std::string_view{};
    const std::string_view device = p.count == 3 ? p.part[2] : p.part[1];
    return KnxIndividualAddress::from_parts(part(p.part[0]), part(line), part(device)).raw();
}

ImageRecords compile_records(const DocumentPaths& docs) {
    ImageRecords records;  // every table empty, the general defaults set
    // The ParGen document fills only the general record, and the other documents only fill tables,
    // so the calls do not depend on each other.
    compile_pargen(docs.ParGen, records.general);

    compile_can_document(docs.SDO_Server, Sdo_Server_Plan, records);
    compile_can_document(docs.SDO_Client, Sdo_Client_Plan, records);
    compile_can_document(docs.PDO, Pdo_Plan, records);
    compile_knx(docs.KNX_SetAccess, records);
    return records;
}

ImageBytes Compile_Image(const DocumentPaths& docs) { return serialize_image(compile_records(docs)); }

ImageBytes Compile_Image(const ShellState& state) { return Compile_Image(DocumentPaths::of(state)); }

void Write_Image(const ImageBytes& image, const std::filesystem::path& file) {
    // The bytes are viewed as chars for saving, with no copy.
    save_file_atomically(file, std::string_view(reinterpret_cast<const char*>(image.data()),
                                                image.size()));
}

void Write_Image(const ImageBytes& image, const ShellState& state) {
    // Checked first, so without an open configuration nothing is written.
    if (!state.has_active_configuration())
        throw Error("No configuration is open: there is no folder to write the image to");
    Write_Image(image, image_file(state.Active_Conf_Folder));
}

}  // namespace cx
