/*
 * Searches an access table's text cells for a needle, ignoring the case of ASCII letters. The
 * searched columns are numbered row by row into one linear sequence. The start cell is placed in
 * that sequence, and the search steps forward or backward from it, wrapping with a modulo, until a
 * cell matches.
 */
#include "core/editors/TableFind.h"
#include "core/shell/TextHelpers.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cx {

namespace {

// The needle is upper-cased once by the caller. Each haystack byte is upper-cased only as it is
// compared, so no folded copy of the cell text is made.
bool contains_folded(std::string_view haystack, const std::string& folded_needle) {
    if (folded_needle.size() > haystack.size()) return false;
    const auto it = std::search(haystack.begin(), haystack.end(), folded_needle.begin(),
                                folded_needle.end(),
                                [](char a, char b) { return upper_case(a) == b; });
    // std::search gives the haystack's end when there is no match.
    return it != haystack.end();
}

}  // namespace

std::optional<CellRef> find_in_table(const AccessTable& table, std::string_view needle,
                                     CellRef from, FindDirection direction, bool include_from) {
    if (needle.empty()) return std::nullopt;
    const std::string folded = upper_case(needle);

    std::vector<int> columns;
    const TableSchema& schema = table.schema();
    // Grid column c maps to schema.columns[c - 1], and c runs through every data column; the
    // row-number column is never searched.
    for (int c = 1; c < table.column_count(); ++c)
        if (schema.columns[c - 1].kind != CellKind::Check) columns.push_back(c);
    // A table whose columns are all check boxes has nothing to search.
    if (columns.empty()) return std::nullopt;

    const int width = static_cast<int>(columns.size());
    const int cells = table.row_count() * width;
    const bool forward = direction == FindDirection::Forward;

    // Linear position of `from` among the searched cells; a column that is not searched counts
    // as the gap before the next searched one.
    int start;
    if (from.row < 1 || from.row > table.row_count()) {
        // Forward, -1 makes step 1 land on position 0 (row 1, first searched column); backward,
        // `cells` makes step 1 land on the last cell.
        start = forward ? -1 : cells;
        include_from = false;
    } else {
        // Index of the first searched column at or after from.column.
        const auto it = std::lower_bound(columns.begin(), columns.end(), from.column);
        int k = static_cast<int>(it - columns.begin());
        const bool on_cell = it != columns.end() && *it == from.column;
        if (!on_cell) {
            include_from = false;
            // Example with searched columns {1, 3, 4} and from.column 2: k is 1 (column 3).
            // Forward, k becomes 0, so step 1 lands on column 3. Backward, step 1 lands on column
            // 1.
            if (forward) --k;   // searching forward starts with the next searched column
        }
        start = (from.row - 1) * width + k;
    }

    // Without include_from the steps run 1..cells, so `from` itself comes last at step == cells;
    // with it, step 0 checks `from` first.
    for (int step = include_from ? 0 : 1; step <= cells; ++step) {
        int pos = forward ? start + step : start - step;
        // The double modulo also wraps negative positions: pos -1 with 30 cells becomes 29, the
        // last cell of the last row.
        pos = ((pos % cells) + cells) % cells;
        const int row = pos / width + 1;
        const int column = columns[static_cast<std::size_t>(pos % width)];
        if (contains_folded(table.text(row, column), folded)) return CellRef{row, column};
    }
    return std::nullopt;
}

}  // namespace cx
