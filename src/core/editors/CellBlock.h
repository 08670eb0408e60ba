#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/editors/AccessTable.h"

namespace cx {

class LangTable;

// A block of cell texts as spreadsheets exchange it through the clipboard: rows of cells, each
// row as long as it was given (a ragged block is allowed).
struct CellBlock {
    std::vector<std::vector<std::string>> rows;

    int height() const { return static_cast<int>(rows.size()); }
    // The longest row's length.
    int width() const;
    bool empty() const { return rows.empty(); }
};

// Reads tab-separated text: rows end at CR LF, LF or CR (one final line end is not a row of its
// own), cells end at a tab. A cell that begins with a double quote is quoted: it runs to the
// next lone quote, may hold tabs and line ends, and "" stands for one quote. An empty text gives
// an empty block. Never fails.
CellBlock read_tab_separated(std::string_view text);

// The block as tab-separated text that read_tab_separated() and spreadsheets read back into the
// same cells: cells holding a tab, a line end or a leading quote are quoted; rows end in LF. A
// single cell is written without a line end.
std::string write_tab_separated(const CellBlock& block);

// The text a check-box cell takes for a value from outside the grid, trimmed first: "Y" for Y,
// y, 1, x or X; "N" for N, n or 0; empty for empty. Nothing for any other value.
std::optional<std::string> check_cell_text(std::string_view value);

// How a text that comes from outside the grid (a pasted block, a line of a CSV file) becomes a
// cell's text: text and combo cells take it unchanged; list cells take an item of their list (an
// exact item, or the one item that equals the trimmed text in any case) or a blank text; check-box
// cells take what check_cell_text() gives. The paste and the import both read their cells here.
class CellReader {
public:
    explicit CellReader(const TableSchema& schema) : schema_(schema), lists_(schema.columns.size()) {}

    // The text grid column `column` (1..last) takes for `value`; nothing when it refuses it (a
    // check-box column refuses a value that is no check-box value, a list column one that is no
    // item).
    std::optional<std::string> read(int column, std::string_view value) const;

private:
    // A list's items by their text, in order (the Position list has 1439), and by their
    // upper-cased text, built only when a value is not exactly an item.
    struct ListIndex {
        std::vector<std::string_view> exact;
        std::optional<std::unordered_map<std::string, const std::string*>> folded;   // nullptr: not one item
    };
    ListIndex& list_index(int column) const;
    static const std::unordered_map<std::string, const std::string*>& folded_items(
        ListIndex& index, const ColumnSchema& column);

    const TableSchema& schema_;
    mutable std::vector<std::optional<ListIndex>> lists_;   // by grid column - 1, built when first needed
};

// Why a block cannot be pasted. row and column are the grid cell that refuses it (for
// Does_Not_Fit the block's top-left cell); value is the refused text.
struct PasteRefusal {
    enum Kind { Does_Not_Fit, Not_An_Item, Not_A_Check_Value };
    Kind kind = Does_Not_Fit;
    int row = 0;
    int column = 0;
    std::string value;

    bool operator==(const PasteRefusal&) const = default;
};

// One cell text a paste writes.
struct CellWrite {
    int row = 0;
    int column = 0;
    std::string text;

    bool operator==(const CellWrite&) const = default;
};

// The outcome of planning a paste: either a refusal, or the writes in row-major order.
struct BlockPaste {
    std::optional<PasteRefusal> refusal;
    std::vector<CellWrite> writes;
};

// Plans pasting `block` with its top-left cell at (row, column), column 1..last. Each cell takes
// what CellReader makes of its text. The first cell that refuses its value, in row-major order,
// refuses the whole block; so does a block that reaches beyond the last row or column.
BlockPaste plan_block_paste(const AccessTable& table, int row, int column, const CellBlock& block);

// The message that names a refused paste: the grid row and the column's header.
std::string paste_refusal_message(const PasteRefusal& refusal, const CellBlock& block,
                                  const AccessTable& table, const LangTable& lang);

// The cells of rows top..bottom and columns left..right (1..last) as a block.
CellBlock copy_block(const AccessTable& table, int top, int left, int bottom, int right);

}  // namespace cx
