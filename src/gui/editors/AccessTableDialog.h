#pragma once
#include "gui/widgets/DialogFrame.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "core/editors/AccessTable.h"

class QPushButton;
class QTabWidget;
class QTableView;

namespace cx {
struct ShellState;
class LangTable;
}  // namespace cx

namespace cx::gui {
class AccessTableModel;
class Prompter;

// The grid dialog that every access-table editor is: the title panel, one grid per table (on the
// pages of PageControl1 when there are two), and the button panel P_Button with OK, Cancel,
// Delete Row, Insert Row and, where the schema has them, Copy Row and Paste Row. It shows the
// tables of one AccessDocument; checks, row operations, loading and saving are the document's.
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

    // Caption, L_SW_Desc, button and page captions and every header cell from the language table.
    void Set_Lang();

    cx::AccessDocument& document() { return document_; }
    int table_count() const { return document_.table_count(); }
    QTableView* grid(int table) const;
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
    void go_to_row(int table, int row);
    // What the Memory Map button does (it is hidden without it, or while `shown` is false).
    void set_memory_map(std::function<void(AccessTableDialog&)> show_map);
    void show_memory_map_button(bool shown);

public slots:
    void Btn_OKClick();
    void Btn_CancelClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Btn_Memory_MapClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Grid;
    struct Page;

    // Resets the tables, shows the first page and loads the document.
    void FormShow();
    // True when every row passes; otherwise the first failure has been shown.
    bool Controllo_dati();
    // An open cell editor writes its text into the table and closes.
    void finish_editing();
    void select_whole_row(int table, int model_row);
    void fit_columns(int table);
    QPushButton* add_button(const char* name);

    cx::ShellState& state_;
    const cx::LangTable& lang_;
    Prompter& prompter_;
    cx::AccessDocument document_;
    std::filesystem::path cx::ShellState::*document_path_;
    bool copied_ = false;

    QTabWidget* pages_ = nullptr;
    std::vector<std::unique_ptr<Page>> grids_;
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
};

}  // namespace cx::gui
