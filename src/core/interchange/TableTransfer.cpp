/*
 * Moves one access table between the document and CSV text in both directions. Export writes a
 * header of attribute names and one line per row up to the table end, guarding free-text cells
 * against formulas. Import decodes the bytes, checks the header, reads each line into a scratch
 * copy of the document, runs the editor's checks there, and returns the errors and the good rows;
 * apply_table_import then writes those rows into the real table. Call apply with the same mode
 * given to read_table_csv, because both place appended rows after the table's current end.
 * rows_a_save_would_drop reports rows that a later save would lose.
 */
#include "core/interchange/TableTransfer.h"

#include "core/editors/AccessTable.h"
#include "core/editors/CellBlock.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/interchange/CsvTexts.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "core/shell/TextHelpers.h"

#include <algorithm>
#include <optional>

namespace cx {

namespace {

// find_transfer_table returns pointers into this static array, so they stay valid for the whole
// run. With two equal names, the first entry would win.
constexpr TransferTable Tables[] = {
    {"knx", knx_access_schema, 0},
    {"sdo-server-read", sdo_server_schema, 0},
    {"sdo-server-write", sdo_server_schema, 1},
    {"sdo-client-read", sdo_client_schema, 0},
    {"sdo-client-write", sdo_client_schema, 1},
    {"pdo-receive", pdo_schema, 0},
    {"pdo-transmit", pdo_schema, 1},
};

// The apostrophe that keeps a spreadsheet from running a cell as a formula.
constexpr char Formula_Guard = '\'';

// Only plain text cells are guarded. List and check-box cells can hold only their own values.
bool is_free_text(const ColumnSchema& column) {
    return column.kind == CellKind::Text && column.value == ValueKind::Text;
}

// Cells that a spreadsheet would take for a formula, and cells that already begin with the
// guard (so that removing one guard on import gives them back unchanged).
bool needs_guard(std::string_view text) {
    // An empty cell never needs a guard.
    if (text.empty()) return false;
    switch (text.front()) {
        // A leading guard counts too. For example, "'abc" exports as "''abc", and import strips
        // one apostrophe to give back "'abc". A hand-typed "'hello" keeps its apostrophe, because
        // "hello" itself needs no guard.
        case '=': case '+': case '-': case '@': case '\t': case '\r': case Formula_Guard: return true;
        default: return false;
    }
}

// The first character below a blank other than tab, CR and LF; 0 when there is none.
int control_character(std::string_view text) {
    // Returns the first offending code, for example 1 for "a\x01b". A result of 0 can mean "none"
    // only because a NUL in the file refuses the whole import first.
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return c;
        // DEL is reported as well, although it lies above the blank.
        if (c == 0x7F) return c;
    }
    return 0;
}

// Produces a list such as "Index, SubIndex, Mnemonic" for the unknown-column message.
std::string attribute_list(const TableSchema& schema) {
    std::string out;
    for (const ColumnSchema& c : schema.columns) {
        if (!out.empty()) out += ", ";
        out += c.name();
    }
    return out;
}

// The check's text as the editor words it, without the row prefix.
std::string check_text(const Finding& f, const LangTable& lang) {
    std::string m = lang.text(f.text);
    // The bound is appended as a decimal, because these texts end mid-sentence. For example, "...
    // between 1 and " with bound 8 becomes "... between 1 and 8".
    if (f.bound) m += std::to_string(*f.bound);
    return m;
}

}  // namespace

std::span<const TransferTable> transfer_tables() { return Tables; }

const TransferTable* find_transfer_table(std::string_view name) {
    for (const TransferTable& t : Tables)
        if (name == t.name) return &t;
    return nullptr;
}

