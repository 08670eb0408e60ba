/*
 * Builds MemoryMap objects from hand-made RowUsage lists and checks what the map finds on each
 * byte: conflicts, unconnected and unreachable bytes, and the ByteState of single positions. It
 * also checks the uses on a byte in sorted row order, the data paths from KNX rows to CANopen
 * rows, and how knx_parts turns a position, bit mode and length into byte parts. findings_of turns
 * findings back into RowRefs, so the expected values need no row indices.
 */
#include "core/analysis/MemoryMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cx;

namespace {

using T = MemoryTable;

// A row that uses whole bytes: each position gets mask 0xFF and a data byte counted from 1, so {5,
// 6} gives {5, 0xFF, 1} and {6, 0xFF, 2}.
RowUsage bytes(T table, int row, std::vector<int> positions) {
    RowUsage u;
    u.row = {table, row};
    for (std::size_t k = 0; k < positions.size(); ++k)
        u.parts.push_back({positions[k], 0xFF, static_cast<int>(k) + 1});
    return u;
}

// The parts come from knx_parts itself, so these cases test the map rather than the bit
// arithmetic, which KnxParts covers below.
RowUsage knx(int row, int position, int bit_mode, int length) {
    RowUsage u;
    u.row = {T::KNX, row};
    knx_parts(position, bit_mode, length, u.parts);
    return u;
}

// A finding as rows, for comparison.
struct Expected {
    FindingKind kind;
    int position;
    std::vector<RowRef> rows;
    bool operator==(const Expected&) const = default;
};

// Printed by gtest when a comparison fails, as the kind number, the position and one
// t<table>r<row> for each row.
std::ostream& operator<<(std::ostream& os, const Expected& e) {
    os << "{kind " << static_cast<int>(e.kind) << " at " << e.position << ":";
    for (const RowRef& r : e.rows) os << " t" << static_cast<int>(r.table) << "r" << r.row;
    return os << "}";
}

// A finding's rows are indices into map.rows(), which is sorted; mapping them back to RowRefs lets
// a case list its rows in any order.
std::vector<Expected> findings_of(const MemoryMap& map) {
    std::vector<Expected> out;
    for (const MemoryFinding& f : map.findings()) {
        Expected e{f.kind, f.position, {}};
        for (int r : f.rows) e.rows.push_back(map.rows()[static_cast<std::size_t>(r)].row);
        out.push_back(e);
    }
    return out;
}

struct MapCase {
    const char* name;
    std::vector<RowUsage> rows;
    std::vector<Expected> findings;
    std::vector<std::pair<int, ByteState>> states;
};

std::ostream& operator<<(std::ostream& os, const MapCase& c) { return os << c.name; }

class MemoryMapFindings : public testing::TestWithParam<MapCase> {};

TEST_P(MemoryMapFindings, NameEveryByteAndItsRows) {
    const MapCase& c = GetParam();
    MemoryUse use;
    use.rows = c.rows;
    const MemoryMap map(use);
    // The whole list is compared, so the findings must come in exactly this order and no others
    // may appear.
    EXPECT_EQ(findings_of(map), c.findings);
    for (const auto& [position, state] : c.states)
        EXPECT_EQ(map.state(position), state) << "position " << position;
}

constexpr auto C = FindingKind::Conflict;
constexpr auto U = FindingKind::Unconnected;
constexpr auto R = FindingKind::Unreachable;

// Several cases add a KNX row or a take on the byte only so that it counts as connected and only
// the finding under test remains. In KnxBitsOverlapping, row 1 covers bits 2-4 (mask 0x1C), row 2
// bit 4 and row 3 bit 5, so only rows 1 and 2 conflict, while all three are unconnected. A
// byte-mode KNX row covers all eight bits, so it meets one on bit 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryMapFindings,
    testing::Values(
        MapCase{"TwoReceivedPDOsOnOneByte",
                {bytes(T::Receive_PDO, 1, {5, 6}), bytes(T::Receive_PDO, 2, {6})},
                {{C, 6, {{T::Receive_PDO, 1}, {T::Receive_PDO, 2}}},
                 {U, 5, {{T::Receive_PDO, 1}}},
                 {U, 6, {{T::Receive_PDO, 1}, {T::Receive_PDO, 2}}}},
                {{5, ByteState::CANopen}, {6, ByteState::Conflict}, {7, ByteState::Free}}},
        // Puts from different documents collide as well.
        MapCase{"SdoWriteAndReceivedPDO",
                {bytes(T::SDO_Server_Write, 3, {9}), bytes(T::Receive_PDO, 1, {9}), knx(1, 9, -1, 1)},
                {{C, 9, {{T::SDO_Server_Write, 3}, {T::Receive_PDO, 1}}}},
                {{9, ByteState::Conflict}}},
        MapCase{"OneRowPuttingTwoBytesOnOnePosition",
                {bytes(T::Receive_PDO, 4, {8, 8}), knx(2, 8, -1, 1)},
                {{C, 8, {{T::Receive_PDO, 4}}}},
                {{8, ByteState::Conflict}}},
        // A put and takes meet: no conflict, but only CANopen uses the byte.
        MapCase{"ReceivedAndTransmittedPDO",
                {bytes(T::Receive_PDO, 1, {3}), bytes(T::Transmit_PDO, 1, {3}),
                 bytes(T::SDO_Server_Read, 1, {3})},
                {{U, 3, {{T::SDO_Server_Read, 1}, {T::Receive_PDO, 1}, {T::Transmit_PDO, 1}}}},
                {{3, ByteState::CANopen}}},
        MapCase{"KnxBitsSideBySide",
                {knx(1, 20, 0, 4), knx(2, 20, 4, 4)},
                {{U, 20, {{T::KNX, 1}, {T::KNX, 2}}}},
                {{20, ByteState::KNX}}},
        MapCase{"KnxBitsOverlapping",
                {knx(1, 30, 2, 3), knx(2, 30, 4, 1), knx(3, 30, 5, 1)},
                {{C, 30, {{T::KNX, 1}, {T::KNX, 2}}}, {U, 30, {{T::KNX, 1}, {T::KNX, 2}, {T::KNX, 3}}}},
                {{30, ByteState::Conflict}}},
        MapCase{"KnxByteModeUsesAllBits",
                {knx(1, 40, -1, 1), knx(2, 40, 7, 1), bytes(T::Transmit_PDO, 1, {40})},
                {{C, 40, {{T::KNX, 1}, {T::KNX, 2}}}},
                {{40, ByteState::Conflict}}},
        MapCase{"KnxOnly",
                {knx(1, 100, -1, 2)},
                {{U, 100, {{T::KNX, 1}}}, {U, 101, {{T::KNX, 1}}}},
                {{100, ByteState::KNX}, {101, ByteState::KNX}}},
        MapCase{"KnxMeetsCanopen",
                {knx(1, 0, -1, 1), bytes(T::Receive_PDO, 1, {0})},
                {},
                {{0, ByteState::Path}}},
        // Above 1438 nothing but PDOs can be; unreachable says more than unconnected there.
        MapCase{"PdoByte3000",
                {bytes(T::Receive_PDO, 2, {1438, 1439, 3000, 5999})},
                {{U, 1438, {{T::Receive_PDO, 2}}},
                 {R, 1439, {{T::Receive_PDO, 2}}},
                 {R, 3000, {{T::Receive_PDO, 2}}},
                 {R, 5999, {{T::Receive_PDO, 2}}}},
                {{3000, ByteState::CANopen}, {5999, ByteState::CANopen}}},
        MapCase{"Nothing", {}, {}, {{0, ByteState::Free}, {5999, ByteState::Free}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryMap, UsesListEveryRowOnAByteInRowOrder) {
    MemoryUse use;
    // Given out of order: the map sorts by table and row.
    use.rows = {bytes(T::Transmit_PDO, 1, {10, 11, 12}), knx(1, 10, -1, 2),
                bytes(T::SDO_Server_Read, 1, {10})};
    const MemoryMap map(use);
    const auto here = map.uses(10);
    ASSERT_EQ(here.size(), 3u);
    EXPECT_EQ(map.rows()[static_cast<std::size_t>(here[0].row)].row, (RowRef{T::KNX, 1}));
    EXPECT_EQ(map.rows()[static_cast<std::size_t>(here[1].row)].row, (RowRef{T::SDO_Server_Read, 1}));
    EXPECT_EQ(map.rows()[static_cast<std::size_t>(here[2].row)].row, (RowRef{T::Transmit_PDO, 1}));
    // Position 10 is the first byte of the Transmit PDO row, so its data byte is 1; position 12 is
    // its third.
    EXPECT_EQ(here[2].data_byte, 1);
    EXPECT_EQ(map.uses(12)[0].data_byte, 3);
    // Positions below 0, or from Exchange_Memory_Size on, give an empty list rather than failing.
    EXPECT_TRUE(map.uses(-1).empty());
    EXPECT_TRUE(map.uses(Exchange_Memory_Size).empty());
    // The index is 2 because the sorted order puts the KNX row and the SDO read row first; a row
    // not in the map gives -1.
    EXPECT_EQ(map.index_of({T::Transmit_PDO, 1}), 2);
    EXPECT_EQ(map.index_of({T::Transmit_PDO, 2}), -1);
}

// One KNX row feeding an SDO row and a PDO; a KNX row beside it meets nothing.
TEST(MemoryMap, PathsGoFromEachKnxRowToTheCanopenRowsOnItsBytes) {
    MemoryUse use;
    use.rows = {knx(1, 10, -1, 2), knx(2, 200, -1, 1), bytes(T::SDO_Server_Read, 1, {10}),
                bytes(T::Transmit_PDO, 1, {10, 11, 12}), bytes(T::Receive_PDO, 1, {300})};
    const MemoryMap map(use);
    // KNX row 1 covers 10-11 and meets the SDO row on 10 and the Transmit PDO on 10-11. KNX row 2
    // at 200 and the Receive PDO at 300 meet nothing, so exactly one path exists.
    ASSERT_EQ(map.paths().size(), 1u);
    const DataPath& p = map.paths()[0];
    EXPECT_EQ(map.rows()[static_cast<std::size_t>(p.knx_row)].row, (RowRef{T::KNX, 1}));
    EXPECT_EQ(p.positions, (std::vector<int>{10, 11}));
    ASSERT_EQ(p.canopen.size(), 2u);
    EXPECT_EQ(map.rows()[static_cast<std::size_t>(p.canopen[0].row)].row, (RowRef{T::SDO_Server_Read, 1}));
    EXPECT_EQ(p.canopen[0].positions, (std::vector<int>{10}));
    EXPECT_EQ(map.rows()[static_cast<std::size_t>(p.canopen[1].row)].row, (RowRef{T::Transmit_PDO, 1}));
    EXPECT_EQ(p.canopen[1].positions, (std::vector<int>{10, 11}));
    EXPECT_EQ(map.path_of(p.knx_row), &p);
    EXPECT_EQ(map.path_of(map.index_of({T::KNX, 2})), nullptr);
    // Byte 12 is used by the Transmit PDO alone: it is unconnected, and a single row cannot
    // conflict.
    ASSERT_NE(map.finding(FindingKind::Unconnected, 12), nullptr);
    EXPECT_EQ(map.finding(FindingKind::Conflict, 12), nullptr);
}

// A KNX row's bits across byte borders, and data that would leave the memory.
TEST(KnxParts, BitsRunAcrossBytesAndStopAtTheMemoryEnd) {
    struct Case {
        int position, bit_mode, length;
        bool whole;
        std::vector<BytePart> parts;
    };
    // Bit mode 3 with length 1 gives 0x08. Bit mode 7 with length 2 takes bit 7 of byte 10 (0x80)
    // and bit 0 of byte 11 (0x01). Bit mode 4 with length 12 gives 0xF0 and then a whole byte, and
    // bit mode -1 counts the length in whole bytes. A run past 5999 stops there and returns false.
    // A start at -1 drops that byte, so the second lands on 0 with data byte 2. A length of 0
    // gives no parts and counts as whole.
    const Case cases[] = {
        {10, -1, 3, true, {{10, 0xFF, 1}, {11, 0xFF, 2}, {12, 0xFF, 3}}},
        {10, 3, 1, true, {{10, 0x08, 1}}},
        {10, 7, 2, true, {{10, 0x80, 1}, {11, 0x01, 2}}},
        {10, 0, 8, true, {{10, 0xFF, 1}}},
        {10, 4, 12, true, {{10, 0xF0, 1}, {11, 0xFF, 2}}},
        {1438, 7, 1, true, {{1438, 0x80, 1}}},
        {5998, -1, 3, false, {{5998, 0xFF, 1}, {5999, 0xFF, 2}}},
        {5999, -1, 2000000000, false, {{5999, 0xFF, 1}}},
        {-1, -1, 2, false, {{0, 0xFF, 2}}},
        {10, -1, 0, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<BytePart> parts;
        EXPECT_EQ(knx_parts(c.position, c.bit_mode, c.length, parts), c.whole)
            << c.position << " " << c.bit_mode << " " << c.length;
        EXPECT_EQ(parts, c.parts) << c.position << " " << c.bit_mode << " " << c.length;
    }
}

}  // namespace
