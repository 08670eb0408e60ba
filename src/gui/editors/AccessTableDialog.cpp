/*
 * Edits a document of one or more access tables in a dialog, with one grid and one
 * AccessTableModel per table, shown in tabs when there is more than one table. Every model shares
 * one undo stack, so undo and redo cross tables and switch to the page they touch. Each
 * non-spontaneous show loads the document from the ShellState path chosen by document_path_ and
 * clears the history. OK finishes cell editing, resolves losses at the table end, runs the
 * document check and saves. Almost every action first calls finish_editing so an open cell
 * editor's text reaches the model. Table rows are 1-based while model rows are row - 1, and model
 * column 0 holds the row numbers, so table columns start at model column 1.
 */
#include "gui/editors/AccessTableDialog.h"

#include "core/analysis/MapTexts.h"
#include "core/editors/CellBlock.h"
#include "core/editors/GridTexts.h"
#include "core/editors/TableEnd.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "core/shell/Error.h"
#include "core/shell/ShellState.h"
#include "gui/editors/AccessTableGrid.h"
#include "gui/editors/AccessTableModel.h"
#include "gui/editors/CheckDelegate.h"
#include "gui/editors/ComboDelegate.h"
#include "gui/editors/CsvTransfer.h"
#include "gui/editors/FindBar.h"
#include "gui/editors/ListDelegate.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace cx::gui {

namespace {

// Title and bottom panel heights are DialogFrame's own, so layout_changed can fit the middle area
// exactly between the two panels.
constexpr int Title_Height = DialogFrame::Title_Height;
constexpr int Panel_Height = DialogFrame::Bottom_Height;
constexpr int Row_Height = 20;
// Width of model column 0, the row-number column, passed apart from the schema's column widths.
constexpr int Number_Column_Width = 40;
constexpr int Button_Width = 112;
constexpr int Button_Height = 28;
// Horizontal step between buttons: a 112-pixel button leaves an 8-pixel gap before the next one.
constexpr int Button_Pitch = 120;
// Smallest grid height kept in the minimum client size.
constexpr int Min_Grid_Height = 120;

// Turns a schema column's item list into the choices of a List or Combo delegate, one entry per
// item, each through qs.
QStringList to_qt(const std::vector<std::string>& items) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& s : items) out << qs(s);
    return out;
}

}  // namespace

// Tooltip text: the caption, followed by the action's primary shortcut in native notation in
// parentheses. With no action or no shortcut, the caption is returned unchanged.
QString with_key(const QString& caption, const QAction* action) {
    if (!action || action->shortcut().isEmpty()) return caption;
    return caption + QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText) +
           QStringLiteral(")");
}

// Widgets of one table. page stays null when there are no tabs. The grid is parented to its host
// and the model to the grid, so they are deleted along with them.
struct AccessTableDialog::Page {
    QWidget* page = nullptr;
    AccessTableGrid* grid = nullptr;
    AccessTableModel* model = nullptr;
};

