#pragma once
#include <string>
#include <vector>

namespace cx {

class AccessDocument;
struct Finding;

// How a grid cell is edited.
enum class CellKind {
    Text,      // free text typed in place
    List,      // one text of a fixed list (drop-down list)
    Combo,     // suggested texts, any text may be typed (editable combo)
    Check,     // check box: "Y" ticked, "N" or empty unticked
};

// What loading does with an attribute of a document row.
enum class LoadRule {
    Keep,                  // the attribute's text; an absent attribute gives an empty cell
    DefaultWhenAbsent,     // an absent attribute gives `load_default`
    DefaultUnlessListed,   // an absent attribute, or one not exactly an item, gives `load_default`
};

// One grid column after the row-number column.
struct ColumnSchema {
    std::string attribute;            // attribute name in the document
    int header_text = 0;              // language text of the header cell
    CellKind kind = CellKind::Text;
    std::vector<std::string> items;   // list items (List and Combo), in list order
    LoadRule load_rule = LoadRule::Keep;
    std::string load_default;         // see LoadRule
    std::string reset_value;          // cell text after a reset (usually empty)
    int width = 0;                    // width in pixels; 0 leaves it to the grid
};

// A column with the given fields; the rest as declared above.
ColumnSchema make_column(std::string attribute, int header_text, CellKind kind,
                         std::vector<std::string> items = {}, LoadRule load_rule = LoadRule::Keep,
                         std::string load_default = {}, std::string reset_value = {},
                         int width = 0);

// One access table: a section of its document and a grid of `rows` data rows.
struct TableSchema {
    std::string section;              // element name of the section
    int rows = 0;                     // fixed number of data rows
    int page_text = 0;                // language text of the page caption; 0: single-table editor
    int number_header_text = 0;       // language text of the row-number header ("N")
    int key_column = 1;               // grid column whose blank cell ends the table
    int exchange_size = 0;            // exchange-memory bytes; positions run 0..exchange_size-1
    std::vector<ColumnSchema> columns;   // grid columns 1..last, in document attribute order

    // Grid column count, the row-number column included.
    int column_count() const { return static_cast<int>(columns.size()) + 1; }
    // Grid column (1..) of an attribute; 0 when the table has none.
    int column_of(const std::string& attribute) const;
};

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
};

// Check-box cell texts of the access tables.
inline constexpr const char* Check_Set = "Y";
inline constexpr const char* Check_Clear = "N";

// Texts of a Paste Row that cannot proceed or needs a question.
inline constexpr int Text_Paste_Not_Copied = 348;    // no row copied since the editor was shown
inline constexpr int Text_Paste_Bad_Copy = 347;      // clipboard does not fit the grid
inline constexpr int Text_Paste_Overwrite = 346;     // target row already used: overwrite?

}  // namespace cx
