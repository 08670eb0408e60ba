#include "core/builders/ImageCompiler.h"

#include "core/builders/ConfigDocument.h"
#include "core/editors/KNXAccess.h"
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

std::uint16_t low16(std::int64_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }

// ---- ParGen.xml ------------------------------------------------------------------------------

void compile_pargen(const std::filesystem::path& file, GeneralRecord& g) {
    std::optional<ConfigDocument> doc = ConfigDocument::open(file, "Par_Gen");
    if (!doc) return;  // the defaults stand

    auto text = [&](const char* name) -> std::optional<std::string> {
        pugi::xml_node e = child_element(doc->root(), name);
        if (!e) return std::nullopt;
        return std::string(e.text().get());
    };
    auto integer = [&](const char* name, std::int32_t fallback) {
        std::optional<std::string> t = text(name);
        return t ? integer_or(*t, fallback) : fallback;
    };
    auto flag = [&](const char* name) { return text(name) == std::optional<std::string>("1"); };

    std::optional<std::string> id = text("KNX_ID_DEV");
    g.knx_individual_address = id ? Conv_Device_Address(*id) : 0x9001;
    g.node_id = static_cast<std::uint32_t>(integer("CANopen_IDDev", 1));
    const std::int32_t baud = integer("CANopen_BAUDRATE", 8);
    g.bit_rate = baud >= 0 && baud < static_cast<std::int32_t>(Bit_Rates.size())
                     ? Bit_Rates[static_cast<std::size_t>(baud)]
                     : Bit_Rates.back();
    g.startup_flags = (flag("CANopen_Set_Operational") ? Startup_Set_Operational : 0) |
                      (flag("CANopen_Network_Start") ? Startup_Network_Start : 0);
    g.network_start_delay_ms =
        static_cast<std::uint32_t>(std::int64_t{integer("CANopen_Delay", 10)} * 1000);
    g.sdo_timeout = static_cast<std::uint32_t>(integer("CANopen_SDO_TimeOut", 10000));

    struct Octets {
        const char* prefix;
        std::array<std::uint8_t, 4>& target;
        std::array<std::int32_t, 4> defaults;
    };
    for (const Octets& o : {Octets{"Modbus_TCP_Slave_IP", g.ip_address, {192, 168, 0, 5}},
                            Octets{"Modbus_TCP_Slave_SM", g.subnet_mask, {255, 255, 255, 0}},
                            Octets{"Modbus_TCP_Slave_GAT", g.default_gateway, {192, 168, 0, 1}}}) {
        for (int i = 0; i < 4; ++i) {
            const std::string name = o.prefix + std::to_string(i + 1);
            o.target[i] = static_cast<std::uint8_t>(integer(name.c_str(), o.defaults[i]) & 0xFF);
        }
    }
    if (!flag("Modbus_TCP_Slave_EN_GAT")) g.default_gateway = {255, 255, 255, 255};
}

// ---- CANopen tables --------------------------------------------------------------------------

enum class Kind { SDO_Server, SDO_Client, PDO };

struct SectionPlan {
    const char* section;
    CanTable table;
    bool write;  // write / transmit section
};

// Attributes are read in document order, which keeps each lookup short.
void compile_can_row(const RowReader& row, Kind kind, bool write, CanEntry& e) {
    const bool sdo = kind != Kind::PDO;
    if (kind == Kind::PDO) {
        e.cob_id = row.u32("COB-ID");
        e.length = static_cast<std::uint8_t>(row.u32("Dimension"));
    } else {
        if (kind == Kind::SDO_Client) e.node_id = static_cast<std::uint8_t>(row.u32("Device_ID"));
        e.index = static_cast<std::uint16_t>(row.u32("Index"));
        e.sub_index = static_cast<std::uint8_t>(row.u32("SubIndex"));
        e.length = static_cast<std::uint8_t>(row.u32("NByte"));
        if (kind == Kind::SDO_Client) e.time = row.u32("Poll_Time");
    }

    e.address_slots.fill(0);
    static constexpr const char* address[Address_Slots] = {
        "Address_B1", "Address_B2", "Address_B3", "Address_B4",
        "Address_B5", "Address_B6", "Address_B7", "Address_B8"};
    if (sdo) {
        // Byte k is read when the length covers it; a length of 3 carries bytes 1 and 2 only.
        static constexpr int needs[4] = {0, 2, 4, 4};
        for (int k = 0; k < 4; ++k)
            if (e.length >= needs[k])
                e.address_slots[SDO_First_Slot + k] = static_cast<std::uint16_t>(row.u32(address[k]));
    } else {
        for (int k = 0; k < Address_Slots; ++k)
            if (k == 0 || e.length >= k + 1)
                e.address_slots[k] = static_cast<std::uint16_t>(row.u32(address[k]));
        e.time = row.u32(write ? "Send_Time" : "TimeOut");
    }

    if (!write)
        e.direction = Direction_Read;
    else if (kind == Kind::SDO_Server)
        e.direction = Direction_Write;
    else
        e.direction = row.optional("On_Change") == std::optional<std::string_view>("Y")
                          ? Direction_Write_On_Change
                          : Direction_Write;
}

