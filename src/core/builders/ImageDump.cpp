/*
 * dump_image turns image bytes into a diff-friendly text report. It first calls decode_image, so a
 * malformed image throws before any text is built. It then prints the general block's settings,
 * every CAN table and every KNX table with their used entries, and finally the deviations that
 * decode_image collected. The helpers in the anonymous namespace each format one field or entry,
 * and they share the layout constants and the name functions of ImageEncodings.
 */
#include "core/builders/ImageDump.h"

#include "core/builders/ImageLayout.h"
#include "core/builders/ImageEncodings.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/KnxAddress.h"
#include "core/shell/TextHelpers.h"

#include <sstream>

namespace cx {

using namespace image;

namespace {

// Only prefixes "0x" to hex_digits' output; the digit count is passed through unchanged.
std::string hex(std::uint32_t v, int digits) { return "0x" + hex_digits(v, digits); }

std::string octets(const std::array<std::uint8_t, 4>& a) {
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." +
           std::to_string(a[3]);
}

// Known bits are named and every remaining set bit is reported as "unknown bits", so no set bit
// disappears from the dump; flags 5, for example, names "set operational" and reports bit 4 as
// unknown.
std::string startup_text(std::uint32_t flags) {
    std::string names;
    auto add = [&](const char* n) { names += (names.empty() ? "" : ", ") + std::string(n); };
    if (flags & Startup_Set_Operational) add("set operational");
    if (flags & Startup_Network_Start) add("network start");
    // Masks off the two known bits; the unknown part is added only when something is left.
    if (std::uint32_t other = flags & ~(Startup_Set_Operational | Startup_Network_Start))
        add(("unknown bits " + hex(other, 8)).c_str());
    return hex(flags, 8) + " (" + (names.empty() ? "none" : names) + ")";
}

bool is_pdo(CanTable t) { return t == CanTable::ReceivePdo || t == CanTable::TransmitPdo; }

// The direction byte means the same in every table, but PDO tables are worded as receive or
// transmit and SDO tables as read or write; a value outside 0, 1 and 3 is printed as a number.
std::string direction_text(CanTable t, std::uint8_t d) {
    const bool pdo = is_pdo(t);
    switch (d) {
        case Direction_Read: return pdo ? "receive" : "read";
        case Direction_Write: return pdo ? "transmit" : "write";
        case Direction_Write_On_Change: return pdo ? "transmit on change" : "write on change";
        default: return "unknown (" + std::to_string(d) + ")";
    }
}

std::string can_entry_text(CanTable t, const CanEntry& e) {
    std::ostringstream s;
    s << "cob-id " << hex(e.cob_id, 3) << ", index " << hex(e.index, 4) << " sub "
      << unsigned{e.sub_index} << ", node " << unsigned{e.node_id} << ", time " << e.time
      << ", length " << unsigned{e.length} << ", direction " << direction_text(t, e.direction)
      << ", slots";
    // All eight slots are printed, empty ones included, so an unused slot shows as 65535
    // (Empty_Slot).
    for (std::uint16_t slot : e.address_slots) s << ' ' << slot;
    // Reserved is printed only when nonzero, so dumps of images this program wrote never show it.
    if (e.reserved != 0) s << ", reserved " << hex(e.reserved, 4);
    return s.str();
}

std::string flags_text(std::uint16_t flags) {
    struct Named {
        std::uint16_t bit;
        const char* name;
    };
    static constexpr Named names[] = {
        {knx_flag::On_Change, "on-change"},   {knx_flag::ReTest, "retest"},
        {knx_flag::On_Command, "on-command"}, {knx_flag::Extended, "extended"},
        {knx_flag::Group_Destination, "group"}, {knx_flag::Bit_Mode, "bit-mode"}};
    std::string out;
    // The conversion bits are counted as known so they are not reported as unknown;
    // conversion_name describes them instead.
    std::uint16_t known = knx_flag::Conversion_Mask;
    for (const Named& n : names) {
        known |= n.bit;
        if (flags & n.bit) out += (out.empty() ? "" : "+") + std::string(n.name);
    }
    // Any set bit that is neither named nor part of the conversion field is appended in hex, e.g.
    // bit 0x0004.
    if (std::uint16_t other = flags & ~known) out += (out.empty() ? "" : "+") + hex(other, 4);
    return hex(flags, 4) + " (" + (out.empty() ? "none" : out) + "; conversion " +
           conversion_name(flags) + ")";
}

std::string knx_entry_text(const KnxEntry& e) {
    // Group_Destination decides the notation of the destination only; the source is always shown
    // as an individual address.
    const bool group = e.flags & knx_flag::Group_Destination;
    const bool bits = e.flags & knx_flag::Bit_Mode;
    std::ostringstream s;
    s << "source " << KnxIndividualAddress(e.source).text() << ", destination "
      << (group ? KnxGroupAddress(e.destination).text() + " (group)"
                : KnxIndividualAddress(e.destination).text() + " (individual)")
      << ", apci " << apci_name(e.apci) << ", priority " << priority_name(e.priority)
      << ", length " << unsigned{e.length} << (bits ? " bits" : " bytes") << ", position "
      << e.position;
    // In bit mode the position counts bits, so position 19 is shown as byte 2 bit 3.
    if (bits) s << " (byte " << e.position / 8 << " bit " << e.position % 8 << ")";
    s << ", poll time " << e.poll_time << ", flags " << flags_text(e.flags);
    if (e.reserved != 0) s << ", reserved " << hex(e.reserved, 8);
    return s.str();
}

// Prints the table's gateway address taken from the layout, not the address stored in the image; a
// differing stored address appears among the deviations.
void table_header(std::ostringstream& s, const TableLayout& L, std::size_t used) {
    s << "\n[" << L.name << " table] at " << hex(L.address(), 5) << ", " << used << " of "
      << L.capacity << " entries used\n";
}

}  // namespace

// The checksum line can say "correct" unconditionally, because decode_image throws when the
// checksum does not match.
std::string dump_image(std::string_view bytes) {
    const DecodedImage d = decode_image(bytes);
    const GeneralRecord& g = d.records.general;
    std::ostringstream s;
    s << "Configuration image, " << bytes.size() << " bytes, checksum " << d.checksum << " ("
      << hex(d.checksum, 8) << ") correct\n";
    s << "\n[General block]\n";
    s << "CAN bit rate: " << g.bit_rate << " bit/s\n";
    s << "IP address: " << octets(g.ip_address) << "\n";
    s << "Subnet mask: " << octets(g.subnet_mask) << "\n";
    s << "Default gateway: " << octets(g.default_gateway)
      << (g.default_gateway == std::array<std::uint8_t, 4>{255, 255, 255, 255} ? " (none)" : "")
      << "\n";
    s << "CANopen node ID: " << g.node_id << "\n";
    s << "CANopen start-up: " << startup_text(g.startup_flags) << "\n";
    s << "Network start delay: " << g.network_start_delay_ms << " ms\n";
    s << "SDO client time-out: " << g.sdo_timeout << " x 0.1 ms\n";
    s << "KNX individual address: " << KnxIndividualAddress(g.knx_individual_address).text() << " ("
      << hex(g.knx_individual_address, 4) << ")\n";

    // Tables come in image order, and each entry's number is its index in the table.
    for (std::size_t t = 0; t < Can_Table_Count; ++t) {
        const auto& entries = d.records.can[t];
        table_header(s, Can_Tables[t], entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            s << "  " << i << ": " << can_entry_text(static_cast<CanTable>(t), entries[i]) << "\n";
    }
    for (std::size_t t = 0; t < Knx_Table_Count; ++t) {
        const auto& entries = d.records.knx[t];
        table_header(s, Knx_Tables[t], entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            s << "  " << i << ": " << knx_entry_text(entries[i]) << "\n";
    }

    // The section is always printed, with "none" when it is empty, so two dumps stay aligned line
    // by line under diff.
    s << "\n[Differences from the standard layout]\n";
    if (d.deviations.empty()) s << "none\n";
    for (const Deviation& dev : d.deviations) s << dev.where << ": " << dev.what << "\n";
    return s.str();
}

}  // namespace cx
