/*
 * Moves rectangular blocks of cells between an AccessTable and tab-separated clipboard text.
 * read_tab_separated and write_tab_separated convert between text and a CellBlock of rows, quoting
 * cells that hold tabs, line ends or a leading quote. plan_block_paste checks that the block fits
 * at the target, then turns each text into a cell value through CellReader, which keeps text and
 * combo values, maps check-box spellings and matches list items exactly or ignoring case; the
 * first value that fails cancels the whole plan. paste_refusal_message turns such a refusal into
 * text, and copy_block reads a rectangle back out.
 */
#include "core/editors/CellBlock.h"

#include <algorithm>

#include "core/editors/GridTexts.h"
#include "core/shell/FlagReading.h"
#include "core/shell/TextHelpers.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"

namespace cx {

// Rows may be ragged; the width is the longest row, so rows of 2 and 3 cells give 3.
int CellBlock::width() const {
    std::size_t w = 0;
    for (const auto& r : rows) w = std::max(w, r.size());
    return static_cast<int>(w);
}

CellBlock read_tab_separated(std::string_view text) {
    CellBlock block;
    // Empty text gives no rows, whereas "\n" loses its line end and gives one row with one empty
    // cell.
    if (text.empty()) return block;
    // One final line end closes the last row rather than opening an empty one.
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n') || text.ends_with('\r'))
        text.remove_suffix(1);

    std::vector<std::string> row;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (true) {
        std::string cell;
        bool quoted_cell = false;
        // Quoted path: the decoded text is collected while scanning for the closing quote.
        if (i < n && text[i] == '"') {
            // Quoted: up to the next quote that is not doubled.
            std::size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text[j] == '"') {
                    // A doubled quote inside quoting stands for one quote character.
                    if (j + 1 < n && text[j + 1] == '"') {
                        cell += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                cell += text[j++];
            }
            // A quote that is never closed, or one followed by more text, was no quoting: the
            // cell is read as it stands.
            quoted_cell = closed && (j == n || text[j] == '\t' || text[j] == '\n' || text[j] == '\r');
            if (quoted_cell)
                i = j;
            else
                cell.clear();
        }
        if (!quoted_cell) {
            std::size_t j = i;
            while (j < n && text[j] != '\t' && text[j] != '\n' && text[j] != '\r') ++j;
            cell.assign(text.substr(i, j - i));
            i = j;
        }
        row.push_back(std::move(cell));
        // The end of the text ends the scan; the last row is pushed after the loop.
        if (i >= n) break;
        if (text[i] == '\t') {
            ++i;
            continue;
        }
        // A line end: the row is complete and another follows.
        i += (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        block.rows.push_back(std::move(row));
        row.clear();
    }
    // Non-empty text therefore gives at least one row: "a\tb\nc" gives [[a, b], [c]].
    block.rows.push_back(std::move(row));
    return block;
}

namespace {

bool needs_quotes(const std::string& cell) {
    // A leading quote is quoted too, so the reader does not take the cell as quoted.
    return cell.find_first_of("\t\r\n") != std::string::npos || (!cell.empty() && cell[0] == '"');
}

void append_cell(std::string& out, const std::string& cell) {
    if (!needs_quotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        // Quotes are doubled, mirroring the reader.
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string write_tab_separated(const CellBlock& block) {
    std::string out;
    // A single cell is written with no line end, e.g. {{"x"}} gives "x" while {{"a", "b"}} gives
    // "a\tb\n".
    const bool single = block.height() == 1 && block.rows[0].size() == 1;
    for (const auto& row : block.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += '\t';
            append_cell(out, row[c]);
        }
        if (!single) out += '\n';
    }
    return out;
}

std::optional<std::string> check_cell_text(std::string_view value) {
    const std::string_view v = trim(value);
    // Blank or whitespace-only text clears the check box.
    if (v.empty()) return std::string();
    if (v == "Y" || v == "y" || v == "1" || v == "x" || v == "X") return std::string(Check_Set);
    if (v == "N" || v == "n" || v == "0") return std::string(Check_Clear);
    // Any other spelling is rejected.
    return std::nullopt;
}

namespace {

// Shorter items first, then by text: cheap to compare, and a list of numbers is already in order.
bool shorter_or_before(std::string_view a, std::string_view b) {
    // binary_search in read() must use this same order as the sort.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

// Built on first use per column and cached in lists_, so a const reader fills its cache; the items
// are sorted only when not already in this order.
CellReader::ListIndex& CellReader::list_index(int column) const {
    std::optional<ListIndex>& list = lists_[static_cast<std::size_t>(column - 1)];
    if (list) return *list;
    ListIndex& index = list.emplace();
    const std::vector<std::string>& items = schema_.columns[static_cast<std::size_t>(column - 1)].items;
    index.exact.assign(items.begin(), items.end());
    if (!std::is_sorted(index.exact.begin(), index.exact.end(), shorter_or_before))
        std::sort(index.exact.begin(), index.exact.end(), shorter_or_before);
    return index;
}

const std::unordered_map<std::string, const std::string*>& CellReader::folded_items(
    ListIndex& index, const ColumnSchema& column) {
    if (!index.folded) {
        index.folded.emplace();
        for (const std::string& item : column.items) {
            // Keys are upper-cased items; the values point into column.items, so the schema must
            // outlive the index.
            auto [it, fresh] = index.folded->emplace(upper_case(item), &item);
            // E.g. "abc" and "ABC" share a key, which is then marked null and rejected on lookup.
            if (!fresh) it->second = nullptr;   // two items differ only in case: no guessing
        }
    }
    return *index.folded;
}

std::optional<std::string> CellReader::read(int column, std::string_view value) const {
    const ColumnSchema& col = schema_.columns[static_cast<std::size_t>(column - 1)];
    switch (col.kind) {
    case CellKind::Text:
    case CellKind::Combo:
        return std::string(value);
    case CellKind::Check:
        return check_cell_text(value);
    case CellKind::List: {
        ListIndex& index = list_index(column);
        // The untrimmed value is tried as an exact match first.
        if (std::binary_search(index.exact.begin(), index.exact.end(), value, shorter_or_before))
            return std::string(value);
        const std::string_view v = trim(value);
        // Blank text clears the cell.
        if (v.empty()) return std::string();
        const auto& folded = folded_items(index, col);
        const auto it = folded.find(upper_case(v));
        if (it == folded.end() || !it->second) return std::nullopt;
        // Gives the item as listed, not as typed.
        return *it->second;
    }
    }
    return std::nullopt;
}

BlockPaste plan_block_paste(const AccessTable& table, int row, int column, const CellBlock& block) {
    BlockPaste plan;
    const int last_column = table.column_count() - 1;
    // The whole block must fit, measured by its longest row.
    if (row < 1 || column < 1 || row + block.height() - 1 > table.row_count() ||
        column + block.width() - 1 > last_column) {
        plan.refusal = PasteRefusal{PasteRefusal::Does_Not_Fit, row, column, {}};
        return plan;
    }
    const TableSchema& schema = table.schema();
    const CellReader reader(schema);
    for (int i = 0; i < block.height(); ++i) {
        const auto& cells = block.rows[i];
        // Short rows write only their own cells, leaving cells to their right untouched.
        for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
            const int r = row + i, c = column + j;
            std::optional<std::string> text = reader.read(c, cells[j]);
            if (!text) {
                const PasteRefusal::Kind refusal = schema.columns[c - 1].kind == CellKind::Check
                                                       ? PasteRefusal::Not_A_Check_Value
                                                       : PasteRefusal::Not_An_Item;
                plan.refusal = PasteRefusal{refusal, r, c, cells[j]};
                // Writes are cleared so a refused plan carries nothing to apply.
                plan.writes.clear();
                return plan;
            }
            plan.writes.push_back(CellWrite{r, c, std::move(*text)});
        }
    }
    return plan;
}

std::string paste_refusal_message(const PasteRefusal& refusal, const CellBlock& block,
                                  const AccessTable& table, const LangTable& lang) {
    const TableSchema& schema = table.schema();
    const int last_column = table.column_count() - 1;
    // Does_Not_Fit carries the requested column, which can lie beyond the grid, so it is clamped
    // to a real column for the header text.
    const int c = std::clamp(refusal.column, 1, last_column);
    const std::string& header = lang.text(schema.columns[c - 1].header_text);
    const std::string row = std::to_string(refusal.row);
    switch (refusal.kind) {
    case PasteRefusal::Does_Not_Fit:
        return fill_in(lang.text(Text_Paste_Does_Not_Fit),
                       {std::to_string(block.height()), std::to_string(block.width()), row, header});
    case PasteRefusal::Not_An_Item:
        return fill_in(lang.text(Text_Paste_Not_An_Item), {row, header, refusal.value});
    case PasteRefusal::Not_A_Check_Value:
        return fill_in(lang.text(Text_Paste_Not_A_Check), {row, header, refusal.value});
    }
    return {};
}

CellBlock copy_block(const AccessTable& table, int top, int left, int bottom, int right) {
    CellBlock block;
    // max(0, ...) makes an inverted range give an empty block rather than a huge reserve.
    block.rows.reserve(static_cast<std::size_t>(std::max(0, bottom - top + 1)));
    for (int r = top; r <= bottom; ++r) {
        std::vector<std::string> cells;
        cells.reserve(static_cast<std::size_t>(std::max(0, right - left + 1)));
        // text() throws for a cell outside the table.
        for (int c = left; c <= right; ++c) cells.push_back(table.text(r, c));
        block.rows.push_back(std::move(cells));
    }
    return block;
}

}  // namespace cx
