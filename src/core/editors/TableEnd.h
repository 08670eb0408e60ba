#pragma once
#include <string>
#include <vector>

#include "core/editors/AccessTable.h"

namespace cx {

class LangTable;

// What OK would lose at the end of a table. A document ends at its first row with a blank key, so
// rows below that row are never saved; the editors ask before that happens.
struct TableEndLoss {
    enum Kind {
        None,          // nothing after the table end holds data
        After_Empty,   // `row` is empty and `rows_after` rows below it hold data
        Key_Missing,   // `row` holds data but its key is blank: it and every row below are lost
    };
    Kind kind = None;
    int row = 0;          // the first row whose key is blank
    int rows_after = 0;   // After_Empty: rows below `row` that are not empty

    bool operator==(const TableEndLoss&) const = default;
};

// Looks at the first row whose key is blank and the rows below it (see AccessTable::row_is_empty).
TableEndLoss table_end_loss(const AccessTable& table);

// Every row of the table with the empty rows moved below the others; the order of the non-empty
// rows and of the empty rows is kept. Writing them over rows 1..N removes the gaps.
std::vector<AccessTable::Row> rows_without_gaps(const AccessTable& table);

// The question (After_Empty) or the error (Key_Missing) to show; empty for None.
std::string table_end_message(const TableEndLoss& loss, const AccessTable& table,
                              const LangTable& lang);

}  // namespace cx
