#pragma once
#include <optional>
#include <string_view>

#include "core/editors/AccessTable.h"

namespace cx {

// A grid cell: data row 1..N, grid column 1..last.
struct CellRef {
    int row = 0;
    int column = 0;

    bool operator==(const CellRef&) const = default;
};

// Where the find goes from `from`.
enum class FindDirection { Forward, Backward };

// The next cell, in row-major order from `from` and wrapping around the table, whose text holds
// `needle` (ASCII letters in any case; other bytes as they are). Check-box columns are not
// searched: their cells show a box, not a text. With `include_from` the cell `from` itself comes
// first (a find as the user types), otherwise last. Nothing for an empty needle or no match.
// `from` outside the table starts before row 1 (forward) or after row N (backward).
std::optional<CellRef> find_in_table(const AccessTable& table, std::string_view needle,
                                     CellRef from, FindDirection direction, bool include_from);

}  // namespace cx