// document_path is a pointer to the ShellState member that holds this document's file, used by
// both FormShow and Btn_OKClick. names gives Qt object names per table; a table without an entry
// gets empty names.
AccessTableDialog::AccessTableDialog(cx::ShellState& state, const cx::LangTable& lang,
                                     Prompter& prompter, const cx::DocumentSchema& schema,
                                     std::filesystem::path cx::ShellState::*document_path,
                                     std::vector<PageNames> names, QWidget* parent)
    : DialogFrame(parent),
      state_(state),
      lang_(lang),
      prompter_(prompter),
      document_(schema),
      document_path_(document_path),
      history_(new QUndoStack(this)) {
    title_panel()->setObjectName(QStringLiteral("P_Title"));
    bottom_panel()->setObjectName(QStringLiteral("P_Button"));

    const cx::EditorTexts& texts = schema.texts;
    // Copy/paste-row buttons exist only when the schema has a copy_row text, giving 6 buttons
    // instead of 4. The minimum width follows that count: 16 + 6 × 120 = 736. The memory map
    // button is not counted.
    const int button_count = texts.copy_row != 0 ? 6 : 4;
    set_resizable_client_size(
        texts.client_width, texts.client_height,
        QSize(16 + button_count * Button_Pitch, Title_Height + Panel_Height + Min_Grid_Height));

    // middle_ stacks the grid, or the tabs, above the find bar. layout_changed sizes it.
    middle_ = new QWidget(this);
    middle_->setObjectName(QStringLiteral("P_Grid"));
    auto* column = new QVBoxLayout(middle_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Tabs appear only for two or more tables. With one table, pages_ stays null and many methods
    // test for that.
    const int tables = document_.table_count();
    if (tables > 1) {
        pages_ = new QTabWidget(middle_);
        pages_->setObjectName(QStringLiteral("PageControl1"));
        column->addWidget(pages_, 1);
    }
    for (int t = 0; t < tables; ++t) {
        const PageNames n = t < static_cast<int>(names.size()) ? names[t] : PageNames{"", ""};
        auto page = std::make_unique<Page>();
        QWidget* host = middle_;
        if (pages_) {
            page->page = new QWidget(pages_);
            page->page->setObjectName(QString::fromLatin1(n.page));
            pages_->addTab(page->page, QString());
            host = page->page;
        }
        auto* grid = new AccessTableGrid(host);
        grid->setObjectName(QString::fromLatin1(n.grid));
        page->grid = grid;
        // Extended item selection allows rectangular blocks, which selected_block, copy and clear
        // turn into cell ranges.
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Typing any key on a cell starts editing it, as well as double-clicking or clicking an
        // already selected cell.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::SelectedClicked);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The row header is hidden before the model comes: a visible one measures the text of
        // hundreds of row numbers when the model is attached. The column header is measured
        // when the grid is laid out for its first showing.
        grid->verticalHeader()->setVisible(false);
        // Every row is a fixed Row_Height pixels high.
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setDefaultSectionSize(Row_Height);
        grid->horizontalHeader()->setHighlightSections(false);
        grid->setWordWrap(false);
        // The model works on the table object inside document_. It records its edits on the shared
        // history_.
        page->model = new AccessTableModel(document_.table(t), lang_, grid);
        page->model->set_undo_stack(history_);
        // The column header is also hidden while the model is attached, so no measuring happens at
        // attach time.
        grid->horizontalHeader()->setVisible(false);
        grid->setModel(page->model);
        grid->horizontalHeader()->setVisible(true);

        const cx::TableSchema& ts = document_.table(t).schema();
        std::vector<int> widths;
        // Model column c shows schema column c - 1, because model column 0 is the row number.
        // Widths are collected in schema order.
        for (int c = 1; c < ts.column_count(); ++c) {
            const cx::ColumnSchema& col = ts.columns[c - 1];
            widths.push_back(col.width);
            QAbstractItemDelegate* delegate = nullptr;
            // A Text column keeps the view's default editor. List, Combo and Check columns get
            // their own delegate, owned by the grid.
            switch (col.kind) {
            case cx::CellKind::Text: break;  // the view's own line editor keeps the text as typed
            case cx::CellKind::List: delegate = new ListDelegate(to_qt(col.items), grid); break;
            case cx::CellKind::Combo: delegate = new ComboDelegate(to_qt(col.items), grid); break;
            case cx::CellKind::Check: delegate = new CheckDelegate(grid); break;
            }
            if (delegate) grid->setItemDelegateForColumn(c, delegate);
        }
        grid->set_column_widths(std::move(widths), Number_Column_Width);

        // Pressing the row-number column selects that whole row across all columns.
        connect(grid, &QTableView::pressed, this, [this, t](const QModelIndex& index) {
            if (index.column() == 0) select_whole_row(t, index.row());
        });
        // Tab leaving the grid forward goes to OK. Backtab goes to the tab bar when there are
        // tabs, otherwise to the last button added.
        connect(grid, &AccessTableGrid::leave_requested, this, [this](bool forward) {
            if (forward)
                Btn_OK->setFocus(Qt::TabFocusReason);
            else if (pages_)
                pages_->tabBar()->setFocus(Qt::BacktabFocusReason);
            else
                buttons_.back()->setFocus(Qt::BacktabFocusReason);
        });
        // The model reports an undo or redo step with 0-based rows. show_history_step turns that
        // into a 1-based block and shows it.
        connect(page->model, &AccessTableModel::changed_by_history, this,
                [this, t](int top, int left, int bottom, int right) {
                    show_history_step(t, top, left, bottom, right);
                });
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // All grids share one context menu. The click position is mapped from the viewport to
        // screen coordinates.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            grid_menu_->popup(grid->viewport()->mapToGlobal(at));
        });
        grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid->horizontalHeader(), &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& at) {
                    header_menu_->popup(grid->horizontalHeader()->mapToGlobal(at));
                });
        // With tabs, the grid fills its page. Without tabs, it takes all the spare height of the
        // middle column.
        if (pages_) {
            auto* fill = new QVBoxLayout(page->page);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(grid);
        } else {
            column->addWidget(grid, 1);
        }
        // The index in grids_ equals the table index and the tab index.
        grids_.push_back(std::move(page));
    }

    // The find bar stays hidden until Ctrl+F or Ctrl+G. Closing it gives the focus back to the
    // shown grid.
    find_bar_ = new FindBar(lang_, middle_);
    find_bar_->hide();
    column->addWidget(find_bar_);
    connect(find_bar_, &FindBar::find_requested, this, &AccessTableDialog::find);
    connect(find_bar_, &FindBar::go_to_row_requested, this, &AccessTableDialog::go_to_row);
    connect(find_bar_, &FindBar::closed, this, [this] { grid(shown_table())->setFocus(); });
    // The go-to range follows the row count of the shown table, and is updated whenever the tab
    // changes.
    find_bar_->set_row_count(document_.table(0).row_count());

    if (pages_) {
        // currentChanged can carry -1 when no tab is current, so the index is checked before
        // reading a table.
        connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
            if (index >= 0 && index < table_count())
                find_bar_->set_row_count(document_.table(index).row_count());
        });
        pages_->setCurrentIndex(0);
    }

    // Buttons are placed left to right in the order they are added: OK, Cancel, delete row, insert
    // row, then copy and paste row when present.
    Btn_OK = add_button("Btn_OK");
    Btn_Cancel = add_button("Btn_Cancel");
    Btn_DelRow = add_button("Btn_DelRow");
    Btn_InsRow = add_button("Btn_InsRow");
    connect(Btn_OK, &QPushButton::clicked, this, &AccessTableDialog::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &AccessTableDialog::Btn_CancelClick);
    connect(Btn_DelRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_InsRowClick);
    if (texts.copy_row != 0) {
        Btn_CopyRow = add_button("Btn_CopyRow");
        Btn_PasteRow = add_button("Btn_PasteRow");
        connect(Btn_CopyRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_CopyRowClick);
        connect(Btn_PasteRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_PasteRowClick);
    }

    // Last in the row: the exchange-memory map of the configuration with this editor's tables
    // as they stand.
    Btn_Memory_Map = add_button("Btn_Memory_Map");
    // Hidden until set_memory_map supplies a callback.
    Btn_Memory_Map->setVisible(false);
    connect(Btn_Memory_Map, &QPushButton::clicked, this, &AccessTableDialog::Btn_Memory_MapClick);

    // build_actions needs the grids and Btn_CopyRow to exist. Set_Lang needs the actions and csv_.
    // Hence this order.
    build_actions();
    csv_ = new CsvTransfer(*this, state_, lang_, prompter_);
    layout_changed();
    Set_Lang();
}

