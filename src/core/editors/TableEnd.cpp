/*
 * Works out what pressing OK would lose below the table end and builds the text to show for it. It
 * also gives the rows reordered so that writing them back closes the gaps. table_end_loss
 * classifies the first blank-key row, and table_end_message turns that result into the question or
 * the error.
 */
#include "core/editors/TableEnd.h"

#include "core/editors/GridTexts.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"

namespace cx {

TableEndLoss table_end_loss(const AccessTable& table) {
    const int end = table.table_end();
    // The first blank-key row is end + 1, so when end equals the row count no row lies below the
    // table end.
    if (end == table.row_count()) return {};
    const int row = end + 1;
    // That row holds other data, so rows_after stays 0: everything from this row down is lost
    // anyway.
    if (!table.row_is_empty(row)) return {TableEndLoss::Key_Missing, row, 0};
    int after = 0;
    // Example: 10 rows, end 3, rows 5 and 8 hold data; row 4 is empty, after is 2 and the result
    // is {After_Empty, 4, 2}.
    for (int r = row + 1; r <= table.row_count(); ++r) after += !table.row_is_empty(r);
    if (after == 0) return {};
    return {TableEndLoss::After_Empty, row, after};
}

std::vector<AccessTable::Row> rows_without_gaps(const AccessTable& table) {
    std::vector<AccessTable::Row> all = table.rows(1, table.row_count());
    std::vector<AccessTable::Row> out;
    out.reserve(all.size());
    // Two passes over the same copies; row_is_empty splits the rows, so each entry is moved once.
    // With rows 2 and 4 of 5 empty, the order is 1, 3, 5, 2, 4.
    for (int r = 1; r <= table.row_count(); ++r)
        if (!table.row_is_empty(r)) out.push_back(std::move(all[r - 1]));
    for (int r = 1; r <= table.row_count(); ++r)
        if (table.row_is_empty(r)) out.push_back(std::move(all[r - 1]));
    return out;
}

std::string table_end_message(const TableEndLoss& loss, const AccessTable& table,
                              const LangTable& lang) {
    const std::string row = std::to_string(loss.row);
    switch (loss.kind) {
    case TableEndLoss::None:
        return {};
    case TableEndLoss::After_Empty:
        // A single row below gets its own text; more rows also fill in the count.
        if (loss.rows_after == 1) return fill_in(lang.text(Text_Row_After_Empty_Row), {row});
        return fill_in(lang.text(Text_Rows_After_Empty_Row),
                       {row, std::to_string(loss.rows_after)});
    case TableEndLoss::Key_Missing: {
        const TableSchema& s = table.schema();
        // key_column counts grid columns from 1 after the row-number column, so its schema entry
        // is at key_column - 1.
        const std::string& key = lang.text(s.columns[s.key_column - 1].header_text);
        return fill_in(lang.text(Text_Row_Without_Key), {row, key});
    }
    }
    // Reached only for a kind value outside the enumerators.
    return {};
}

}  // namespace cx
