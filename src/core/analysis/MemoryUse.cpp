/*
 * Classifies each memory table by side, by the direction its data takes and by its page, and turns
 * a KNX row's position, bit mode and length into the exchange-memory bytes it covers, each with
 * the mask of bits used.
 */
#include "core/analysis/MemoryUse.h"

#include <algorithm>

namespace cx {

Side side_of(MemoryTable table) {
    return table == MemoryTable::KNX ? Side::KNX : Side::CANopen;
}

Flow flow_of(MemoryTable table) {
    switch (table) {
        case MemoryTable::KNX: return Flow::Both;
        // A CANopen client writes the gateway's object: the data lands in the memory.
        case MemoryTable::SDO_Server_Write: return Flow::Puts;
        case MemoryTable::SDO_Client_Read: return Flow::Puts;
        case MemoryTable::Receive_PDO: return Flow::Puts;
        case MemoryTable::SDO_Server_Read: return Flow::Takes;
        case MemoryTable::SDO_Client_Write: return Flow::Takes;
        case MemoryTable::Transmit_PDO: return Flow::Takes;
    }
    // Reached only for a value outside the declared enumerators.
    return Flow::Both;
}

int page_of(MemoryTable table) {
    switch (table) {
        case MemoryTable::KNX:
        case MemoryTable::SDO_Server_Read:
        case MemoryTable::SDO_Client_Read:
        case MemoryTable::Receive_PDO: return 0;
        case MemoryTable::SDO_Server_Write:
        case MemoryTable::SDO_Client_Write:
        case MemoryTable::Transmit_PDO: return 1;
    }
    // Reached only for a value outside the declared enumerators.
    return 0;
}

// Works in bits counted from bit 0 of the position byte, in long long so that 8 * length cannot
// overflow. Example: bit_mode 6 and length 4 cover bits 6..9, which are bytes k = 0 and k = 1,
// with masks 0xC0 and 0x03 and data bytes 1 and 2.
bool knx_parts(int position, int bit_mode, int length, std::vector<BytePart>& out) {
    // A zero or negative length adds nothing and counts as whole.
    if (length <= 0) return true;
    bool whole = true;
    // Bytes k (0-based, from the position byte) that the data covers; only those inside the
    // memory are visited, so a huge length costs nothing.
    const long long bits_from = bit_mode < 0 ? 0 : bit_mode;
    const long long bits_to = bit_mode < 0 ? 8LL * length - 1 : bits_from + length - 1;
    const long long first_k = bits_from / 8, last_k = bits_to / 8;
    // lo and hi clamp k so that position + k stays inside the memory; position -2 in byte mode
    // starts at k = 2, putting data byte 3 at position 0 and returning false. A position past the
    // end makes hi < lo, so no part is added.
    const long long lo = std::max<long long>(first_k, -static_cast<long long>(position));
    const long long hi = std::min<long long>(last_k, Exchange_Memory_Size - 1LL - position);
    if (lo > first_k || hi < last_k) whole = false;
    for (long long k = lo; k <= hi; ++k) {
        std::uint8_t bits = 0xFF;
        if (bit_mode >= 0) {
            bits = 0;
            for (long long b = std::max(bits_from, k * 8); b <= std::min(bits_to, k * 8 + 7); ++b)
                bits = static_cast<std::uint8_t>(bits | (1u << (b % 8)));
        }
        out.push_back({static_cast<int>(position + k), bits, static_cast<int>(k - first_k + 1)});
    }
    return whole;
}

}  // namespace cx
