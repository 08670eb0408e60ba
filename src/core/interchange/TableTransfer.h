#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/Csv.h"
#include "core/language/TextDecoding.h"

namespace cx {

class AccessDocument;
class AccessTable;
class LangTable;
struct DocumentSchema;
struct LoadReport;

// The access tables that go to spreadsheets and come back, by the names the command line and
// file names use.
struct TransferTable {
    const char* name;                      // "knx", "sdo-server-read", ...
    const DocumentSchema& (*document)();   // the document that holds it
    int table;                             // its index among the document's tables (page order)
};

// knx, sdo-server-read, sdo-server-write, sdo-client-read, sdo-client-write, pdo-receive,
// pdo-transmit, in that order.
std::span<const TransferTable> transfer_tables();
// The table of a name; nullptr for any other name.
const TransferTable* find_transfer_table(std::string_view name);

// The table as CSV: a header line of the document's attribute names in document order, then one
// line per row up to the table end, every cell the document's text unchanged, except that a
// free-text cell beginning with "=", "+", "-", "@", a tab, CR or an apostrophe gets a leading
// apostrophe, so that spreadsheets never run it as a formula (import removes exactly that one).
// UTF-8 with byte-order mark, CR LF line ends.
std::string export_table_csv(const AccessTable& table, CsvSeparator separator);

enum class ImportMode {
    Replace,   // the rows of the file become the table
    Append,    // the rows of the file follow the table's last row
};

// One error of an import file. column is the column's name in the file (the attribute), empty
// when the error concerns the whole line or file.
struct ImportError {
    int line = 0;
    std::string column;
    std::string message;
};

// What a CSV file gives for a table.
struct TableImport {
    TextEncoding encoding = TextEncoding::Utf8;
    CsvSeparator separator = CsvSeparator::Comma;
    bool refused = false;                  // the file as a whole cannot be read: no rows at all
    std::vector<ImportError> errors;       // every error, in file order
    std::vector<std::vector<std::string>> rows;   // rows without errors that fit, cells of grid
                                                  // columns 1..last, in file order
    int lines_read = 0;                    // data lines (empty lines not counted)
    int first_row = 1;                     // table row the first imported row goes to

    bool ok() const { return !refused && errors.empty(); }
};

// Reads a CSV file for table `table` of `document` (its current rows decide where appended rows
// go). The header
// names the columns by attribute, in any order; an unknown or repeated name, or no key column,
// refuses the file. Each line is read with the grid's cell rules (CellReader: list cells take their items,
// check boxes Y/N and the like), a free-text cell loses the apostrophe export put before it, and
// the row is checked with the editor's checks; errors name the line and the column and use the
// editor's texts. Columns the file leaves out take what a document row without that attribute
// gives. Empty lines are skipped. Rows beyond the table's capacity are one error naming it.
TableImport read_table_csv(std::string_view bytes, const AccessDocument& document, int table,
                           ImportMode mode, const LangTable& lang);

// The table after the import: rows of `import` (only the good ones; with errors these are not
// all rows of the file) replacing the table or following its last row.
void apply_table_import(const TableImport& import, AccessTable& table, ImportMode mode);

// Why saving the document would lose rows that it holds: rows after a table's end or beyond its
// capacity, which the editors do not show. Empty when nothing would be lost.
std::string rows_a_save_would_drop(const AccessDocument& document, const LoadReport& loaded,
                                   const LangTable& lang);

}  // namespace cx
