#pragma once
#include "gui/widgets/DialogFrame.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "core/editors/AccessTable.h"
#include "core/editors/TableFind.h"

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QUndoStack;

namespace cx {
struct ShellState;
class LangTable;
}  // namespace cx

namespace cx::gui {
class AccessTableGrid;
class AccessTableModel;
class CsvTransfer;
class FindBar;
class Prompter;

// "Insert Row (Ctrl++)": a caption (of a button, a tooltip) with the key of the action that does
// the same.
QString with_key(const QString& caption, const QAction* action);

// The grid dialog that every access-table editor is: the title panel, one grid per table (on the
// pages of PageControl1 when there are two), a find bar that opens under the grids, and the button
// panel P_Button with OK, Cancel, Delete Row, Insert Row and, where the schema has them, Copy Row
// and Paste Row. It shows the tables of one AccessDocument; checks, row operations, loading and
// saving are the document's.
//
// Every change of an opening is a step of history(): typing, ticking, pasting, clearing and the
// row operations can be undone and redone until the dialog closes. Features that change many
// rows at once (an import, say) make their change one step through the table's model:
// model(table)->replace_rows(first, rows) or model(table)->insert_rows(at, rows), then show it
// with show_cell(). Their menu entries go into grid_menu().
class AccessTableDialog : public DialogFrame {
    Q_OBJECT
public:
    // Object names of one page and its grid; page is ignored in a single-table editor.
    struct PageNames {
        const char* page;
        const char* grid;
    };

    // `document_path` names the ShellState field that holds this editor's document path; it is
    // read at every showing, so a change of configuration needs no notice.
    AccessTableDialog(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                      const cx::DocumentSchema& schema,
                      std::filesystem::path cx::ShellState::*document_path,
                      std::vector<PageNames> pages, QWidget* parent);
    ~AccessTableDialog() override;

    // Caption, L_SW_Desc, button and page captions, every header cell, menus and find bar from
    // the language table.
    void Set_Lang();

    cx::AccessDocument& document() { return document_; }
    int table_count() const { return document_.table_count(); }
    QTableView* grid(int table) const;
    AccessTableGrid* table_grid(int table) const;
    AccessTableModel* model(int table) const;
    // The page control; nullptr in a single-table editor.
    QTabWidget* PageControl1() const { return pages_; }
    // The table of the page shown.
    int shown_table() const;
    // The current row (1-based) of the grid of the page shown.
    int current_row() const;
    // A row has been copied since the dialog was shown.
    bool Do_Copy_In_Write() const { return copied_; }

    // Shows the editor modally with row `row` (1-based) of table `table` selected.
    int exec_at(int table, int row);
    // Selects a row of a table while the editor is shown (its page comes to the front).
    void select_table_row(int table, int row);
    // What the Memory Map button does (it is hidden without it, or while `shown` is false).
    void set_memory_map(std::function<void(AccessTableDialog&)> show_map);
    void show_memory_map_button(bool shown);
    // The changes since the dialog was shown, one undoable step each.
    QUndoStack* history() const { return history_; }
    // Something changed since the dialog was shown (and was not undone again).
    bool is_changed() const;
    // The menu of the grids (right click, or the menu key).
    QMenu* grid_menu() const { return grid_menu_; }
    FindBar* find_bar() const { return find_bar_; }
    // Export to CSV… and Import from CSV… of the grids.
    CsvTransfer* csv_transfer() const { return csv_; }

    // Shows the page of `table` with the cell of data row `row` and grid column `column` current,
    // in sight and holding the focus.
    void show_cell(int table, int row, int column);

public slots:
    void Btn_OKClick();
    void Btn_CancelClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Btn_Memory_MapClick();

    // The selected cells (their bounding block) as tab-separated text on the system clipboard.
    void copy_cells();
    // The clipboard's tab-separated block written from the current cell on, across rows and
    // columns, or a message naming the cell that refuses it (then nothing changes).
    void paste_cells();
    void cut_cells();
    // Empties the selected cells.
    void clear_cells();
    void find_next();
    void find_previous();
    void go_to_row(int row);
    void reset_column_widths();

    // Cancel, Escape and the close box: asks text 167 before dropping changes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void layout_changed() override;

private:
    struct Page;
    struct Block {
        int top, left, bottom, right;   // data rows and grid columns 1..last
    };

    // Resets the tables, shows the first page and loads the document.
    void FormShow();
    // True when nothing after a table's end would be lost; asks or reports otherwise (and
    // removes the empty rows when the user agrees).
    bool keep_every_row();
    // True when every row passes; otherwise the first failure has been shown at its cell.
    bool Controllo_dati();
    // An open cell editor writes its text into the table and closes.
    void finish_editing();
    void select_whole_row(int table, int model_row);
    void select_block(int table, const Block& block);
    Block selected_block() const;
    void find(bool forward, bool typing);
    void build_actions();
    void show_history_step(int table, int top, int left, int bottom, int right);
    QPushButton* add_button(const char* name);

    cx::ShellState& state_;
    const cx::LangTable& lang_;
    Prompter& prompter_;
    cx::AccessDocument document_;
    std::filesystem::path cx::ShellState::*document_path_;
    bool copied_ = false;
    cx::CellRef find_from_;   // where a find as the user types starts

    QWidget* middle_ = nullptr;
    QTabWidget* pages_ = nullptr;
    FindBar* find_bar_ = nullptr;
    std::vector<std::unique_ptr<Page>> grids_;
    QUndoStack* history_ = nullptr;
    QMenu* grid_menu_ = nullptr;
    QMenu* header_menu_ = nullptr;
    CsvTransfer* csv_ = nullptr;
    std::vector<QPushButton*> buttons_;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;
    QPushButton* Btn_Memory_Map = nullptr;
    std::function<void(AccessTableDialog&)> show_map_;
    std::optional<std::pair<int, int>> start_at_;   // table and row to select when shown

    struct Actions {
        QAction* undo = nullptr;
        QAction* redo = nullptr;
        QAction* cut = nullptr;
        QAction* copy = nullptr;
        QAction* paste = nullptr;
        QAction* clear = nullptr;
        QAction* find = nullptr;
        QAction* find_next = nullptr;
        QAction* find_previous = nullptr;
        QAction* go_to_row = nullptr;
        QAction* ok = nullptr;
        QAction* insert_row = nullptr;
        QAction* delete_row = nullptr;
        QAction* copy_row = nullptr;
        QAction* paste_row = nullptr;
        QAction* next_page = nullptr;
        QAction* previous_page = nullptr;
        QAction* reset_widths = nullptr;
    } actions_;
};

}  // namespace cx::gui
