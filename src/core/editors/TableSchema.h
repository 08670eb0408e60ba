#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/FlagReading.h"

namespace cx {

class AccessDocument;
struct Finding;

// The description of the access-table documents: for each document its file name, root and
// sections in order; for each table its section, capacity and key column; for each column its
// attribute, header text, how the grid edits it and how its text is read. The editors, the
// image compiler and the EDS writer all read the documents through it, and so does everything
// else that needs to know what a cell means. ConfigurationTables.h lists the seven tables of a
// configuration and reads their rows:
//
//   for (TableId id : All_Tables) {
//       const TableRef t = table_ref(id);            // t.document->file_name, t.table->section
//       for (const ColumnSchema& c : t.table->columns)   // c.name(), c.header_text, c.value
//           ...
//       for (const auto& row : read_table_rows(conf_folder, id))   // cell texts, in column order
//           ...
//   }

// Every attribute of the access tables' rows. The enumerators are the attributes' names in the
// documents, except COB_ID, whose name is "COB-ID".
enum class Attribute {
    Enable, Source_Address, Destination_Address, APCI, Priority, Format, Extended, ReTest,
    On_Command, On_Change, On_Timer, Poll_Time, Position, Bit_Mode, Length, Mnemonic,
    Device_ID, Index, SubIndex, NByte, COB_ID, Dimension, TimeOut, Send_Time,
    Address_B1, Address_B2, Address_B3, Address_B4, Address_B5, Address_B6, Address_B7,
    Address_B8,
};

// The attribute's name in the documents.
const char* attribute_name(Attribute attribute);

// The attribute of exchange-memory position of data byte 1..8 (Address_B1..Address_B8).
Attribute address_attribute(int byte);

// How a grid cell is edited.
enum class CellKind {
    Text,      // free text typed in place
    List,      // one text of a fixed list (drop-down list)
    Combo,     // suggested texts, any text may be typed (editable combo)
    Check,     // check box: stores Check_Set when ticked, Check_Clear when unticked
};

// How a cell's text is read wherever it is checked, compiled or shown.
enum class ValueKind {
    Text,            // free text, never read as anything else
    Integer,         // the integer rule (IntegerRule.h)
    Item,            // one of `items`
    ItemOrInteger,   // one of `items` in any case, or an integer (APCI, Bit Mode)
    Flag,            // a check box, read by `flag`
    KnxIndividual,   // a KNX individual address (KnxAddress.h)
    KnxDestination,  // a KNX group address when the text has no ".", else an individual one
};

// What loading does with an attribute of a document row.
enum class LoadRule {
    Keep,                 // the attribute's text; an absent attribute gives an empty cell
    DefaultWhenAbsent,    // an absent attribute gives `load_default`
    DefaultUnlessListed,  // an absent attribute, or one not exactly an item, gives `load_default`
};

// One grid column after the row-number column: one attribute of the rows.
struct ColumnSchema {
    Attribute id = Attribute::Mnemonic;
    int header_text = 0;                 // language text of the header cell
    CellKind kind = CellKind::Text;
    ValueKind value = ValueKind::Text;
    FlagReading flag = FlagReading::ExactY;   // Flag columns: how a text reads as ticked
    std::vector<std::string> items{};    // list items (List and Combo), in list order
    // Integer and ItemOrInteger: the widest range of integers the editor's check accepts; the
    // check may refuse more where it depends on other cells (N Byte 3, a Length past its mode).
    std::int32_t lo = 0, hi = 0;
    LoadRule load_rule = LoadRule::Keep;
    std::string load_default{};          // see LoadRule
    std::string reset_value{};           // cell text after a reset (usually empty)
    int width = 0;                       // width in pixels; 0 leaves it to the grid

    const char* name() const { return attribute_name(id); }
    // Whether a Flag column's text shows and counts as ticked.
    bool ticked(std::string_view text) const { return flag_set(flag, text); }
};

// One access table: a section of its document and a grid of `rows` data rows.
struct TableSchema {
    std::string section{};            // element name of the section
    int rows = 0;                     // capacity: fixed number of data rows of the editor
    int page_text = 0;                // language text of the page caption; 0: single-table editor
    int number_header_text = 0;       // language text of the row-number header ("N")
    int key_column = 1;               // grid column whose blank cell ends the table
    int exchange_size = 0;            // exchange-memory bytes; positions run 0..exchange_size-1
    std::vector<ColumnSchema> columns{}; // grid columns 1..last, in document attribute order

    // Grid column count, the row-number column included.
    int column_count() const { return static_cast<int>(columns.size()) + 1; }
    // Grid column (1..) of an attribute; 0 when the table has none.
    int column_of(Attribute attribute) const;
    // The same by the attribute's text in the documents ("COB-ID").
    int column_of(std::string_view attribute_name) const;
    // The column of an attribute; throws std::out_of_range when the table has none.
    const ColumnSchema& column(Attribute attribute) const;
};

// Appends the columns Address_B1..Address_B<count>: integers, the positions 0..exchange_size-1.
void add_address_columns(TableSchema& table, int count);
// Gives the columns the header texts that follow the row-number header, in column order.
void number_headers_in_order(TableSchema& table);

// Language texts of an editor's dialog.
struct EditorTexts {
    int caption = 0;                  // window caption
    int description = 0;              // L_SW_Desc
    int ok = 0, cancel = 0, delete_row = 0, insert_row = 0;
    int copy_row = 0, paste_row = 0;  // 0 when the editor has no Copy/Paste Row
    int row_prefix = 0;               // "Error row " of the check messages
    int delete_question = 0;          // "Are you sure to delete the Row number "
    int client_width = 0, client_height = 0;
};

// One access document: its root, its sections in document order and its editor.
struct DocumentSchema {
    std::string file_name;            // file name inside the configuration folder
    std::string root;                 // root element name
    // Sections in document order. A section with rows == 0 is written empty and never read.
    std::vector<TableSchema> sections;
    EditorTexts texts;
    // The editor's checks: every failing row of every table, in checking order.
    std::vector<Finding> (*check)(const AccessDocument&) = nullptr;

    // Indexes into `sections` of the editable tables (those with rows), in page order.
    std::vector<int> table_sections() const;
    // The editable table `index` (page order).
    const TableSchema& table(int index) const;
};

// Texts of a Paste Row that cannot proceed or needs a question.
inline constexpr int Text_Paste_Not_Copied = 348;    // no row copied since the editor was shown
inline constexpr int Text_Paste_Bad_Copy = 347;      // clipboard does not fit the grid
inline constexpr int Text_Paste_Overwrite = 346;     // target row already used: overwrite?

}  // namespace cx
