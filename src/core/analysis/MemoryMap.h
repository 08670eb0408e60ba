#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/analysis/MemoryUse.h"

namespace cx {

// One use of a byte: which row (index into MemoryMap::rows()), which bits, which data byte.
struct ByteUse {
    int row = 0;
    std::uint8_t bits = 0xFF;
    int data_byte = 0;
};

// What a byte is, as the map colours it.
enum class ByteState {
    Free,      // no row uses it
    KNX,       // only KNX rows
    CANopen,   // only CANopen rows
    Path,      // KNX and CANopen rows meet: a data path
    Conflict,  // two CANopen rows put data into it, or two KNX rows use the same bits
};

enum class FindingKind {
    Conflict,     // two or more CANopen rows put data into the byte, or KNX rows share bits
    Unconnected,  // rows of one side only use the byte: its data goes nowhere
    Unreachable,  // the byte lies above the positions KNX and SDO rows can address
};

// One finding on one byte; rows are indexes into MemoryMap::rows(), in table and row order.
struct MemoryFinding {
    FindingKind kind = FindingKind::Conflict;
    int position = 0;
    std::vector<int> rows;

    bool operator==(const MemoryFinding&) const = default;
};

// A CANopen row that shares bytes with a KNX row, and the positions they share.
struct PathMember {
    int row = 0;
    std::vector<int> positions;

    bool operator==(const PathMember&) const = default;
};

// The way of one KNX row's data: the CANopen rows that share its bytes.
struct DataPath {
    int knx_row = 0;                  // index into MemoryMap::rows()
    std::vector<int> positions;       // every position the KNX row shares with a CANopen row
    std::vector<PathMember> canopen;  // in table and row order

    bool operator==(const DataPath&) const = default;
};

// Who uses every byte of the exchange memory, the findings and the data paths.
class MemoryMap {
public:
    MemoryMap() = default;
    // Sorts the rows by table and row number and analyses them. Parts outside
    // 0..Exchange_Memory_Size-1 are ignored (the reader leaves them out).
    explicit MemoryMap(MemoryUse use);

    const std::vector<RowUsage>& rows() const { return rows_; }
    const std::vector<LeftOut>& left_out() const { return left_out_; }

    // The uses of one byte in row order; empty for a free byte or a position outside the map.
    std::span<const ByteUse> uses(int position) const;
    ByteState state(int position) const;

    // Ordered by kind (conflict, unconnected, unreachable), then position.
    const std::vector<MemoryFinding>& findings() const { return findings_; }
    // The KNX rows that meet at least one CANopen row, in row order.
    const std::vector<DataPath>& paths() const { return paths_; }

    // The finding of a kind on a byte; nullptr when there is none.
    const MemoryFinding* finding(FindingKind kind, int position) const;
    // The path of a KNX row (index into rows()); nullptr when it meets no CANopen row.
    const DataPath* path_of(int knx_row) const;
    // Index into rows() of a row; -1 when the row uses no byte.
    int index_of(RowRef row) const;

private:
    void analyse();

    std::vector<RowUsage> rows_;
    std::vector<LeftOut> left_out_;
    std::vector<int> first_use_;            // Exchange_Memory_Size + 1 offsets into uses_
    std::vector<ByteUse> uses_;             // grouped by position
    std::vector<ByteState> states_;
    std::vector<MemoryFinding> findings_;
    std::vector<DataPath> paths_;
};

}  // namespace cx
