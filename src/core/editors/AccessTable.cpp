/*
 * Keeps each editable table of an access document as one flat, row-major vector of strings and
 * moves those cells between the grid editor, the row clipboard and XML. AccessTable checks every
 * cell address through at(), which throws for anything outside rows 1..N and stored columns
 * 1..columns_; the grid's column 0 is computed from the row number and never stored.
 * AccessDocument builds one AccessTable per index of the schema's table_sections(), resets every
 * table before a load, looks up all sections before filling any table, and writes the tables back
 * in schema section order. Row operations shift or overwrite cells in place, so the cell vector
 * never changes size after construction.
 */
#include "core/editors/AccessTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "core/shell/TextHelpers.h"
#include "core/shell/XmlDocument.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"

namespace cx {

// The vector holds rows times columns strings, e.g. 20 rows of 4 columns give 80; the schema is
// held by pointer, so it has to outlive the table.
AccessTable::AccessTable(const TableSchema& schema)
    : schema_(&schema),
      columns_(static_cast<int>(schema.columns.size())),
      cells_(static_cast<std::size_t>(schema.rows) * schema.columns.size()) {
    // Fills the freshly sized vector with each column's reset value.
    reset();
}

void AccessTable::out_of_range(int row, int column) {
    throw std::out_of_range("access table cell " + std::to_string(row) + "," +
                            std::to_string(column) + " out of range");
}

// Column 0 is synthesized from the row number, so row 3 gives "3"; every other column goes through
// at() and its range check.
std::string AccessTable::cell(int row, int column) const {
    if (column == 0) {
        if (row < 1 || row > row_count()) throw std::out_of_range("access table row out of range");
        return std::to_string(row);
    }
    return at(row, column);
}

const std::string& AccessTable::text(int row, int column) const { return at(row, column); }

void AccessTable::set_cell(int row, int column, std::string text) { at(row, column) = std::move(text); }

// Relies on column_of giving a stored column number; at() rejects anything outside 1..columns_.
const std::string& AccessTable::cell(int row, Attribute attribute) const {
    return at(row, schema_->column_of(attribute));
}

void AccessTable::reset() {
    // Walks cells_ in storage order; the inner loop over schema columns matches the row-major
    // layout, so each row receives the column reset values in column order.
    auto cell = cells_.begin();
    for (int r = 1; r <= row_count(); ++r)
        for (const ColumnSchema& column : schema_->columns) *cell++ = column.reset_value;
}

// Stops at the first blank key even if later rows hold data: with row 4's key blank the result is
// 3, and save() writes nothing from row 4 on.
int AccessTable::table_end() const {
    for (int r = 1; r <= row_count(); ++r)
        if (is_blank(at(r, schema_->key_column))) return r - 1;
    return row_count();
}

bool AccessTable::row_is_empty(int row) const {
    for (int c = 1; c <= columns_; ++c) {
        // Check boxes are skipped because a reset row may already hold a check value, so a row of
        // nothing but ticks still counts as empty.
        if (schema_->columns[c - 1].kind == CellKind::Check) continue;
        if (!is_blank(at(row, c))) return false;
    }
    return true;
}

std::vector<AccessTable::Row> AccessTable::rows(int first, int count) const {
    // first + count - 1 is the last row asked for; count 0 passes for any first from 1 to N+1 and
    // gives an empty result.
    if (count < 0 || first < 1 || first + count - 1 > row_count())
        throw std::out_of_range("access table rows out of range");
    std::vector<Row> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int r = first; r < first + count; ++r) {
        // Row r starts at (r-1)*columns_: with 5 columns, row 3 starts at index 10.
        const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(r - 1) * columns_;
        out.emplace_back(begin, begin + columns_);
    }
    return out;
}

AccessTable::Row AccessTable::take_row(int row) {
    // Throws for a bad row before any iterator arithmetic is done.
    at(row, 1);   // range check
    const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(row - 1) * columns_;
    // The strings are moved out, leaving the source cells in an unspecified state that clear_row
    // then empties.
    Row out(std::make_move_iterator(begin), std::make_move_iterator(begin + columns_));
    clear_row(row);
    return out;
}

void AccessTable::set_rows(int first, const std::vector<Row>& rows) {
    const int count = static_cast<int>(rows.size());
    // Both this check and the width check below run before the first copy, so a failure writes
    // nothing.
    if (first < 1 || first + count - 1 > row_count())
        throw std::out_of_range("access table rows out of range");
    for (const Row& row : rows)
        if (static_cast<int>(row.size()) != columns_)
            throw std::out_of_range("access table row of the wrong width");
    for (int i = 0; i < count; ++i)
        std::copy(rows[i].begin(), rows[i].end(),
                  cells_.begin() + static_cast<std::ptrdiff_t>(first + i - 1) * columns_);
}

