#pragma once
// Access tables filled to capacity with rows that pass every check, for round trips and
// benchmarks.
#include "core/editors/AccessTable.h"
#include "core/editors/TableSchema.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace cx::test {

// Mnemonics a spreadsheet round trip must keep: separators, quotes, line breaks, non-ASCII text,
// formula-like starts, the guard itself, blanks at the ends.
inline const std::vector<std::string> Mnemonics = {
    "a,b;c\td",   "say \"hi\"",  "two\r\nlines", "one\nline", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC",
    "=SUM(A1:A2)", "+1",        "-x",          "@home",     "\tlead tab",
    "'quoted",    "''=x",       "'",           "",          " padded ",
    "\rcr",       "plain",
};

// A cell that passes every check of every table for row i.
inline std::string valid_cell(const ColumnSchema& column, int i) {
    const std::string a = column.name();
    if (a == "Mnemonic") return Mnemonics[static_cast<size_t>(i) % Mnemonics.size()];
    if (column.kind == CellKind::Check) return i % 3 == 0 ? "Y" : i % 3 == 1 ? "N" : "";
    if (a == "Enable") return "Y";
    if (a == "Source_Address") return "1.1." + std::to_string(i % 256);
    if (a == "Destination_Address") return i % 2 ? "3/1/" + std::to_string(i % 256) : std::to_string(i + 1);
    if (a == "APCI") return i % 3 == 0 ? "Write" : i % 3 == 1 ? "Read" : "17";
    if (a == "Priority" || a == "Format") return column.items[static_cast<size_t>(i) % column.items.size()];
    if (a == "Poll_Time" || a == "TimeOut" || a == "Send_Time") return "100";
    if (a == "Position") return std::to_string(i % 1400);
    if (a == "Bit_Mode") return i % 2 ? "No" : "3";
    if (a == "Length") return "1";
    if (a == "Index") return "0x" + std::to_string(2000 + i);   // 0x2000.. in hex digits
    if (a == "SubIndex") return std::to_string(i % 256);
    if (a == "NByte") return "4";
    if (a == "Dimension") return "8";
    if (a == "Device_ID") return std::to_string(1 + i % 127);
    if (a == "COB-ID") return "$" + std::to_string(100 + i % 600);
    if (a.starts_with("Address_B")) return std::to_string((i * 3) % 1439);
    throw std::logic_error("no valid value for " + a);
}

inline void fill_to_capacity(AccessTable& t) {
    for (int r = 1; r <= t.row_count(); ++r)
        for (int c = 1; c < t.column_count(); ++c)
            t.set_cell(r, c, valid_cell(t.schema().columns[static_cast<size_t>(c - 1)], r));
}

}  // namespace cx::test