// An empty function hides the button.
void AccessTableDialog::set_memory_map(std::function<void(AccessTableDialog&)> show_map) {
    show_map_ = std::move(show_map);
    Btn_Memory_Map->setVisible(static_cast<bool>(show_map_));
}

// The button shows only when asked and when a callback is set.
void AccessTableDialog::show_memory_map_button(bool shown) {
    Btn_Memory_Map->setVisible(shown && show_map_);
}

// The edit in progress is committed first, so the map reads the tables including it.
void AccessTableDialog::Btn_Memory_MapClick() {
    finish_editing();
    if (show_map_) show_map_(*this);
}

// showEvent reads start_at_ to jump to the row after loading. It is reset afterwards, so a later
// plain exec starts at the top.
int AccessTableDialog::exec_at(int table, int row) {
    start_at_ = std::pair{table, row};
    const int result = exec();
    start_at_.reset();
    return result;
}

// Out-of-range tables or rows are ignored. Rows run from 1 to row_count inclusive, and column 1 is
// the first data column.
void AccessTableDialog::select_table_row(int table, int row) {
    if (table < 0 || table >= table_count() || row < 1 || row > document_.table(table).row_count()) return;
    // The row becomes the current one, so the row buttons act on it.
    show_cell(table, row, 1);
}

// Every page, grid and model is deleted through the Qt parent chain under pages_, or under each
// grid when there are no tabs. grids_.clear then frees the Page records.
AccessTableDialog::~AccessTableDialog() {
    // The views and models read the tables until they are gone, so they go before document_;
    // the page control goes whole and silent, or removing a page would report a page change.
    // The history goes first: its steps point at the models.
    delete history_;
    history_ = nullptr;
    if (pages_) {
        // The dialog is disconnected first so that page removal reaches no slot of this
        // half-destroyed dialog.
        pages_->disconnect(this);
        delete pages_;
    } else {
        for (auto& p : grids_) delete p->grid;
    }
    grids_.clear();
}