void AccessTable::clear_row(int row) {
    for (int c = 1; c <= columns_; ++c) at(row, c).clear();
}

void AccessTable::insert_row(int row) {
    at(row, 1);   // range check
    // Runs bottom up so each row is read before it is overwritten; row N is overwritten by row
    // N-1, so its old contents are lost.
    for (int r = row_count(); r > row; --r)
        for (int c = 1; c <= columns_; ++c) at(r, c) = std::move(at(r - 1, c));
    // Clears the moved-from row so it does not keep unspecified leftovers.
    clear_row(row);
}

void AccessTable::delete_row(int row) {
    at(row, 1);
    // Runs top down so each source row is read before it is overwritten.
    for (int r = row; r < row_count(); ++r)
        for (int c = 1; c <= columns_; ++c) at(r, c) = std::move(at(r + 1, c));
    // The last row's contents have moved up one, so it is cleared.
    clear_row(row_count());
}

void AccessTable::copy_row(int row, std::vector<std::string>& clipboard) const {
    at(row, 1);
    // Cleared first so the clipboard ends with exactly columns_ texts.
    clipboard.clear();
    for (int c = 1; c <= columns_; ++c) clipboard.push_back(at(row, c));
}

PasteStep AccessTable::paste_step(int row, const std::vector<std::string>& clipboard,
                                  bool copied) const {
    at(row, 1);
    // Checks run in this order: nothing copied, then a width mismatch, then the overwrite
    // question.
    if (!copied) return {PasteStep::Refused, Text_Paste_Not_Copied};
    // The clipboard holds stored columns only, so the grid count must be its size plus one for the
    // row-number column.
    if (column_count() != static_cast<int>(clipboard.size()) + 1)
        return {PasteStep::Refused, Text_Paste_Bad_Copy};
    for (int c = 1; c <= columns_; ++c) {
        if (schema_->columns[c - 1].kind == CellKind::Check) continue;
        if (!is_blank(at(row, c))) return {PasteStep::Ask, Text_Paste_Overwrite};
    }
    return {PasteStep::Paste, 0};
}

bool AccessTable::paste_row(int row, const std::vector<std::string>& clipboard) {
    at(row, 1);
    // Unlike paste_step, only the width is checked; non-blank cells are overwritten without
    // asking.
    if (static_cast<int>(clipboard.size()) != columns_) return false;
    for (int c = 1; c <= columns_; ++c) at(row, c) = clipboard[c - 1];
    return true;
}

int AccessTable::load(const pugi::xml_node& section) {
    reset();
    // row counts filled rows; left_out counts element children beyond row_count(), so 12 row
    // elements into a 10-row table give 2.
    int row = 0, left_out = 0;
    for (pugi::xml_node n = section.first_child(); n; n = n.next_sibling()) {
        // Comments and text nodes neither fill a row nor count as left out.
        if (n.type() != pugi::node_element) continue;
        if (row == row_count()) {
            ++left_out;
            continue;
        }
        ++row;
        // Documents written here carry the attributes in column order: try the next one first
        // and search by name only when it does not match.
        pugi::xml_attribute next = n.first_attribute();
        for (int c = 1; c <= columns_; ++c) {
            const ColumnSchema& col = schema_->columns[c - 1];
            pugi::xml_attribute a;
            if (next && std::strcmp(col.name(), next.name()) == 0) {
                a = next;
                next = next.next_attribute();
            } else {
                // On a name lookup the next cursor stays put, so a later column may still match it
                // in order.
                a = n.attribute(col.name());
            }
            // A missing attribute is passed as nullopt so the load rule can tell it apart from an
            // empty value.
            at(row, c) = loaded_cell_text(col, a ? std::optional<std::string_view>(a.value()) : std::nullopt);
        }
    }
    return left_out;
}

void AccessTable::save(pugi::xml_node section) const {
    // Only rows before the first blank key are written.
    const int end = table_end();
    for (int r = 1; r <= end; ++r) {
        pugi::xml_node n = section.append_child("row");
        for (int c = 1; c <= columns_; ++c)
            n.append_attribute(schema_->columns[c - 1].name()).set_value(at(r, c).c_str());
    }
}