// Grid column 0 is never written. Grid column c holds schema column c-1, which matches the header
// written above.
std::string export_table_csv(const AccessTable& table, CsvSeparator separator) {
    const TableSchema& schema = table.schema();
    CsvWriter out(separator);
    for (const ColumnSchema& c : schema.columns) out.field(c.name());
    out.end_record();
    const int end = table.table_end();
    // One buffer is reused for guarded cells, so no string is built for each cell.
    std::string guarded;
    // Rows after the table end are left out, as the editor does not show them.
    for (int r = 1; r <= end; ++r) {
        for (int c = 1; c < table.column_count(); ++c) {
            const std::string& text = table.text(r, c);
            if (is_free_text(schema.columns[static_cast<size_t>(c - 1)]) && needs_guard(text)) {
                guarded.assign(1, Formula_Guard);
                guarded += text;
                out.field(guarded);
            } else {
                out.field(text);
            }
        }
        out.end_record();
    }
    return out.take();
}

TableImport read_table_csv(std::string_view bytes, const AccessDocument& document, int table,
                           ImportMode mode, const LangTable& lang) {
    TableImport result;
    const AccessTable& target = document.table(table);
    const TableSchema& schema = target.schema();
    const int columns = static_cast<int>(schema.columns.size());
    auto error = [&](int line, std::string column, std::string message) {
        result.errors.push_back({line, std::move(column), std::move(message)});
    };

    DecodedText decoded = decode_csv_bytes(bytes);
    result.encoding = decoded.encoding;
    if (const size_t nul = decoded.text.find('\0'); nul != std::string::npos) {
        const int line = 1 + static_cast<int>(std::count(decoded.text.begin(),
                                                         decoded.text.begin() + static_cast<std::ptrdiff_t>(nul), '\n'));
        error(line, {}, lang.text(Text_Import_Not_Text));
        result.refused = true;
        return result;
    }
    result.separator = detect_separator(decoded.text);
    CsvLimits limits;
    // Caps the number of fields on a line, for example 10 columns allow 56 fields. A longer line
    // becomes a reader problem instead of growing without limit.
    limits.max_fields = static_cast<size_t>(columns) * 4 + 16;
    CsvReader reader(decoded.text, result.separator, limits);

    // The header: every name an attribute of the table, none twice, the key column present.
    CsvRecord record;
    // An empty file has no header, so it is refused.
    if (!reader.next(record)) {
        error(1, {}, lang.text(Text_Import_No_Header));
        result.refused = true;
        return result;
    }
    const CellReader cells(schema);
    std::vector<int> column_of_field;   // grid column of each field of a line
    std::vector<std::string> names;     // the column name of each field, for messages
    // Reader problems in the header are reported, and its names are still checked.
    for (const CsvProblem& p : record.problems) error(p.line, {}, describe(p, lang));
    for (size_t i = 0; i < record.fields.size(); ++i) {
        const std::string name(trim(record.fields[i]));
        names.push_back(name);
        const int column = schema.column_of(name);
        // column_of gives 0 for an unknown name. The 0 is still pushed, so that field i keeps its
        // place in column_of_field.
        if (column == 0) {
            error(record.line, name,
                  fill_in(lang.text(Text_Import_Unknown_Column), {name, attribute_list(schema)}));
        } else if (std::find(column_of_field.begin(), column_of_field.end(), column) !=
                   column_of_field.end()) {
            error(record.line, name, lang.text(Text_Import_Repeated_Column));
        }
        column_of_field.push_back(column);
    }
    if (std::find(column_of_field.begin(), column_of_field.end(), schema.key_column) ==
        column_of_field.end()) {
        error(record.line, {},
              fill_in(lang.text(Text_Import_Key_Column_Missing),
                      {schema.columns[static_cast<size_t>(schema.key_column - 1)].name()}));
    }
    // Any header error refuses the file. From here on every entry of column_of_field is a distinct
    // column of 1 or more.
    if (!result.errors.empty()) {
        result.refused = true;
        return result;
    }
    // Fields are 1-based here. An index outside the header yields an empty column name.
    auto name_of = [&](int field) -> std::string {
        if (field >= 1 && field <= static_cast<int>(names.size())) return names[static_cast<size_t>(field - 1)];
        return {};
    };

    // The lines become rows 1, 2, ... of a scratch copy of the table, each read as a document
    // row is read: what a line leaves out takes the value of an absent attribute.
    result.first_row = mode == ImportMode::Append ? target.table_end() + 1 : 1;
    // For example, with 100 rows and first_row 6 (Append after row 5), 95 lines fit.
    const int room = target.row_count() - result.first_row + 1;
    // The scratch document has the same schema, so its table has the same grid and checks as the
    // target.
    AccessDocument scratch(document.schema());
    AccessTable& rows = scratch.table(table);
    std::vector<std::optional<std::string>> given(static_cast<size_t>(columns));   // by column
    std::vector<int> line_of_row;   // CSV line of each scratch row
    std::vector<bool> bad;          // whether each scratch row has an error
    bool over_capacity = false;
    size_t capacity_error = 0;   // index of the error naming the capacity
    while (reader.next(record)) {
        const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                       [](const std::string& f) { return trim(f).empty(); });
        // A blank line is skipped only when the reader found nothing wrong in it. Skipped lines
        // are not counted in lines_read.
        if (blank && record.problems.empty()) continue;
        ++result.lines_read;
        // Once the table is full, later lines are only counted, for the capacity message.
        if (over_capacity) continue;
        if (static_cast<int>(line_of_row.size()) == room) {
            over_capacity = true;
            // Worded below, when the number of lines that do not fit is known.
            capacity_error = result.errors.size();
            error(record.line, {}, std::string());
            continue;
        }
        const size_t errors_before = result.errors.size();
        for (const CsvProblem& p : record.problems) error(p.line, name_of(p.field), describe(p, lang));
        // A wrong field count is reported only when the reader had no complaint, so a line cut
        // short by the field cap is not reported twice.
        if (record.fields.size() != column_of_field.size() && record.problems.empty()) {
            error(record.line, {},
                  fill_in(lang.text(Text_Import_Field_Count),
                          {std::to_string(record.fields.size()), std::to_string(column_of_field.size())}));
        }
        // Resetting every column leaves the columns this line does not give absent, which
        // loaded_cell_text then fills as for a missing attribute.
        for (std::optional<std::string>& g : given) g.reset();
        // Extra fields are ignored after the count error, and missing ones stay absent.
        const size_t fields = std::min(record.fields.size(), column_of_field.size());
        for (size_t i = 0; i < fields; ++i) {
            const ColumnSchema& col = schema.columns[static_cast<size_t>(column_of_field[i] - 1)];
            std::string value = std::move(record.fields[i]);
            // Strips the apostrophe only where export would have added it, as the exact reverse of
            // needs_guard.
            if (is_free_text(col) && value.size() > 1 && value.front() == Formula_Guard &&
                needs_guard(std::string_view(value).substr(1)))
                value.erase(0, 1);
            std::optional<std::string> cell = cells.read(column_of_field[i], value);
            const int refusal = col.kind == CellKind::Check ? Text_Import_Not_A_Check_Value
                                                            : Text_Import_Not_An_Item;
            // A refused cell stays absent, and the row is marked bad below.
            if (!cell) {
                error(record.line, names[i], fill_in(lang.text(refusal), {value}));
                continue;
            }
            if (const int c = control_character(*cell)) {
                error(record.line, names[i], fill_in(lang.text(Text_Import_Control_Character), {std::to_string(c)}));
                continue;
            }
            given[static_cast<size_t>(column_of_field[i] - 1)] = std::move(*cell);
        }
        const int row = static_cast<int>(line_of_row.size()) + 1;   // within room, checked above
        for (int c = 1; c <= columns; ++c)
            rows.set_cell(row, c, loaded_cell_text(schema.columns[static_cast<size_t>(c - 1)],
                                                   given[static_cast<size_t>(c - 1)]));
        // A bad row is still stored, so that scratch rows stay aligned with line_of_row.
        bad.push_back(result.errors.size() != errors_before);
        line_of_row.push_back(record.line);
    }
    if (over_capacity) {
        // The line that overflowed is not counted among those after it. For example, 98 lines with
        // room for 95 give after = 98 - 95 - 1 = 2.
        const int after = result.lines_read - static_cast<int>(line_of_row.size()) - 1;
        result.errors[capacity_error].message =
            mode == ImportMode::Append
                ? fill_in(lang.text(Text_Import_Over_Capacity_Append),
                          {std::to_string(target.row_count()), std::to_string(result.first_row - 1),
                           std::to_string(after)})
                : fill_in(lang.text(Text_Import_Over_Capacity),
                          {std::to_string(target.row_count()), std::to_string(after)});
    }

    // The rows are checked by the editor's checks.
    for (int r = 0; r < static_cast<int>(bad.size()); ++r) {
        if (bad[static_cast<size_t>(r)]) {
            // A bad row takes no part in the checks; a blank key would end the table there.
            for (int c = 1; c < rows.column_count(); ++c) rows.set_cell(r + 1, c, "");
            rows.set_cell(r + 1, schema.key_column, "-");
            continue;
        }
        // A good row with an empty key gets an error and, like bad rows, a "-" key.
        if (trim(rows.text(r + 1, schema.key_column)).empty()) {
            error(line_of_row[static_cast<size_t>(r)],
                  schema.columns[static_cast<size_t>(schema.key_column - 1)].name(),
                  lang.text(Text_Import_Key_Empty));
            bad[static_cast<size_t>(r)] = true;
            rows.set_cell(r + 1, schema.key_column, "-");
        }
    }
    // Findings for other tables, other rows, or rows already bad are skipped. Only the first
    // finding of each row is kept.
    for (const Finding& f : scratch.check()) {
        if (f.table != table || f.row < 1 || f.row > static_cast<int>(bad.size())) continue;
        const size_t i = static_cast<size_t>(f.row - 1);
        if (bad[i]) continue;
        bad[i] = true;
        // The check names the cell at fault where one is.
        error(line_of_row[i],
              f.column > 0 && f.column <= columns ? schema.columns[static_cast<size_t>(f.column - 1)].name()
                                                  : std::string(),
              check_text(f, lang));
    }
    // The sort is stable, so errors of one line keep the order they were found in: reader problems
    // first, then cells, then checks.
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const ImportError& a, const ImportError& b) { return a.line < b.line; });
    for (size_t i = 0; i < bad.size(); ++i)
        if (!bad[i]) result.rows.push_back(rows.take_row(static_cast<int>(i) + 1));
    return result;
}