void compile_can_document(const std::filesystem::path& file, const char* root, Kind kind,
                          const SectionPlan (&plan)[2], ImageRecords& records) {
    std::optional<ConfigDocument> doc = ConfigDocument::open(file, root);
    if (!doc) return;
    for (const SectionPlan& p : plan) {
        pugi::xml_node section = doc->section(p.section);
        const TableLayout& L = layout(p.table);
        std::vector<CanEntry>& entries = records.table(p.table);
        int n = 0;
        for (pugi::xml_node r : section.children()) {
            if (r.type() != pugi::node_element) continue;
            ++n;
            if (entries.size() == L.capacity)
                doc->fail("section " + std::string(p.section) + " has more than " +
                          std::to_string(L.capacity) + " rows; the " + L.name +
                          " table of the image holds " + std::to_string(L.capacity) + " entries");
            CanEntry e;
            compile_can_row(doc->row(p.section, n, r), kind, p.write, e);
            entries.push_back(e);
        }
    }
}

// ---- KNX table -------------------------------------------------------------------------------

bool is_y(std::string_view text) { return upper_case(text) == "Y"; }

KnxEntry compile_knx_row(const RowReader& row) {
    // Read in document order, which keeps each lookup short.
    const std::string_view source = row.text("Source_Address");
    const std::string_view destination = row.text("Destination_Address");
    const std::string_view apci = row.text("APCI");
    const std::string_view priority = row.text("Priority");
    const auto format = row.optional("Format");
    const std::string_view extended = row.text("Extended");
    const std::string_view retest = row.text("ReTest");
    const auto on_command = row.optional("On_Command");
    const std::string_view on_change = row.text("On_Change");
    const auto on_timer = row.optional("On_Timer");
    const auto poll_time = row.optional("Poll_Time");
    const std::string_view position = row.text("Position");
    const std::string_view bit_mode = row.text("Bit_Mode");
    const std::string_view length_text = row.text("Length");

    KnxEntry e;
    e.apci = static_cast<std::uint16_t>(Conv_APCI(apci));
    e.priority = static_cast<std::uint8_t>(Conv_Priority(priority));
    std::uint16_t flags = 0;
    if (is_y(extended)) flags |= knx_flag::Extended;
    const bool group = Is_Group_Address(destination);
    if (group) flags |= knx_flag::Group_Destination;
    if (is_y(retest)) flags |= knx_flag::ReTest;
    e.source = Conv_KNX_Address(source, false);
    e.destination = Conv_KNX_Address(destination, group);
    if (on_command && is_y(*on_command)) flags |= knx_flag::On_Command;
    if (is_y(on_change)) flags |= knx_flag::On_Change;
    e.poll_time = on_timer && poll_time && is_y(*on_timer)
                      ? static_cast<std::uint32_t>(integer_or(*poll_time, 1000))
                      : 0;
    if (format) flags |= static_cast<std::uint16_t>(Conv_Format(*format) & knx_flag::Conversion_Mask);

    const std::int64_t byte = integer_or(position, 0);
    if (upper_case(bit_mode) == "NO") {
        e.position = low16(byte);
    } else {
        flags |= knx_flag::Bit_Mode;
        e.position = low16(byte * 8 + integer_or(bit_mode, 0));
    }
    e.flags = flags;

    // The entry has one byte for the length; a longer one would reach the gateway cut short.
    const std::int32_t length = integer_or(length_text, 1);
    if (length < 0 || length > 255)
        row.fail("Length " + std::to_string(length) +
                 " does not fit the image, which allows 0 to 255 (bytes, or bits in bit mode)");
    e.length = static_cast<std::uint8_t>(length);
    return e;
}

