/*
 * Builds an index of which rows use each exchange-memory byte, then derives from it a state for
 * each byte, sorted findings and the KNX-to-CANopen data paths. The constructor sorts the rows by
 * table and row number. analyse then fills first_use_ and uses_ as a counting sort keyed by
 * position, and every later query reads those two arrays. States and findings are computed before
 * paths, and both loops call uses(), so the index must be complete first. The lookups finding,
 * path_of and index_of are binary searches that rely on the orders the constructor and analyse
 * leave behind.
 */
#include "core/analysis/MemoryMap.h"

#include <algorithm>

namespace cx {

MemoryMap::MemoryMap(MemoryUse use) : rows_(std::move(use.rows)), left_out_(std::move(use.left_out)) {
    // RowRef compares table first, then row, so after this sort index order is table and row
    // order; index_of's binary search and every row index stored in uses, findings and paths
    // depend on it.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const RowUsage& a, const RowUsage& b) { return a.row < b.row; });
    std::stable_sort(left_out_.begin(), left_out_.end(),
                     [](const LeftOut& a, const LeftOut& b) { return a.row < b.row; });
    analyse();
}

// A default-constructed map has an empty first_use_ and answers every position with an empty span;
// otherwise the uses of position p are uses_[first_use_[p]] up to but not including
// uses_[first_use_[p + 1]].
std::span<const ByteUse> MemoryMap::uses(int position) const {
    if (position < 0 || position >= Exchange_Memory_Size || first_use_.empty()) return {};
    const auto from = static_cast<std::size_t>(first_use_[static_cast<std::size_t>(position)]);
    const auto to = static_cast<std::size_t>(first_use_[static_cast<std::size_t>(position) + 1]);
    return std::span<const ByteUse>(uses_).subspan(from, to - from);
}

ByteState MemoryMap::state(int position) const {
    if (position < 0 || position >= Exchange_Memory_Size || states_.empty()) return ByteState::Free;
    return states_[static_cast<std::size_t>(position)];
}

// Binary search on (kind, position) works because analyse appends conflicts, then unconnected,
// then unreachable findings, each group in ascending position, matching FindingKind's declared
// order; a kind has at most one finding per position.
const MemoryFinding* MemoryMap::finding(FindingKind kind, int position) const {
    const auto at = std::lower_bound(findings_.begin(), findings_.end(), std::pair(kind, position),
                                     [](const MemoryFinding& f, const std::pair<FindingKind, int>& key) {
                                         return std::pair(f.kind, f.position) < key;
                                     });
    return at != findings_.end() && at->kind == kind && at->position == position ? &*at : nullptr;
}

// paths_ is built by walking rows in index order, so knx_row ascends and lower_bound applies.
const DataPath* MemoryMap::path_of(int knx_row) const {
    const auto at = std::lower_bound(paths_.begin(), paths_.end(), knx_row,
                                     [](const DataPath& p, int r) { return p.knx_row < r; });
    return at != paths_.end() && at->knx_row == knx_row ? &*at : nullptr;
}

// Binary search over rows_, which the constructor sorted by RowRef.
int MemoryMap::index_of(RowRef row) const {
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), row,
                                     [](const RowUsage& u, const RowRef& r) { return u.row < r; });
    return at != rows_.end() && at->row == row ? static_cast<int>(at - rows_.begin()) : -1;
}