void AccessTableDialog::build_actions() {
    // Makes an action owned by the dialog with the given keys and shortcut context. slot may be a
    // member function pointer or a lambda.
    auto make = [this](std::initializer_list<QKeySequence> keys, Qt::ShortcutContext context,
                       auto slot) {
        auto* a = new QAction(this);
        a->setShortcuts(QList<QKeySequence>(keys));
        a->setShortcutContext(context);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const auto window = Qt::WindowShortcut;
    // finish_editing commits an open editor as a step of its own first, so undo takes back that
    // typing before anything older.
    actions_.undo = make({QKeySequence(Qt::CTRL | Qt::Key_Z)}, window, [this] { finish_editing(); history_->undo(); });
    actions_.redo = make({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                         window, [this] { finish_editing(); history_->redo(); });
    // Both start disabled. From then on the stack's can-undo and can-redo signals keep them in
    // step.
    actions_.undo->setEnabled(false);
    actions_.redo->setEnabled(false);
    connect(history_, &QUndoStack::canUndoChanged, actions_.undo, &QAction::setEnabled);
    connect(history_, &QUndoStack::canRedoChanged, actions_.redo, &QAction::setEnabled);

    // The cell clipboard acts only while a grid itself has the focus: in a cell editor or the
    // find field the same keys edit that field's text.
    const auto grid_only = Qt::WidgetShortcut;
    // These actions are added to each grid below. With WidgetShortcut, their keys fire only while
    // that grid has the focus.
    actions_.cut = make({QKeySequence::Cut}, grid_only, &AccessTableDialog::cut_cells);
    actions_.copy = make({QKeySequence::Copy}, grid_only, &AccessTableDialog::copy_cells);
    actions_.paste = make({QKeySequence::Paste}, grid_only, &AccessTableDialog::paste_cells);
    actions_.clear = make({QKeySequence(Qt::Key_Delete)}, grid_only, &AccessTableDialog::clear_cells);

    // find_from_ becomes the current cell with its row made 1-based. The search-as-you-type
    // started by this bar begins from there.
    actions_.find = make({QKeySequence(Qt::CTRL | Qt::Key_F)}, window, [this] {
        const QModelIndex current = grid(shown_table())->currentIndex();
        find_from_ = cx::CellRef{current.row() + 1, current.column()};
        find_bar_->open_find();
    });
    actions_.find_next = make({QKeySequence(Qt::Key_F3)}, window, &AccessTableDialog::find_next);
    actions_.find_previous = make({QKeySequence(Qt::SHIFT | Qt::Key_F3)}, window,
                                  &AccessTableDialog::find_previous);
    actions_.go_to_row = make({QKeySequence(Qt::CTRL | Qt::Key_G)}, window,
                              [this] { find_bar_->open_go_to_row(); });

    actions_.ok = make({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                       window, &AccessTableDialog::Btn_OKClick);
    actions_.insert_row = make({QKeySequence(Qt::CTRL | Qt::Key_Plus)}, window,
                               &AccessTableDialog::Btn_InsRowClick);
    actions_.delete_row = make({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, window,
                               &AccessTableDialog::Btn_DelRowClick);
    // Only with copy/paste-row buttons. Otherwise these actions stay null and are skipped in the
    // lists and the menu.
    if (Btn_CopyRow) {
        actions_.copy_row = make({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, window,
                                 &AccessTableDialog::Btn_CopyRowClick);
        actions_.paste_row = make({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}, window,
                                  &AccessTableDialog::Btn_PasteRowClick);
    }
    if (pages_) {
        // Pages wrap around. With 3 pages, next from page 2 gives 0, and previous from page 0
        // gives (0 + 3 - 1) % 3 = 2.
        actions_.next_page = make({QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, window, [this] {
            pages_->setCurrentIndex((pages_->currentIndex() + 1) % pages_->count());
        });
        actions_.previous_page = make({QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, window, [this] {
            pages_->setCurrentIndex((pages_->currentIndex() + pages_->count() - 1) % pages_->count());
        });
    }
    // Has no shortcut; it is reached only through the column header menu.
    actions_.reset_widths = new QAction(this);
    connect(actions_.reset_widths, &QAction::triggered, this, &AccessTableDialog::reset_column_widths);

    // Window-wide actions go on the dialog. Null entries, for absent row copy or absent tabs, are
    // skipped.
    for (QAction* a : {actions_.undo, actions_.redo, actions_.find, actions_.find_next,
                       actions_.find_previous, actions_.go_to_row, actions_.ok,
                       actions_.insert_row, actions_.delete_row, actions_.copy_row,
                       actions_.paste_row, actions_.next_page, actions_.previous_page})
        if (a) addAction(a);
    for (auto& p : grids_)
        p->grid->addActions({actions_.cut, actions_.copy, actions_.paste, actions_.clear});

    grid_menu_ = new QMenu(this);
    grid_menu_->setObjectName(QStringLiteral("Grid_Menu"));
    grid_menu_->addActions({actions_.undo, actions_.redo});
    grid_menu_->addSeparator();
    grid_menu_->addActions({actions_.cut, actions_.copy, actions_.paste, actions_.clear});
    grid_menu_->addSeparator();
    grid_menu_->addActions({actions_.insert_row, actions_.delete_row});
    if (actions_.copy_row) grid_menu_->addActions({actions_.copy_row, actions_.paste_row});
    grid_menu_->addSeparator();
    grid_menu_->addActions({actions_.find, actions_.go_to_row});

    header_menu_ = new QMenu(this);
    header_menu_->setObjectName(QStringLiteral("Header_Menu"));
    header_menu_->addAction(actions_.reset_widths);
}

// Button i sits at x = 8 + i × 120, vertically centred in the bottom panel. For example, the third
// button, i = 2, starts at x = 248.
QPushButton* AccessTableDialog::add_button(const char* name) {
    auto* b = new QPushButton(bottom_panel());
    b->setObjectName(QString::fromLatin1(name));
    const int i = static_cast<int>(buttons_.size());
    b->setGeometry(8 + i * Button_Pitch, (Panel_Height - Button_Height) / 2, Button_Width,
                   Button_Height);
    // Enter in the grid must not press OK behind the user's back; Enter on a focused button
    // presses that button (DialogFrame).
    b->setAutoDefault(false);
    // Neither auto-default nor default, so no button takes Enter from the grid.
    b->setDefault(false);
    buttons_.push_back(b);
    return b;
}

// at() throws for a table index outside grids_.
QTableView* AccessTableDialog::grid(int table) const { return grids_.at(table)->grid; }

AccessTableGrid* AccessTableDialog::table_grid(int table) const { return grids_.at(table)->grid; }

AccessTableModel* AccessTableDialog::model(int table) const { return grids_.at(table)->model; }

// The tab index, or 0 when there is a single table.
int AccessTableDialog::shown_table() const { return pages_ ? pages_->currentIndex() : 0; }

// 1-based row of the current cell, or row 1 when no cell is current.
int AccessTableDialog::current_row() const {
    const QModelIndex current = grid(shown_table())->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

// The history is cleared on each load, so the dialog counts as changed exactly when its undo index
// differs from that load point. Undoing every edit makes it unchanged again.
bool AccessTableDialog::is_changed() const { return !history_->isClean(); }

// Every caption comes from lang_ by text number. Tooltips add the shortcut keys. Each model
// refreshes its header texts, and a grid that was fitted and is visible is fitted again.
void AccessTableDialog::Set_Lang() {
    auto t = [this](int n) { return qs(lang_.text(n)); };
    const cx::EditorTexts& texts = document_.schema().texts;
    setWindowTitle(t(texts.caption));
    L_SW_Desc()->setText(t(texts.description));
    fit_to_text(L_SW_Desc());
    Btn_OK->setText(t(texts.ok));
    Btn_Cancel->setText(t(texts.cancel));
    Btn_DelRow->setText(t(texts.delete_row));
    Btn_InsRow->setText(t(texts.insert_row));
    Btn_Memory_Map->setText(t(cx::Text_Map_Button));
    Btn_OK->setToolTip(with_key(t(texts.ok), actions_.ok));
    Btn_DelRow->setToolTip(with_key(t(texts.delete_row), actions_.delete_row));
    Btn_InsRow->setToolTip(with_key(t(texts.insert_row), actions_.insert_row));
    actions_.delete_row->setText(t(texts.delete_row));
    actions_.insert_row->setText(t(texts.insert_row));
    if (Btn_CopyRow) {
        Btn_CopyRow->setText(t(texts.copy_row));
        Btn_PasteRow->setText(t(texts.paste_row));
        Btn_CopyRow->setToolTip(with_key(t(texts.copy_row), actions_.copy_row));
        Btn_PasteRow->setToolTip(with_key(t(texts.paste_row), actions_.paste_row));
        actions_.copy_row->setText(t(texts.copy_row));
        actions_.paste_row->setText(t(texts.paste_row));
    }
    actions_.undo->setText(t(cx::Text_Undo));
    actions_.redo->setText(t(cx::Text_Redo));
    actions_.cut->setText(t(cx::Text_Cut));
    actions_.copy->setText(t(cx::Text_Copy));
    actions_.paste->setText(t(cx::Text_Paste));
    actions_.clear->setText(t(cx::Text_Clear_Cells));
    actions_.find->setText(t(cx::Text_Find_Menu));
    actions_.go_to_row->setText(t(cx::Text_Go_To_Row_Menu));
    actions_.reset_widths->setText(t(cx::Text_Reset_Column_Widths));
    find_bar_->Set_Lang();
    csv_->Set_Lang();
    for (int i = 0; i < table_count(); ++i) {
        if (pages_) pages_->setTabText(i, t(document_.table(i).schema().page_text));
        grids_[i]->model->texts_changed();
        // New header texts may need other widths.
        if (grids_[i]->grid->columns_fitted() && grids_[i]->grid->isVisible())
            grids_[i]->grid->fit_columns();
    }
}

// Guards calls made before the constructor has built middle_. The height never goes below 0 when
// the window is shorter than both panels together.
void AccessTableDialog::layout_changed() {
    if (!middle_) return;
    middle_->setGeometry(0, Title_Height, width(),
                         std::max(0, height() - Title_Height - Panel_Height));
}

// FormShow runs before the base show. The start row is selected after it, once the grids are
// loaded and shown.
void AccessTableDialog::showEvent(QShowEvent* event) {
    // A window system's show (the program restored from the task bar) must not reload the
    // document over the user's entries.
    if (!event->spontaneous()) FormShow();
    DialogFrame::showEvent(event);
    if (start_at_ && !event->spontaneous()) select_table_row(start_at_->first, start_at_->second);
}

// A failed load keeps whatever was read and an empty report. The error box comes only after the
// views are reset, so the user sees the partial table behind it.
void AccessTableDialog::FormShow() {
    finish_editing();
    cx::LoadReport report;
    std::string failure;
    try {
        report = document_.load(state_.*document_path_);
    } catch (const cx::Error& e) {
        // The user repairs the table from what could be read; OK then replaces the file.
        failure = e.what();
    }
    // The row count never changes, so the views keep their column widths: every cell changed.
    for (auto& p : grids_) p->model->rows_changed(1, p->model->rowCount());
    // Clearing the history makes the load itself impossible to undo and leaves is_changed false.
    history_->clear();

    if (pages_) pages_->setCurrentIndex(0);
    for (auto& p : grids_) {
        // Model index (0, 1) is row 1, the first data column.
        p->grid->setCurrentIndex(p->model->index(0, 1));
        p->grid->scrollToTop();
        p->grid->horizontalScrollBar()->setValue(0);
    }
    find_bar_->hide();
    // copied_ records whether a row was copied from this dialog since the load; paste_step
    // receives it.
    copied_ = false;
    if (!failure.empty()) prompter_.error(qs(failure));
    const cx::EditorTexts& texts = document_.schema().texts;
    // One notice per table whose file had more rows than it holds. It names the table by its page
    // text with tabs, or by the caption without, and gives the count left out and the table's row
    // limit.
    for (std::size_t t = 0; t < report.rows_left_out.size(); ++t) {
        if (report.rows_left_out[t] == 0) continue;
        const cx::TableSchema& ts = document_.table(static_cast<int>(t)).schema();
        const std::string& name = lang_.text(pages_ ? ts.page_text : texts.caption);
        prompter_.inform(qs(cx::fill_in(lang_.text(cx::Text_Rows_Not_Shown),
                                        {std::to_string(report.rows_left_out[t]), name,
                                         std::to_string(ts.rows)})));
    }
}

// Commits any open cell editor in every grid into its model.
void AccessTableDialog::finish_editing() {
    for (auto& p : grids_) p->grid->finish_editing();
}

// model_row is 0-based. The selection spans every model column, the row-number column included.
void AccessTableDialog::select_whole_row(int table, int model_row) {
    const Page& p = *grids_[table];
    const QItemSelection row(p.model->index(model_row, 0),
                             p.model->index(model_row, p.model->columnCount() - 1));
    p.grid->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
}

// b holds 1-based rows and model columns. The top-left cell becomes current without disturbing the
// selection, then the block replaces the selection and is scrolled into view.
void AccessTableDialog::select_block(int table, const Block& b) {
    const Page& p = *grids_[table];
    const QModelIndex top_left = p.model->index(b.top - 1, b.left);
    p.grid->selectionModel()->setCurrentIndex(top_left, QItemSelectionModel::NoUpdate);
    p.grid->selectionModel()->select(QItemSelection(top_left, p.model->index(b.bottom - 1, b.right)),
                                     QItemSelectionModel::ClearAndSelect);
    p.grid->scrollTo(top_left);
}

// Bounding rectangle of the selected cells, even when the selection is not rectangular. For
// example, model cells (2, 3) and (4, 1) give rows 3–5 and columns 1–3. With nothing selected, it
// is the current cell, or row 1 column 1.
AccessTableDialog::Block AccessTableDialog::selected_block() const {
    const Page& p = *grids_[shown_table()];
    const QModelIndexList selected = p.grid->selectionModel()->selectedIndexes();
    Block b{INT_MAX, INT_MAX, 0, 0};
    for (const QModelIndex& i : selected) {
        b.top = std::min(b.top, i.row() + 1);
        b.bottom = std::max(b.bottom, i.row() + 1);
        b.left = std::min(b.left, i.column());
        b.right = std::max(b.right, i.column());
    }
    if (selected.isEmpty()) {
        const QModelIndex current = p.grid->currentIndex();
        const int row = current.isValid() ? current.row() + 1 : 1;
        const int column = current.isValid() ? current.column() : 1;
        b = Block{row, column, row, column};
    }
    // The row numbers are no cells of the table.
    b.left = std::max(b.left, 1);
    // A selection of only the number column is clamped to column 1.
    b.right = std::max(b.right, 1);
    return b;
}

// row is 1-based. Switches to the table's page, centres the cell and gives the grid the focus.
void AccessTableDialog::show_cell(int table, int row, int column) {
    if (pages_) pages_->setCurrentIndex(table);
    AccessTableGrid* g = grids_.at(table)->grid;
    const QModelIndex index = grids_[table]->model->index(row - 1, column);
    g->go_to(index, QAbstractItemView::PositionAtCenter);
    g->setFocus(Qt::OtherFocusReason);
}

// top and bottom arrive 0-based from the model and become 1-based for select_block.
void AccessTableDialog::show_history_step(int table, int top, int left, int bottom, int right) {
    if (pages_) pages_->setCurrentIndex(table);
    select_block(table, Block{top + 1, left, bottom + 1, right});
}

// Each table is checked repeatedly until table_end_loss reports nothing. A missing key only shows
// an error. Any other loss needs the user's consent, after which the rows are replaced by
// rows_without_gaps and the check runs again. Any refusal keeps the dialog open on that row.
bool AccessTableDialog::keep_every_row() {
    for (int t = 0; t < table_count(); ++t) {
        cx::AccessTable& table = document_.table(t);
        const int key = table.schema().key_column;
        for (;;) {
            const cx::TableEndLoss loss = cx::table_end_loss(table);
            if (loss.kind == cx::TableEndLoss::None) break;
            const QString message = qs(cx::table_end_message(loss, table, lang_));
            // The row is shown before the box, and shown again after it because the box takes the
            // focus.
            show_cell(t, loss.row, key);
            if (loss.kind == cx::TableEndLoss::Key_Missing) {
                prompter_.error(message);
                show_cell(t, loss.row, key);
                return false;
            }
            if (!prompter_.confirm(message)) {
                show_cell(t, loss.row, key);
                return false;
            }
            grids_[t]->model->replace_rows(1, cx::rows_without_gaps(table));
        }
    }
    return true;
}

// Only the first finding is shown and reported. A finding without a column points at the table's
// key column.
bool AccessTableDialog::Controllo_dati() {
    const std::vector<cx::Finding> findings = document_.check();
    if (findings.empty()) return true;
    const cx::Finding& f = findings.front();
    const int column = f.column > 0 ? f.column : document_.table(f.table).schema().key_column;
    show_cell(f.table, f.row, column);
    prompter_.error(qs(document_.message(f, lang_)));
    // The box took the focus; it goes back to the failing cell.
    show_cell(f.table, f.row, column);
    return false;
}

// Steps must run in this order: commit the editor, settle rows at the table end (which may rewrite
// rows), check the data, save. A save error keeps the dialog open with the edits.
void AccessTableDialog::Btn_OKClick() {
    finish_editing();
    if (!keep_every_row()) return;
    if (!Controllo_dati()) return;
    try {
        document_.save(state_.*document_path_);
    } catch (const cx::Error& e) {
        prompter_.error(qs(e.what()));
        return;
    }
    accept();
}

void AccessTableDialog::Btn_CancelClick() { reject(); }

// Cancel, Esc and closing the window all come here. Unsaved changes need the user's confirmation
// to be dropped.
void AccessTableDialog::reject() {
    finish_editing();
    if (is_changed() && !prompter_.confirm(qs(lang_.text(cx::Text_Exit_Without_Saving)))) return;
    DialogFrame::reject();
}

// The row number is appended to the question. The model is given rows row to last as changed,
// because deleting shifts every row below it.
void AccessTableDialog::Btn_DelRowClick() {
    finish_editing();
    const int t = shown_table();
    const int row = current_row();
    const QString question = qs(lang_.text(document_.schema().texts.delete_question)) +
                             QString::number(row);
    if (!prompter_.confirm(question)) return;
    AccessTableModel* m = grids_[t]->model;
    m->edit_rows(row, m->rowCount(), [row](cx::AccessTable& table) { table.delete_row(row); });
}

// The row count stays fixed, so inserting pushes out the last row. With 100 rows, inserting at 5
// changes rows 5–100, and the old row 100 is lost, which needs consent when it is not empty.
void AccessTableDialog::Btn_InsRowClick() {
    finish_editing();
    const int t = shown_table();
    const int row = current_row();
    AccessTableModel* m = grids_[t]->model;
    const int last = m->rowCount();
    // The last row's contents leave the table: only with the user's word.
    if (!document_.table(t).row_is_empty(last) &&
        !prompter_.confirm(qs(cx::fill_in(lang_.text(cx::Text_Insert_Drops_Last_Row),
                                          {std::to_string(last)}))))
        return;
    m->edit_rows(row, last, [row](cx::AccessTable& table) { table.insert_row(row); });
}

void AccessTableDialog::Btn_CopyRowClick() {
    finish_editing();
    // Copies into state_.Row_Clipboard, which lives in the shared ShellState rather than in this
    // dialog.
    document_.table(shown_table()).copy_row(current_row(), state_.Row_Clipboard);
    copied_ = true;
}

void AccessTableDialog::Btn_PasteRowClick() {
    finish_editing();
    const int t = shown_table();
    const int row = current_row();
    cx::AccessTable& table = document_.table(t);
    // paste_step decides from the target row, the clipboard and copied_ whether to refuse, ask
    // first or paste straight away.
    const cx::PasteStep step = table.paste_step(row, state_.Row_Clipboard, copied_);
    switch (step.kind) {
    case cx::PasteStep::Refused:
        prompter_.error(qs(lang_.text(step.text)));
        return;
    case cx::PasteStep::Ask:
        if (!prompter_.confirm(qs(lang_.text(step.text)))) return;
        break;
    case cx::PasteStep::Paste:
        break;
    }
    const std::vector<std::string>& clipboard = state_.Row_Clipboard;
    // Only the target row changes.
    grids_[t]->model->edit_rows(row, row, [row, &clipboard](cx::AccessTable& tb) {
        tb.paste_row(row, clipboard);
    });
}

// The selected block is written to the system clipboard as tab-separated text.
void AccessTableDialog::copy_cells() {
    finish_editing();
    const Block b = selected_block();
    const cx::CellBlock block =
        cx::copy_block(document_.table(shown_table()), b.top, b.left, b.bottom, b.right);
    QGuiApplication::clipboard()->setText(qs(cx::write_tab_separated(block)));
}

void AccessTableDialog::paste_cells() {
    finish_editing();
    const cx::CellBlock block = cx::read_tab_separated(ss(QGuiApplication::clipboard()->text()));
    // Clipboard text that yields no cells changes nothing.
    if (block.empty()) return;
    const int t = shown_table();
    // The block goes in from the current cell (from column 1 on a row number).
    const QModelIndex current = grids_[t]->grid->currentIndex();
    const Block at{current.isValid() ? current.row() + 1 : 1,
                   current.isValid() ? std::max(1, current.column()) : 1, 0, 0};
    const cx::AccessTable& table = document_.table(t);
    // plan_block_paste either refuses with a reason or returns the cell writes. A refusal leaves
    // the table untouched.
    cx::BlockPaste plan = cx::plan_block_paste(table, at.top, at.left, block);
    if (plan.refusal) {
        prompter_.error(qs(cx::paste_refusal_message(*plan.refusal, block, table, lang_)));
        return;
    }
    grids_[t]->model->write_cells(std::move(plan.writes));
    // Selects what was pasted. For example, a 2 × 3 block at row 4, column 2 selects rows 4–5 and
    // columns 2–4.
    select_block(t, Block{at.top, at.left, at.top + block.height() - 1,
                          at.left + block.width() - 1});
}

// Each step commits the editor itself. The cells are copied before they are emptied.
void AccessTableDialog::cut_cells() {
    copy_cells();
    clear_cells();
}

// Writes an empty value into every selected data cell, skipping the row-number column. With
// nothing selected, it clears the current cell if that is a data cell.
void AccessTableDialog::clear_cells() {
    finish_editing();
    const int t = shown_table();
    const QModelIndexList selected = grids_[t]->grid->selectionModel()->selectedIndexes();
    std::vector<cx::CellWrite> writes;
    writes.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& i : selected)
        if (i.column() > 0) writes.push_back(cx::CellWrite{i.row() + 1, i.column(), {}});
    if (selected.isEmpty()) {
        const QModelIndex current = grids_[t]->grid->currentIndex();
        if (current.isValid() && current.column() > 0)
            writes.push_back(cx::CellWrite{current.row() + 1, current.column(), {}});
    }
    grids_[t]->model->write_cells(std::move(writes));
}

// typing is true for search-as-you-type, false for F3 and Shift+F3.
void AccessTableDialog::find(bool forward, bool typing) {
    const QString needle = find_bar_->needle();
    // An empty needle opens the bar when asked from the keys. It shows no not-found mark.
    if (needle.isEmpty()) {
        if (!typing) find_bar_->open_find();
        find_bar_->show_found(true);
        return;
    }
    const int t = shown_table();
    AccessTableGrid* g = grids_[t]->grid;
    // While typing, every keystroke searches again from the fixed point set when the bar opened.
    // F3 searches on from the current cell, then moves that point to the hit.
    cx::CellRef from = find_from_;
    if (!typing) {
        const QModelIndex current = g->currentIndex();
        from = current.isValid() ? cx::CellRef{current.row() + 1, current.column()}
                                 : cx::CellRef{0, 0};
    }
    const auto hit = cx::find_in_table(document_.table(t), ss(needle), from,
                                       forward ? cx::FindDirection::Forward
                                               : cx::FindDirection::Backward,
                                       typing);
    find_bar_->show_found(hit.has_value());
    if (!hit) return;
    g->go_to(grids_[t]->model->index(hit->row - 1, hit->column), QAbstractItemView::PositionAtCenter);
    if (!typing) find_from_ = *hit;
}

void AccessTableDialog::find_next() { find(true, false); }

void AccessTableDialog::find_previous() { find(false, false); }

// Keeps the current column, or uses column 1 when the current cell is a row number or there is
// none.
void AccessTableDialog::go_to_row(int row) {
    const int t = shown_table();
    const QModelIndex current = grids_[t]->grid->currentIndex();
    const int column = current.isValid() && current.column() > 0 ? current.column() : 1;
    show_cell(t, row, column);
}

// Fits the columns of every grid, not only the one shown.
void AccessTableDialog::reset_column_widths() {
    for (auto& p : grids_) p->grid->fit_columns();
}

}  // namespace cx::gui