std::string loaded_cell_text(const ColumnSchema& column, std::optional<std::string_view> value) {
    // Keep takes the value or empty; DefaultWhenAbsent replaces only a missing attribute and keeps
    // an empty value; DefaultUnlessListed also replaces any value not exactly equal to one of the
    // column's items.
    switch (column.load_rule) {
    case LoadRule::Keep:
        break;
    case LoadRule::DefaultWhenAbsent:
        if (!value) return column.load_default;
        break;
    case LoadRule::DefaultUnlessListed:
        if (!value || std::find(column.items.begin(), column.items.end(), *value) == column.items.end())
            return column.load_default;
        break;
    }
    // An absent attribute under Keep or DefaultWhenAbsent's fall-through gives an empty cell.
    return value ? std::string(*value) : std::string();
}

bool LoadReport::rows_were_left_out() const {
    // True when any table dropped at least one document row.
    return std::any_of(rows_left_out.begin(), rows_left_out.end(), [](int n) { return n > 0; });
}

AccessDocument::AccessDocument(const DocumentSchema& schema) : schema_(&schema) {
    tables_.reserve(schema.sections.size());
    for (int i : schema.table_sections()) tables_.emplace_back(schema.sections[i]);
}

void AccessDocument::reset() {
    for (AccessTable& t : tables_) t.reset();
}

LoadReport AccessDocument::load(const std::filesystem::path& file) {
    // Reset first, so a missing file leaves every table reset.
    reset();
    std::error_code ec;
    // With an error code, a failure to check also counts as a missing file instead of throwing;
    // both counts are zero per table.
    if (!std::filesystem::exists(file, ec))
        return LoadReport{false, std::vector<int>(tables_.size()), std::vector<int>(tables_.size())};
    // Parsed straight from the file, so a large document is not held twice.
    return load_parsed(load_xml_document(file), path_text(file));
}

LoadReport AccessDocument::load_text(const std::string& bytes, const std::string& name) {
    reset();
    return load_parsed(parse_xml_document(bytes, name), name);
}

LoadReport AccessDocument::load_parsed(const pugi::xml_document& doc, const std::string& name) {
    pugi::xml_node root = document_root(doc);
    // The root is checked before any section, and every failure throws before any table is filled.
    if (!root) throw Error("Cannot read document \"" + name + "\": it has no root element");
    if (schema_->root != root.name())
        throw Error("Cannot read document \"" + name + "\": its root element is <" +
                    root.name() + ">, expected <" + schema_->root + ">");
    // Every section is looked up before any table is filled, so a bad document leaves the
    // tables reset rather than half loaded.
    std::vector<pugi::xml_node> sections;
    for (int i : schema_->table_sections()) {
        const std::string& sname = schema_->sections[i].section;
        pugi::xml_node s = child_element(root, sname.c_str());
        if (!s)
            throw Error("Cannot read document \"" + name + "\": section <" + sname +
                        "> is missing below <" + schema_->root + ">");
        sections.push_back(s);
    }
    // file_found is true; the counts are filled per table below.
    LoadReport report{true, {}, {}};
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        // tables_ and sections share indices because both come from table_sections() in the same
        // order.
        int left_out = tables_[t].load(sections[t]);
        report.rows_left_out.push_back(left_out);
        int children = 0;
        for (pugi::xml_node n = sections[t].first_child(); n; n = n.next_sibling())
            children += n.type() == pugi::node_element;
        // Loaded rows are element children minus those left out, e.g. 12 - 2 = 10.
        report.rows_loaded.push_back(children - left_out);
    }
    return report;
}

std::string AccessDocument::serialize() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(schema_->root.c_str());
    // The comment is appended to the document after the root element, not inside it.
    doc.append_child(pugi::node_comment).set_value(Document_Comment);
    std::size_t t = 0;
    for (const TableSchema& s : schema_->sections) {
        pugi::xml_node section = root.append_child(s.section.c_str());
        // Sections with no rows are written empty; tables_ is consumed in order for sections with
        // rows, so it has to match them one for one.
        if (s.rows > 0) tables_[t++].save(section);
    }
    return serialize_xml_document(doc);
}

void AccessDocument::save(const std::filesystem::path& file) const {
    save_file_atomically(file, serialize());
}

std::vector<Finding> AccessDocument::check() const {
    // A schema with no check function gives no findings.
    return schema_->check ? schema_->check(*this) : std::vector<Finding>{};
}

std::optional<std::string> AccessDocument::Controllo_dati(const LangTable& lang) const {
    std::vector<Finding> f = check();
    // Only the first finding becomes a message; the rest are dropped.
    if (f.empty()) return std::nullopt;
    return message(f.front(), lang);
}

std::string AccessDocument::message(const Finding& finding, const LangTable& lang) const {
    return compose_message(finding, schema_->texts.row_prefix, lang);
}

}  // namespace cx
