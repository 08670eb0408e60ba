#pragma once
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/editors/CheckResult.h"
#include "core/editors/TableSchema.h"

namespace cx {

class LangTable;

// What a Paste Row may do next.
struct PasteStep {
    enum Kind {
        Refused,   // show error `text` and stop
        Ask,       // ask question `text`; paste only on Yes
        Paste,     // paste without a question
    };
    Kind kind = Paste;
    int text = 0;
};

// One access table: `rows` data rows of text cells, addressed like the grid (rows 1..N,
// columns 1..column_count()-1; column 0 is the row number and is never stored).
// Cell access out of range throws std::out_of_range.
class AccessTable {
public:
    // The cells of one data row, columns 1..last in column order.
    using Row = std::vector<std::string>;

    explicit AccessTable(const TableSchema& schema);

    const TableSchema& schema() const { return *schema_; }
    int row_count() const { return schema_->rows; }
    // Grid column count, row-number column included.
    int column_count() const { return schema_->column_count(); }

    // Column 0 gives the row number in decimal.
    std::string cell(int row, int column) const;
    const std::string& text(int row, int column) const;   // columns 1..last only
    void set_cell(int row, int column, std::string text);
    // Cell by attribute; throws std::out_of_range for an attribute the table does not have.
    const std::string& cell(int row, Attribute attribute) const;

    // Every cell to its reset value (empty, KNX Enable "Y").
    void reset();

    // Number of rows in the table: the rows before the first row whose key cell is blank.
    int table_end() const;

    // True when every cell of the row other than the check boxes is blank (a reset row, or one
    // that holds nothing but ticks).
    bool row_is_empty(int row) const;

    // Rows first..first+count-1 (count may be 0).
    std::vector<Row> rows(int first, int count) const;
    // Moves the cells of a row out; the row is left with empty cells (check boxes included).
    Row take_row(int row);
    // Writes `rows` into rows first, first+1, ...; throws std::out_of_range (nothing written)
    // when they do not fit below the last row or a row does not have one text per column.
    void set_rows(int first, const std::vector<Row>& rows);

    // Rows row..N-1 move down by one, row N's contents are lost, row `row` becomes empty
    // (check boxes included).
    void insert_row(int row);
    // Rows row+1..N move up by one; row N becomes empty.
    void delete_row(int row);

    // The row's cells, columns 1..last, replace the clipboard's contents.
    void copy_row(int row, std::vector<std::string>& clipboard) const;
    // Decides a Paste Row into `row`: refused (text 348 when nothing was copied since the editor
    // was shown, 347 when the clipboard does not fit the grid), a question (346) when a cell
    // other than a check box is non-blank, else paste at once.
    PasteStep paste_step(int row, const std::vector<std::string>& clipboard, bool copied) const;
    // Writes the clipboard into the row, check boxes included; false (nothing written) when the
    // clipboard does not fit the grid.
    bool paste_row(int row, const std::vector<std::string>& clipboard);

    // Resets the table and fills rows 1, 2, ... from the element children of `section` in
    // document order, applying the columns' load rules. Returns how many children did not fit.
    int load(const pugi::xml_node& section);
    // Appends one `row` element per table row up to the table end, attributes in column order,
    // each the cell text unchanged.
    void save(pugi::xml_node section) const;

private:
    std::string& at(int row, int column) {
        if (row < 1 || row > row_count() || column < 1 || column > columns_) out_of_range(row, column);
        return cells_[static_cast<std::size_t>(row - 1) * columns_ + (column - 1)];
    }
    const std::string& at(int row, int column) const { return const_cast<AccessTable*>(this)->at(row, column); }
    [[noreturn]] static void out_of_range(int row, int column);
    void clear_row(int row);

    const TableSchema* schema_;
    int columns_;                       // stored columns (grid columns 1..last)
    std::vector<std::string> cells_;    // row-major, rows 1..N
};

// The text a row read from a document gives the cell of `column`: `value` is the text of the
// row's attribute, nothing when the row does not have it; the column's load rule decides.
std::string loaded_cell_text(const ColumnSchema& column, std::optional<std::string_view> value);

// What a load learned besides the cells.
struct LoadReport {
    bool file_found = false;
    // Per editable table (page order): document rows beyond the table's capacity, not loaded.
    std::vector<int> rows_left_out;
    // Per editable table: document rows loaded (at most the table's rows).
    std::vector<int> rows_loaded;
    bool rows_were_left_out() const;
};

// The tables of one access document.
class AccessDocument {
public:
    explicit AccessDocument(const DocumentSchema& schema);
    AccessDocument(const AccessDocument&) = delete;
    AccessDocument& operator=(const AccessDocument&) = delete;

    const DocumentSchema& schema() const { return *schema_; }
    int table_count() const { return static_cast<int>(tables_.size()); }
    AccessTable& table(int index) { return tables_.at(index); }
    const AccessTable& table(int index) const { return tables_.at(index); }

    void reset();

    // Resets every table and loads the file; a missing file leaves the tables reset.
    // Throws cx::Error naming the file for malformed XML, a missing or wrong root element or a
    // missing section.
    LoadReport load(const std::filesystem::path& file);
    // The same from document bytes; `name` stands for the file in messages.
    LoadReport load_text(const std::string& bytes, const std::string& name);

    // The document as stored: root, the comment "SW_VERSION = 1.000", every section in order
    // (empty ones included), rows up to each table's end. No XML declaration.
    std::string serialize() const;
    // serialize() written atomically over `file`; throws cx::Error when it cannot be written.
    void save(const std::filesystem::path& file) const;

    // Every failing row of every table, in checking order (schema().check).
    std::vector<Finding> check() const;
    // The editor's check: the message of the first failure, nothing when every row passes.
    std::optional<std::string> Controllo_dati(const LangTable& lang) const;
    // The message of one finding, prefixed the way this editor shows it.
    std::string message(const Finding& finding, const LangTable& lang) const;

private:
    LoadReport load_parsed(const pugi::xml_document& doc, const std::string& name);

    const DocumentSchema* schema_;
    std::vector<AccessTable> tables_;
};

// The comment written after the root of every document the editors store.
inline constexpr const char* Document_Comment = "SW_VERSION = 1.000";

}  // namespace cx