// Fills the per-position index, then for each used byte its state and findings, then the data path
// of each KNX row; parts outside the memory are skipped in both index passes, so the counts and
// placements agree.
void MemoryMap::analyse() {
    // Uses grouped by position: count, then place (rows in order, so each byte lists its uses
    // in row order).
    first_use_.assign(Exchange_Memory_Size + 1, 0);
    // Each in-range part is counted in the slot one above its position, so that the running sum
    // below leaves each position's start offset in its own slot.
    for (const RowUsage& r : rows_)
        for (const BytePart& p : r.parts)
            if (p.position >= 0 && p.position < Exchange_Memory_Size)
                ++first_use_[static_cast<std::size_t>(p.position) + 1];
    // Example: parts at positions 3, 3 and 5 give first_use_[4] = 2 and first_use_[6] = 3 after
    // the sum, so uses(3) covers slots 0 and 1 and uses(5) covers slot 2.
    for (std::size_t i = 1; i < first_use_.size(); ++i) first_use_[i] += first_use_[i - 1];
    // The last offset is the total number of in-range parts.
    uses_.resize(static_cast<std::size_t>(first_use_.back()));
    // next holds the next free slot of each position; the last offset is left out because it is
    // only the total.
    std::vector<int> next(first_use_.begin(), first_use_.end() - 1);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (const BytePart& p : rows_[r].parts)
            if (p.position >= 0 && p.position < Exchange_Memory_Size)
                uses_[static_cast<std::size_t>(next[static_cast<std::size_t>(p.position)]++)] = {
                    static_cast<int>(r), p.bits, p.data_byte};

    states_.assign(Exchange_Memory_Size, ByteState::Free);
    // One list per FindingKind, indexed by its value, so joining them yields findings_ ordered by
    // kind, then position, without a sort.
    std::vector<MemoryFinding> by_kind[3];
    std::vector<int> involved;
    // For each used byte, one pass over its uses marks which sides are present, collects KNX rows
    // whose bits overlap another KNX row's, and counts CANopen uses that put data in.
    for (int pos = 0; pos < Exchange_Memory_Size; ++pos) {
        const std::span<const ByteUse> here = uses(pos);
        if (here.empty()) continue;
        bool knx = false, canopen = false;
        int puts = 0;
        involved.clear();
        for (std::size_t i = 0; i < here.size(); ++i) {
            const MemoryTable t = rows_[static_cast<std::size_t>(here[i].row)].row.table;
            if (side_of(t) == Side::KNX) {
                knx = true;
                for (std::size_t j = 0; j < here.size(); ++j) {
                    if (j == i) continue;
                    const MemoryTable u = rows_[static_cast<std::size_t>(here[j].row)].row.table;
                    // A row never collides with itself; two of its own bytes cannot share bits.
                    if (side_of(u) == Side::KNX && here[j].row != here[i].row &&
                        (here[i].bits & here[j].bits) != 0) {
                        // Only the row at index i is recorded here; its partner is recorded when
                        // the outer loop reaches it. Masks 0x0F and 0x0C overlap, while 0x0F and
                        // 0x30 do not.
                        involved.push_back(here[i].row);
                        break;
                    }
                }
            } else {
                canopen = true;
                // Uses that take data out are not counted, so they never produce a conflict.
                if (flow_of(t) == Flow::Puts) ++puts;
            }
        }
        // Every data byte put into one position overwrites the one before it, also when both
        // come from the same row.
        if (puts >= 2)
            for (const ByteUse& u : here)
                if (flow_of(rows_[static_cast<std::size_t>(u.row)].row.table) == Flow::Puts)
                    involved.push_back(u.row);

        // Uses are placed row by row, so repeated uses of one row sit next to each other and
        // unique alone removes them.
        auto all_rows = [&] {
            std::vector<int> rows;
            for (const ByteUse& u : here) rows.push_back(u.row);
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            return rows;
        };
        // A CANopen row with two data bytes on this position is added once per byte, so duplicates
        // are removed here.
        if (!involved.empty()) {
            std::sort(involved.begin(), involved.end());
            involved.erase(std::unique(involved.begin(), involved.end()), involved.end());
            by_kind[0].push_back({FindingKind::Conflict, pos, involved});
        }
        // A byte at or above Reachable_Size gets an Unreachable finding whatever sides use it and
        // never an Unconnected one; a conflict is recorded alongside either.
        if (pos >= Reachable_Size)
            by_kind[2].push_back({FindingKind::Unreachable, pos, all_rows()});
        else if (knx != canopen)
            by_kind[1].push_back({FindingKind::Unconnected, pos, all_rows()});

        // Conflict outranks Path, so a byte where both sides meet but two CANopen uses put data in
        // is shown as a conflict.
        states_[static_cast<std::size_t>(pos)] = !involved.empty() ? ByteState::Conflict
                                                 : knx && canopen  ? ByteState::Path
                                                 : knx             ? ByteState::KNX
                                                                   : ByteState::CANopen;
    }
    findings_.clear();
    for (auto& k : by_kind) findings_.insert(findings_.end(), k.begin(), k.end());

    // Data paths: for each KNX row, the CANopen rows on its bytes.
    paths_.clear();
    // Each part of the KNX row looks up the CANopen uses on its position; a CANopen row gets its
    // member entry on first meeting and collects every position it shares with this KNX row.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (side_of(rows_[r].row.table) != Side::KNX) continue;
        DataPath path;
        path.knx_row = static_cast<int>(r);
        for (const BytePart& p : rows_[r].parts) {
            bool shared = false;
            for (const ByteUse& u : uses(p.position)) {
                if (side_of(rows_[static_cast<std::size_t>(u.row)].row.table) != Side::CANopen) continue;
                shared = true;
                auto m = std::find_if(path.canopen.begin(), path.canopen.end(),
                                      [&](const PathMember& x) { return x.row == u.row; });
                if (m == path.canopen.end()) m = path.canopen.insert(path.canopen.end(), {u.row, {}});
                if (m->positions.empty() || m->positions.back() != p.position)
                    m->positions.push_back(p.position);
            }
            if (shared && (path.positions.empty() || path.positions.back() != p.position))
                path.positions.push_back(p.position);
        }
        // A KNX row that meets no CANopen row gets no path, so path_of returns nullptr for it.
        if (path.canopen.empty()) continue;
        // Row indexes follow table and row order, which is the order DataPath promises for its
        // members.
        std::sort(path.canopen.begin(), path.canopen.end(),
                  [](const PathMember& a, const PathMember& b) { return a.row < b.row; });
        for (PathMember& m : path.canopen) {
            // The back() checks above only drop adjacent repeats, so sorting and unique make each
            // position list ascending and free of duplicates.
            std::sort(m.positions.begin(), m.positions.end());
            m.positions.erase(std::unique(m.positions.begin(), m.positions.end()), m.positions.end());
        }
        std::sort(path.positions.begin(), path.positions.end());
        path.positions.erase(std::unique(path.positions.begin(), path.positions.end()),
                             path.positions.end());
        paths_.push_back(std::move(path));
    }
}

}  // namespace cx