void apply_table_import(const TableImport& import, AccessTable& table, ImportMode mode) {
    // Replace empties the table first. Append starts after the current table end, the same row
    // that read_table_csv set in first_row if the table has not changed since.
    if (mode == ImportMode::Replace) table.reset();
    int r = mode == ImportMode::Replace ? 1 : table.table_end() + 1;
    for (const std::vector<std::string>& cells : import.rows) {
        // Rows that do not fit are dropped without notice.
        if (r > table.row_count()) break;
        // cells[0] is grid column 1, matching the rows that take_row returned.
        for (size_t c = 0; c < cells.size(); ++c) table.set_cell(r, static_cast<int>(c) + 1, cells[c]);
        ++r;
    }
}

// Reports only the first problem found, walking the tables in order.
std::string rows_a_save_would_drop(const AccessDocument& document, const LoadReport& loaded,
                                   const LangTable& lang) {
    for (int t = 0; t < document.table_count(); ++t) {
        const AccessTable& table = document.table(t);
        const std::string& section = table.schema().section;
        const size_t i = static_cast<size_t>(t);
        // The total is row_count plus rows left out. For example, 100 shown and 3 left out gives
        // "holds 103 rows, more than the 100".
        if (i < loaded.rows_left_out.size() && loaded.rows_left_out[i] > 0) {
            return fill_in(lang.text(Text_Import_Rows_Beyond_Capacity),
                           {section, std::to_string(table.row_count() + loaded.rows_left_out[i]),
                            std::to_string(table.row_count())});
        }
        const int end = table.table_end();
        // Row end+1 is the row with the empty key. For example, end 4 and 10 rows loaded reports
        // row 5 and 10 - 4 - 1 = 5 rows after it. If row 5 is the last row loaded, nothing is
        // lost.
        if (i < loaded.rows_loaded.size() && loaded.rows_loaded[i] > end + 1) {
            return fill_in(lang.text(Text_Import_Rows_After_End),
                           {section, std::to_string(end + 1), std::to_string(loaded.rows_loaded[i] - end - 1)});
        }
    }
    return {};
}

}  // namespace cx
