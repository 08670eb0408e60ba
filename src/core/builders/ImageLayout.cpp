/*
 * Serializes ImageRecords into the fixed-size little-endian image and decodes an image back into
 * records. serialize_image checks table capacities, fills every table slot, then writes the
 * general block's settings, table addresses, counts and fixed values, and writes the checksum
 * last. decode_image checks the size, the checksum and the counts, then reads the records. It
 * reports anything unexpected as a deviation, partly by re-serializing what it read, so the write
 * and read helpers must stay exact mirrors of each other.
 */
#include "core/builders/ImageLayout.h"

#include "core/shell/Error.h"
#include "core/shell/TextHelpers.h"


namespace cx::image {

namespace {

// Little-endian with the low byte first: put(p, 2, 0x1234) stores 0x34 then 0x12. Widths above 4
// would shift past the 32-bit value.
void put(std::uint8_t* p, unsigned width, std::uint32_t v) {
    for (unsigned i = 0; i < width; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put16(std::uint8_t* p, std::uint16_t v) { put(p, 2, v); }
void put32(std::uint8_t* p, std::uint32_t v) { put(p, 4, v); }

// The inverse of put: byte i is shifted back to bit 8 * i.
std::uint32_t get(const std::uint8_t* p, unsigned width) {
    std::uint32_t v = 0;
    for (unsigned i = 0; i < width; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(get(p, 2)); }
std::uint32_t get32(const std::uint8_t* p) { return get(p, 4); }

// 32-byte CAN entry: slot k lies at 12 + 2k, so the eight slots fill bytes 12..27. Any offset
// changed here must also change in read_can, or round trips and deviation checks break.
void write_can(std::uint8_t* p, const CanEntry& e) {
    put32(p + 0, e.cob_id);
    put16(p + 4, e.index);
    p[6] = e.sub_index;
    p[7] = e.node_id;
    put32(p + 8, e.time);
    for (int k = 0; k < Address_Slots; ++k) put16(p + 12 + 2 * k, e.address_slots[k]);
    p[28] = e.length;
    p[29] = e.direction;
    put16(p + 30, e.reserved);
}

// Mirrors write_can offset for offset.
CanEntry read_can(const std::uint8_t* p) {
    CanEntry e;
    e.cob_id = get32(p + 0);
    e.index = get16(p + 4);
    e.sub_index = p[6];
    e.node_id = p[7];
    e.time = get32(p + 8);
    for (int k = 0; k < Address_Slots; ++k) e.address_slots[k] = get16(p + 12 + 2 * k);
    e.length = p[28];
    e.direction = p[29];
    e.reserved = get16(p + 30);
    return e;
}

// 20-byte KNX entry; position, the last field, occupies bytes 18..19. Must stay in step with
// read_knx.
void write_knx(std::uint8_t* p, const KnxEntry& e) {
    put32(p + 0, e.poll_time);
    put32(p + 4, e.reserved);
    p[8] = e.priority;
    p[9] = e.length;
    put16(p + 10, e.flags);
    put16(p + 12, e.apci);
    put16(p + 14, e.source);
    put16(p + 16, e.destination);
    put16(p + 18, e.position);
}

KnxEntry read_knx(const std::uint8_t* p) {
    KnxEntry e;
    e.poll_time = get32(p + 0);
    e.reserved = get32(p + 4);
    e.priority = p[8];
    e.length = p[9];
    e.flags = get16(p + 10);
    e.apci = get16(p + 12);
    e.source = get16(p + 14);
    e.destination = get16(p + 16);
    e.position = get16(p + 18);
    return e;
}

// A table filled exactly to capacity is accepted; only one entry more throws.
template <typename Entry>
void check_capacity(const TableLayout& t, const std::vector<Entry>& entries) {
    if (entries.size() > t.capacity)
        throw Error("The " + std::string(t.name) + " table holds " + std::to_string(entries.size()) +
                    " entries; it has room for " + std::to_string(t.capacity));
}

// Writes every slot up to capacity, padding with the default entry, so unused CAN slots carry
// 0xFFFF in their address slots rather than the buffer's zeros. Entries past capacity would be
// dropped silently here, which is why serialize_image checks capacities first.
template <typename Entry>
void write_table(std::uint8_t* image, const TableLayout& t, const std::vector<Entry>& entries,
                 void (*write)(std::uint8_t*, const Entry&)) {
    const Entry cleared{};
    std::uint8_t* p = image + t.offset;
    for (std::size_t i = 0; i < t.capacity; ++i, p += t.entry_size)
        write(p, i < entries.size() ? entries[i] : cleared);
}

std::string hex(std::size_t v, int digits) { return "0x" + hex_digits(v, digits); }

}  // namespace

// A plain byte sum over 0x000..0x7FB; even 2044 bytes of 0xFF add up to only 521220, so the 32-bit
// sum cannot wrap.
std::uint32_t general_checksum(const std::uint8_t* block) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < general::Checksum; ++i) sum += block[i];
    return sum;
}

// All capacities are checked before anything is built, so oversized input throws without producing
// a partial image.
ImageBytes serialize_image(const ImageRecords& records) {
    for (std::size_t t = 0; t < Can_Table_Count; ++t) check_capacity(Can_Tables[t], records.can[t]);
    for (std::size_t t = 0; t < Knx_Table_Count; ++t) check_capacity(Knx_Tables[t], records.knx[t]);

    // Zero-filled, so every general-block byte that is not written below, including the inserted
    // zeros, stays 0.
    ImageBytes image(Image_Size, 0);
    std::uint8_t* img = image.data();
    for (std::size_t t = 0; t < Can_Table_Count; ++t)
        write_table(img, Can_Tables[t], records.can[t], write_can);
    for (std::size_t t = 0; t < Knx_Table_Count; ++t)
        write_table(img, Knx_Tables[t], records.knx[t], write_knx);

    std::uint8_t* g = img + General_Offset;
    const GeneralRecord& r = records.general;
    put32(g + general::Bit_Rate, r.bit_rate);
    // Address octets are copied in array order, without any byte swapping.
    for (int i = 0; i < 4; ++i) {
        g[general::IP_Address + i] = r.ip_address[i];
        g[general::Subnet_Mask + i] = r.subnet_mask[i];
        g[general::Default_Gateway + i] = r.default_gateway[i];
    }
    put32(g + general::Node_ID, r.node_id);
    put32(g + general::Startup_Flags, r.startup_flags);
    put32(g + general::Network_Start_Delay, r.network_start_delay_ms);
    put32(g + general::SDO_Timeout, r.sdo_timeout);
    put16(g + general::Knx_Individual_Address, r.knx_individual_address);
    // The addresses come from the layout, not from the records: SDO client read at offset 0x8000
    // gets 0x55000 + 0x8000 = 0x5D000. The counts are the vector sizes.
    for (std::size_t t = 0; t < Can_Table_Count; ++t) {
        put32(g + Can_Tables[t].address_field, Can_Tables[t].address());
        put32(g + Can_Tables[t].count_field, static_cast<std::uint32_t>(records.can[t].size()));
    }
    for (std::size_t t = 0; t < Knx_Table_Count; ++t) {
        put32(g + Knx_Tables[t].address_field, Knx_Tables[t].address());
        put32(g + Knx_Tables[t].count_field, static_cast<std::uint32_t>(records.knx[t].size()));
    }
    for (const FixedValue& f : General_Fixed_Values) put(g + f.offset, f.width, f.value);
    // Written last because the sum covers every byte before 0x7FC.
    put32(g + general::Checksum, general_checksum(g));
    return image;
}

DecodedImage decode_image(std::string_view bytes) {
    // The size is checked before any offset is applied to the data.
    if (bytes.size() != Image_Size)
        throw Error("Not a configuration image: the file is " + std::to_string(bytes.size()) +
                    " bytes long, an image is " + std::to_string(Image_Size) + " bytes");
    const auto* img = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::uint8_t* g = img + General_Offset;

    DecodedImage out;
    out.checksum = get32(g + general::Checksum);
    const std::uint32_t computed = general_checksum(g);
    // A mismatch throws before anything is decoded.
    if (computed != out.checksum)
        throw Error("Not a valid configuration image: the checksum of the general block is " +
                    std::to_string(out.checksum) + " (" + hex(out.checksum, 8) +
                    "), the bytes add up to " + std::to_string(computed) + " (" +
                    hex(computed, 8) + ")");

    // Collects notes without throwing, so a structurally valid image still decodes fully.
    auto deviate = [&](std::string where, std::string what) {
        out.deviations.push_back({std::move(where), std::move(what)});
    };
    // A count above capacity is fatal because entries past the table would be read as used. A
    // wrong stored address is only a deviation, because entries are always read at the layout's
    // offsets.
    auto used_count = [&](const TableLayout& t) {
        const std::uint32_t n = get32(g + t.count_field);
        if (n > t.capacity)
            throw Error("Not a valid configuration image: the " + std::string(t.name) +
                        " table count at general block " + hex(t.count_field, 3) + " is " +
                        std::to_string(n) + ", the table has room for " +
                        std::to_string(t.capacity));
        const std::uint32_t addr = get32(g + t.address_field);
        if (addr != t.address())
            deviate("general block " + hex(t.address_field, 3),
                    std::string(t.name) + " table address is " + hex(addr, 5) + ", expected " +
                        hex(t.address(), 5));
        return n;
    };

    for (std::size_t t = 0; t < Can_Table_Count; ++t) {
        const TableLayout& L = Can_Tables[t];
        const std::uint32_t n = used_count(L);
        const CanEntry cleared{};
        // Every slot is read; slots at or past the count must equal a default CanEntry, whose
        // address slots are all 0xFFFF.
        for (std::size_t i = 0; i < L.capacity; ++i) {
            CanEntry e = read_can(img + L.offset + i * L.entry_size);
            if (i < n)
                out.records.can[t].push_back(e);
            else if (!(e == cleared))
                deviate(std::string(L.name) + " entry " + std::to_string(i),
                        "unused entry is not in the cleared pattern");
        }
    }
    for (std::size_t t = 0; t < Knx_Table_Count; ++t) {
        const TableLayout& L = Knx_Tables[t];
        const std::uint32_t n = used_count(L);
        // Unused KNX slots must be all zero, the default KnxEntry.
        for (std::size_t i = 0; i < L.capacity; ++i) {
            KnxEntry e = read_knx(img + L.offset + i * L.entry_size);
            if (i < n)
                out.records.knx[t].push_back(e);
            else if (!(e == KnxEntry{}))
                deviate(std::string(L.name) + " entry " + std::to_string(i),
                        "unused entry is not all zero");
        }
    }

    GeneralRecord& r = out.records.general;
    r.bit_rate = get32(g + general::Bit_Rate);
    for (int i = 0; i < 4; ++i) {
        r.ip_address[i] = g[general::IP_Address + i];
        r.subnet_mask[i] = g[general::Subnet_Mask + i];
        r.default_gateway[i] = g[general::Default_Gateway + i];
    }
    r.node_id = get32(g + general::Node_ID);
    r.startup_flags = get32(g + general::Startup_Flags);
    r.network_start_delay_ms = get32(g + general::Network_Start_Delay);
    r.sdo_timeout = get32(g + general::SDO_Timeout);
    r.knx_individual_address = get16(g + general::Knx_Individual_Address);
    // Each fixed value that differs becomes one deviation giving the stored and the expected
    // number.
    for (const FixedValue& f : General_Fixed_Values) {
        const std::uint32_t v = get(g + f.offset, f.width);
        if (v != f.value)
            deviate("general block " + hex(f.offset, 3),
                    "is " + std::to_string(v) + ", expected " + std::to_string(f.value));
    }
    // Every other byte of the block that is no setting must be zero; rebuilding the block
    // from what was decoded shows those that are not.
    std::array<bool, General_Size> reported{};
    // Fixed-value and address-field bytes are already reported above, so the byte comparison below
    // skips them to avoid reporting them twice.
    for (const FixedValue& f : General_Fixed_Values)
        for (unsigned i = 0; i < f.width; ++i) reported[f.offset + i] = true;
    for (const TableLayout& t : Can_Tables)
        for (unsigned i = 0; i < 4; ++i) reported[t.address_field + i] = true;
    for (const TableLayout& t : Knx_Tables)
        for (unsigned i = 0; i < 4; ++i) reported[t.address_field + i] = true;
    // Re-serializing the decoded records cannot throw here, since the counts were checked. The
    // rebuilt block holds the same settings and counts, so any remaining difference is a byte that
    // serialize_image would leave at zero.
    const ImageBytes rebuilt = serialize_image(out.records);
    const std::uint8_t* rg = rebuilt.data() + General_Offset;
    // The checksum bytes are excluded, since they were verified earlier.
    for (std::size_t i = 0; i < general::Checksum; ++i) {
        if (reported[i] || g[i] == rg[i]) continue;
        deviate("general block " + hex(i, 3),
                "byte is " + hex(g[i], 2) + ", expected " + hex(rg[i], 2));
    }
    return out;
}

}  // namespace cx::image