void compile_knx(const std::filesystem::path& file, ImageRecords& records) {
    std::optional<ConfigDocument> doc = ConfigDocument::open(file, "BACnet_to_KNX");
    if (!doc) return;
    constexpr const char* section_name = "KNX_in_Write";
    pugi::xml_node section = doc->section(section_name);
    const TableLayout& L = layout(KnxTable::Write);
    std::vector<KnxEntry>& entries = records.table(KnxTable::Write);
    int n = 0;
    for (pugi::xml_node r : section.children()) {
        if (r.type() != pugi::node_element) continue;
        ++n;
        if (!knx_row_enabled(r)) continue;
        if (entries.size() == L.capacity)
            doc->fail("section " + std::string(section_name) + " has more than " +
                      std::to_string(L.capacity) + " enabled rows; the " + L.name +
                      " table of the image holds " + std::to_string(L.capacity) + " entries");
        entries.push_back(compile_knx_row(doc->row(section_name, n, r)));
    }
}

}  // namespace

std::uint16_t Conv_Device_Address(std::string_view text) {
    const AddressParts p = split_address(text, '.');
    if (p.count == 1) return low16(integer_or(p.part[0], 4372));
    // With one "." only, the line is missing and the rest is the device: 5.7 is 5.1.7. The parts
    // are not masked, so an area above 15 runs into the bits above the image's 16.
    const std::string_view line = p.count == 3 ? p.part[1] : std::string_view{};
    const std::string_view device = p.count == 3 ? p.part[2] : p.part[1];
    return low16(std::int64_t{integer_or(p.part[0], 1)} * 4096 +
                 std::int64_t{integer_or(line, 1)} * 256 + integer_or(device, 20));
}

std::uint16_t Conv_KNX_Address(std::string_view text, bool group) {
    const AddressParts p = split_address(text, group ? '/' : '.');
    if (p.count == 1) return low16(integer_or(p.part[0], 0));
    auto part = [](std::string_view t) { return static_cast<std::uint32_t>(integer_or(t, 0)); };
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
    compile_pargen(docs.ParGen, records.general);

    static constexpr SectionPlan sdo_server[2] = {{"SDO_Read", CanTable::SDO_Server_Read, false},
                                                  {"SDO_Write", CanTable::SDO_Server_Write, true}};
    static constexpr SectionPlan sdo_client[2] = {{"SDO_Read", CanTable::SDO_Client_Read, false},
                                                  {"SDO_Write", CanTable::SDO_Client_Write, true}};
    static constexpr SectionPlan pdo[2] = {{"Receive_PDO", CanTable::Receive_PDO, false},
                                           {"Transmit_PDO", CanTable::Transmit_PDO, true}};
    compile_can_document(docs.SDO_Server, "SDO_Server_CANopen", Kind::SDO_Server, sdo_server,
                         records);
    compile_can_document(docs.SDO_Client, "SDO_Client_CANopen", Kind::SDO_Client, sdo_client,
                         records);
    compile_can_document(docs.PDO, "PDO_CANopen", Kind::PDO, pdo, records);
    compile_knx(docs.KNX_SetAccess, records);
    return records;
}

ImageBytes Compile_Image(const DocumentPaths& docs) { return serialize_image(compile_records(docs)); }

ImageBytes Compile_Image(const ShellState& state) { return Compile_Image(DocumentPaths::of(state)); }

void Write_Image(const ImageBytes& image, const std::filesystem::path& file) {
    save_file_atomically(file, std::string_view(reinterpret_cast<const char*>(image.data()),
                                                image.size()));
}

void Write_Image(const ImageBytes& image, const ShellState& state) {
    if (!state.has_active_configuration())
        throw Error("No configuration is open: there is no folder to write the image to");
    Write_Image(image, image_file(state.Active_Conf_Folder));
}

}  // namespace cx
