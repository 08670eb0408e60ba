#pragma once
#include <optional>
#include <vector>

#include "core/editors/AccessTable.h"
#include "core/editors/CheckResult.h"

namespace cx {

// The checks of one table row, run in order: the first one that fails is the row's finding and
// every later one is skipped.
//
//   RowCheck c(table, 0, row);
//   c.in_range(Attribute::Index, text_index).positions(c.integer(Attribute::NByte), text_b1);
// A finding names the grid column of the cell at fault.
//   if (c.finding()) findings.push_back(*c.finding());
class RowCheck {
public:
    RowCheck(const AccessTable& table, int table_index, int row)
        : table_(table), table_index_(table_index), row_(row) {}

    // The cell of `attribute` is an integer within its column's lo..hi (the integer rule).
    RowCheck& in_range(Attribute attribute, int text);
    // `ok`, else the finding `text` with `bound`, at the cell of `attribute`.
    RowCheck& that(bool ok, Attribute attribute, int text, std::optional<int> bound = std::nullopt);
    // The positions of data bytes 1..count are within their columns' ranges; byte k fails with
    // text first_text + k - 1 and the last position as bound.
    RowCheck& positions(int count, int first_text);

    // The cell's integer by the editors' reading (-1 when it is no number).
    int integer(Attribute attribute) const;
    const std::optional<Finding>& finding() const { return finding_; }

private:
    const AccessTable& table_;
    int table_index_;
    int row_;
    std::optional<Finding> finding_;
};

// Runs `check(RowCheck&)` on rows 1 up to the table end and appends every row's finding.
template <class Check>
void check_rows(const AccessTable& table, int table_index, std::vector<Finding>& out,
                Check&& check) {
    const int end = table.table_end();
    for (int r = 1; r <= end; ++r) {
        RowCheck c(table, table_index, r);
        check(c);
        if (c.finding()) out.push_back(*c.finding());
    }
}

}  // namespace cx
