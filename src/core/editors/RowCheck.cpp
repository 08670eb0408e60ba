/*
 * Implements RowCheck's chainable checks: each returns *this and does nothing once finding_ is
 * set, so the first failure in the chain stays the row's only finding.
 */
#include "core/editors/RowCheck.h"

#include "core/editors/IntegerRule.h"

namespace cx {

RowCheck& RowCheck::in_range(Attribute attribute, int text) {
    if (finding_) return *this;
    const ColumnSchema& c = table_.schema().column(attribute);
    return that(integer_in_range(table_.cell(row_, attribute), c.lo, c.hi), attribute, text);
}

RowCheck& RowCheck::that(bool ok, Attribute attribute, int text, std::optional<int> bound) {
    if (!finding_ && !ok)
        finding_ = Finding{table_index_, row_, text, bound, table_.schema().column_of(attribute)};
    return *this;
}

RowCheck& RowCheck::positions(int count, int first_text) {
    // A count of -1 (no number) or 0 checks no byte; the loop also stops at the first bad
    // position.
    for (int k = 1; k <= count && !finding_; ++k) {
        const Attribute a = address_attribute(k);
        const ColumnSchema& c = table_.schema().column(a);
        that(integer_in_range(table_.cell(row_, a), c.lo, c.hi), a, first_text + k - 1, c.hi);
    }
    return *this;
}

int RowCheck::integer(Attribute attribute) const {
    return cell_integer(table_.cell(row_, attribute));
}

}  // namespace cx
