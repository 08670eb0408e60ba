// Working in the grid editors as an installer does: nothing lost at the table end unasked,
// Cancel asks after changes, a failing check shows its cell, resizable dialogs, find and go to
// row, keys, the spreadsheet clipboard, undo, check boxes and lists. Shared behaviour runs over
// the four editors.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>

#include <functional>
#include <memory>

#include "EditorTestKit.h"
#include "core/editors/GridTexts.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "gui/editors/AccessTableGrid.h"
#include "gui/editors/FindBar.h"
#include "gui/editors/TFKNXAccess.h"
#include "gui/editors/TFSet_PDO_Access.h"
#include "gui/editors/TFSet_SDO_Client_Access.h"
#include "gui/editors/TFSet_SDO_Server_Access.h"

using namespace cx::gui;
using namespace cx::gui::test;
using cx::col;
using cx::KNXColumn;

namespace {

using Cells = std::vector<std::pair<const char*, std::string>>;

// One of the four editors: how to make it, where its document lives, and a row of each table
// that passes every check (`tag` tells rows apart in the mnemonic and the key).
struct Editor {
    // Editor name, also used as the data row's tag.
    const char* name;
    std::function<std::unique_ptr<AccessTableDialog>(Workspace&)> make;
    // Pointer to the ShellState member holding the document path, read through each test's own
    // workspace.
    std::filesystem::path cx::ShellState::*path;
    // Schema getter, called wherever the schema is needed rather than stored.
    const cx::DocumentSchema& (*schema)();
    // Attribute-text pairs for one valid row; attributes not listed keep their reset value.
    std::function<Cells(int table, int tag)> valid_row;
    // A cell of table `failing_table` that fails its check, and its attribute.
    int failing_table;
    std::pair<const char*, const char*> failing_cell;
};

template <class D>
std::function<std::unique_ptr<AccessTableDialog>(Workspace&)> maker() {
    // Builds each editor from the workspace's state, language texts and prompter, with nullptr as
    // the last argument.
    return [](Workspace& ws) { return std::make_unique<D>(ws.state, ws.lang, ws.prompter, nullptr); };
}

const std::vector<Editor>& editors() {
    static const std::vector<Editor> list = {
        {"KNX", maker<TFKNXAccess>(), &cx::ShellState::File_KNX_SetAccess, cx::knx_access_schema,
         [](int, int tag) -> Cells {
             // The source address carries the tag: 1 + tag / 256 in the middle and tag % 256 last.
             // Tag 300 gives 1.2.44, and every tag up to 512 gets its own address. Position takes
             // the tag as well.
             return {{"Enable", "Y"},         {"Source_Address", "1." + std::to_string(1 + tag / 256) + "." + std::to_string(tag % 256)},
                     {"Destination_Address", "1/2/3"}, {"APCI", "Write"},
                     {"Priority", "Low"},     {"Format", "None"},
                     {"On_Command", "N"},     {"On_Timer", "N"},
                     {"Position", std::to_string(tag)}, {"Bit_Mode", "No"},
                     {"Length", "1"},         {"Mnemonic", "Lamp " + std::to_string(tag)}};
         },
         0, {"Length", "15"}},
        {"SDO server", maker<TFSet_SDO_Server_Access>(), &cx::ShellState::File_SDO_Server,
         cx::sdo_server_schema,
         [](int, int tag) -> Cells {
             // The key, Index, is 0x2000 + tag written in decimal: tag 1 gives "8193", so rows
             // differ in their key.
             return {{"Index", std::to_string(0x2000 + tag)}, {"SubIndex", "0"}, {"NByte", "1"},
                     {"Address_B1", "0"}, {"Mnemonic", "Lamp " + std::to_string(tag)}};
         },
         1, {"NByte", "3"}},
        {"SDO client", maker<TFSet_SDO_Client_Access>(), &cx::ShellState::File_SDO_Client,
         cx::sdo_client_schema,
         [](int, int tag) -> Cells {
             // Device_ID stays within 1..127 as 1 + tag % 127: tag 3 gives 4, and tag 127 gives 1
             // again.
             return {{"Device_ID", std::to_string(1 + tag % 127)}, {"Index", "0x1000"},
                     {"SubIndex", "0"}, {"NByte", "1"}, {"Poll_Time", "1"}, {"Address_B1", "0"},
                     {"Mnemonic", "Lamp " + std::to_string(tag)}};
         },
         1, {"Poll_Time", "x"}},
        {"PDO", maker<TFSet_PDO_Access>(), &cx::ShellState::File_PDO, cx::pdo_schema,
         [](int table, int tag) -> Cells {
             // COB-ID is 0x100 + tag in decimal, so tag 1 gives "257". The timing attribute is
             // TimeOut in table 0 and Send_Time in table 1.
             return {{"COB-ID", std::to_string(0x100 + tag)}, {"Dimension", "1"}, {"Address_B1", "0"},
                     {table == 0 ? "TimeOut" : "Send_Time", "0"},
                     {"Mnemonic", "Lamp " + std::to_string(tag)}};
         },
         1, {"Dimension", "9"}},
    };
    return list;
}

// Writes a document whose table `t` holds valid rows with the tags given, in order (tag 0: a
// reset row), through the documents' own writer. Cells in `extra` then change row `extra_row`.
void write_document(Workspace& ws, const Editor& e, const std::vector<std::vector<int>>& tags,
                    int extra_table = -1, int extra_row = 0, const Cells& extra = {}) {
    // Built through AccessDocument and serialized, so the file has the layout the editors read and
    // write.
    cx::AccessDocument doc(e.schema());
    for (std::size_t t = 0; t < tags.size(); ++t) {
        cx::AccessTable& table = doc.table(static_cast<int>(t));
        // r counts every tag, 0 included, so a 0 leaves its row empty but keeps the rows after it
        // in place: tags {1, 0, 3} fill rows 1 and 3.
        int r = 0;
        for (int tag : tags[t]) {
            ++r;
            if (tag == 0) continue;
            for (auto& [attribute, text] : e.valid_row(static_cast<int>(t), tag))
                table.set_cell(r, table.schema().column_of(attribute), text);
        }
    }
    // The extra cells are set after the valid rows, so they override the valid text in the same
    // row.
    if (extra_table >= 0) {
        cx::AccessTable& table = doc.table(extra_table);
        for (auto& [attribute, text] : extra)
            table.set_cell(extra_row, table.schema().column_of(attribute), text);
    }
    write_file(ws.state.*e.path, QByteArray::fromStdString(doc.serialize()));
}

QStringList mnemonics(const Workspace& ws, const Editor& e, int table) {
    QStringList out;
    // table_sections() gives the section index of each editable table; the stored rows are looked
    // up by that section.
    const cx::TableSchema& s = e.schema().sections[e.schema().table_sections()[table]];
    // section("Mnemonic=", 1, 1) returns all the text after the attribute name. That is the
    // mnemonic alone only while Mnemonic is the last stored attribute.
    for (const QString& row : stored_rows(ws.state.*e.path, s.section.c_str()))
        out << row.section("Mnemonic=", 1, 1);
    return out;
}

// The key column comes from the document's schema; it is the cell that the missing-key message
// moves to.
int key_column(AccessTableDialog& d, int table) { return d.document().table(table).schema().key_column; }

QString header(AccessTableDialog& d, int table, int column) {
    // Header text as the grid shows it, so it follows the current language.
    return d.grid(table)->model()->headerData(column, Qt::Horizontal).toString();
}

void add_editor_rows() {
    // One data row per editor, carrying its index into editors().
    QTest::addColumn<int>("editor");
    for (std::size_t i = 0; i < editors().size(); ++i)
        QTest::newRow(editors()[i].name) << static_cast<int>(i);
}

// Editor and table, every table of every editor.
void add_table_rows() {
    // Tables are counted from table_sections(), so a single-table editor gives one row and a
    // two-table editor gives two.
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("table");
    for (std::size_t i = 0; i < editors().size(); ++i) {
        const int tables = static_cast<int>(editors()[i].schema().table_sections().size());
        for (int t = 0; t < tables; ++t)
            QTest::addRow("%s table %d", editors()[i].name, t) << static_cast<int>(i) << t;
    }
}

std::vector<std::vector<int>> tags_in(int table, std::vector<int> tags) {
    // Only `table` gets tags; the lists before it stay empty, so write_document leaves those
    // tables empty. For example, tags_in(1, {1, 2}) is {{}, {1, 2}}.
    std::vector<std::vector<int>> out(static_cast<std::size_t>(table + 1));
    out[static_cast<std::size_t>(table)] = std::move(tags);
    return out;
}

// Shows the dialog as the active window, as a user sees it, so keys reach it.
void show_active(QDialog* d) {
    d->show();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
}

// The current cell of the grid on the page shown, wherever the dialog has moved it.
QModelIndex current(AccessTableDialog& d) { return d.grid(d.shown_table())->currentIndex(); }

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, k, m);
    // Events are processed after each key so the dialog's queued reactions happen before the next
    // check.
    QCoreApplication::processEvents();
}

// Selects the block of data rows top..bottom and grid columns left..right, top-left current.
void select(QTableView* g, int top, int left, int bottom, int right) {
    // Rows are 1-based data rows, hence top - 1; columns are grid columns, with 0 for the row
    // numbers.
    const QModelIndex tl = g->model()->index(top - 1, left);
    // NoUpdate moves the current cell without touching the selection. The block is then selected
    // in one call, replacing any earlier selection.
    g->selectionModel()->setCurrentIndex(tl, QItemSelectionModel::NoUpdate);
    g->selectionModel()->select(QItemSelection(tl, g->model()->index(bottom - 1, right)),
                                QItemSelectionModel::ClearAndSelect);
}

}  // namespace

class AccessTableEditingTest : public QObject {
    Q_OBJECT
private slots:
    void inserted_row_at_ok_is_asked_about_data() { add_table_rows(); }
    void inserted_row_at_ok_is_asked_about();
    void row_with_data_but_no_key_is_named_data() { add_editor_rows(); }
    void row_with_data_but_no_key_is_named();
    void full_knx_table_keeps_every_row_the_user_keeps();
    void cancel_asks_only_after_changes_data() { add_editor_rows(); }
    void cancel_asks_only_after_changes();
    void failing_check_shows_its_cell_data() { add_editor_rows(); }
    void failing_check_shows_its_cell();
    void dialogs_resize_and_keep_their_size_data() { add_editor_rows(); }
    void dialogs_resize_and_keep_their_size();
    void headers_are_readable_at_the_opening_size_data() { add_table_rows(); }
    void headers_are_readable_at_the_opening_size();
    void row_numbers_stay_while_the_columns_scroll();
    void texts_that_do_not_fit_show_as_tooltips();
    void find_and_go_to_row();
    void keys_reach_the_buttons_data() { add_editor_rows(); }
    void keys_reach_the_buttons();
    void clipboard_copies_and_pastes_blocks();
    void paste_refuses_a_block_as_a_whole_data();
    void paste_refuses_a_block_as_a_whole();
    void undo_and_redo_data() { add_table_rows(); }
    void undo_and_redo();
    void undo_shows_the_page_it_changes();
    void check_box_ticks_only_on_the_box();
    void lists_open_at_their_item_and_take_typing();
    void rows_beyond_the_table_are_announced();
};

// Insert Row in the middle of three rows leaves an empty row with data after it, and OK must ask
// about it whichever page is shown.
void AccessTableEditingTest::inserted_row_at_ok_is_asked_about() {
    QFETCH(int, editor);
    QFETCH(int, table);
    const Editor& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    write_document(ws, e, tags_in(table, {1, 2, 3}));
    const QByteArray before = read_bytes(ws.state.*e.path);
    auto d = e.make(ws);
    show_active(d.get());
    if (d->PageControl1()) show_page(d.get(), table);
    QTableView* g = d->grid(table);

    // Row 2 is emptied, and Lamp 2 and Lamp 3 move down to rows 3 and 4.
    click_cell(g, 2, 0);
    click(d.get(), "Btn_InsRow");
    QVERIFY(ws.prompter.shown.empty());   // the last row is empty: nothing to ask
    if (d->PageControl1()) show_page(d.get(), 1 - table);   // OK finds the gap on any page

    click(d.get(), "Btn_OK");
    // The text is filled with the empty row, 2, and the number of rows after it, also 2.
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(cx::Text_Rows_After_Empty_Row, {"2", "2"})});
    QVERIFY(d->isVisible());
    // Refusing the question writes nothing.
    QCOMPARE(read_bytes(ws.state.*e.path), before);
    // The dialog brings the gap's page to the front and puts the current cell on the key of row 2,
    // which is model row 1.
    QCOMPARE(d->shown_table(), table);
    QCOMPARE(current(*d), g->model()->index(1, key_column(*d, table)));

    // Yes saves, and the stored rows hold the three lamps in their order.
    ws.prompter.answers = {true};
    click(d.get(), "Btn_OK");
    QVERIFY2(!d->isVisible(), qPrintable(ws.prompter.last()));
    QCOMPARE(mnemonics(ws, e, table), (QStringList{"Lamp 1", "Lamp 2", "Lamp 3"}));
}

void AccessTableEditingTest::row_with_data_but_no_key_is_named() {
    QFETCH(int, editor);
    const Editor& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    write_document(ws, e, {{1, 2}});
    const QByteArray before = read_bytes(ws.state.*e.path);
    auto d = e.make(ws);
    show_active(d.get());
    QTableView* g = d->grid(0);
    const int mnemonic = d->document().table(0).schema().column_of("Mnemonic");
    // Row 3 gets a mnemonic but no key, below two valid rows.
    type_cell(g, 3, mnemonic, "forgotten");

    click(d.get(), "Btn_OK");
    // The error names row 3 and the key column's header as the grid shows it.
    QCOMPARE(ws.prompter.texts(),
             QStringList{ws.text(cx::Text_Row_Without_Key, {"3", ss(header(*d, 0, key_column(*d, 0)))})});
    QCOMPARE(ws.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
    QVERIFY(d->isVisible());
    // Nothing is saved while the error stands.
    QCOMPARE(read_bytes(ws.state.*e.path), before);
    // The current cell moves to the missing key, on model row 2.
    QCOMPARE(current(*d), g->model()->index(2, key_column(*d, 0)));
}

void AccessTableEditingTest::full_knx_table_keeps_every_row_the_user_keeps() {
    // Insert Row on row 1 of a full table, then OK: once saved with no row at all.
    const Editor& e = editors()[0];
    Workspace ws;
    std::vector<int> all;
    // Tags 1 to KNX_Rows fill every row of the table.
    for (int r = 1; r <= cx::KNX_Rows; ++r) all.push_back(r);
    write_document(ws, e, {all});
    auto d = e.make(ws);
    show_active(d.get());
    QTableView* g = d->grid(0);
    click_cell(g, 1, col(KNXColumn::Mnemonic));

    click(d.get(), "Btn_InsRow");   // row 512 would be pushed out: No keeps the table
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(cx::Text_Insert_Drops_Last_Row, {"512"})});
    // No keeps Lamp 1 on row 1 and leaves nothing counted as changed.
    QCOMPARE(cell(g, 1, col(KNXColumn::Mnemonic)), QString("Lamp 1"));
    QVERIFY(!d->is_changed());

    ws.prompter.shown.clear();
    // The first Yes accepts the insert; the second answers the question at OK about rows after the
    // empty row.
    ws.prompter.answers = {true, true};
    click(d.get(), "Btn_InsRow");
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(cx::Text_Insert_Drops_Last_Row, {"512"})});
    // Lamp 1 has moved down, and the last lamp has been pushed out of the table.
    QCOMPARE(cell(g, 2, col(KNXColumn::Mnemonic)), QString("Lamp 1"));
    ws.prompter.shown.clear();
    click(d.get(), "Btn_OK");
    // The empty row is 1, with 511 rows after it.
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(cx::Text_Rows_After_Empty_Row, {"1", "511"})});
    QVERIFY(!d->isVisible());
    const QStringList kept = mnemonics(ws, e, 0);
    // 511 rows remain, Lamp 1 through Lamp 511.
    QCOMPARE(kept.size(), 511);
    QCOMPARE(kept.front(), QString("Lamp 1"));
    QCOMPARE(kept.back(), QString("Lamp 511"));
}

void AccessTableEditingTest::cancel_asks_only_after_changes() {
    QFETCH(int, editor);
    const Editor& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    write_document(ws, e, {{1}});
    const QByteArray before = read_bytes(ws.state.*e.path);
    auto d = e.make(ws);
    QTableView* g = d->grid(0);
    const int mnemonic = d->document().table(0).schema().column_of("Mnemonic");
    const QString question = ws.text(cx::Text_Exit_Without_Saving);

    // Unchanged: Cancel, Escape and the close box close at once.
    show_active(d.get());
    click(d.get(), "Btn_Cancel");
    QVERIFY(!d->isVisible());
    show_active(d.get());
    key(g, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    show_active(d.get());
    // close() returns true when nothing holds the dialog open.
    QVERIFY(d->close());
    QVERIFY(ws.prompter.shown.empty());

    // Changed: each of them asks; No stays.
    show_active(d.get());
    type_cell(g, 1, mnemonic, "changed");
    click(d.get(), "Btn_Cancel");
    key(g, Qt::Key_Escape);
    // With changes made and No answered, close() returns false.
    QVERIFY(!d->close());
    // One question each for Cancel, Escape and the close box.
    QCOMPARE(ws.prompter.texts(), (QStringList{question, question, question}));
    QVERIFY(d->isVisible());
    QCOMPARE(cell(g, 1, mnemonic), QString("changed"));

    // An edit still open counts; Yes closes without saving.
    ws.prompter.shown.clear();
    type_cell_unfinished(g, 1, mnemonic, "typing");
    ws.prompter.answers = {true};
    click(d.get(), "Btn_Cancel");
    QCOMPARE(ws.prompter.texts(), QStringList{question});
    QVERIFY(!d->isVisible());
    // Yes closes the dialog as rejected, and the file keeps its bytes.
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(read_bytes(ws.state.*e.path), before);

    // Changes undone again are no changes.
    ws.prompter.shown.clear();
    show_active(d.get());
    type_cell(g, 1, mnemonic, "undone");
    // Ctrl+Z undoes the typed text, so the dialog no longer counts as changed.
    key(g, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cell(g, 1, mnemonic), QString("Lamp 1"));
    click(d.get(), "Btn_Cancel");
    QVERIFY(!d->isVisible());
    QVERIFY(ws.prompter.shown.empty());
}

void AccessTableEditingTest::failing_check_shows_its_cell() {
    QFETCH(int, editor);
    const Editor& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    const int t = e.failing_table;
    // Rows 1 to 3 go into table 0 and into the failing table, which may be the same table.
    std::vector<std::vector<int>> tags = tags_in(t, {1, 2, 3});
    tags[0] = {1, 2, 3};
    // Only row 2 of the failing table gets the failing cell.
    write_document(ws, e, tags, t, 2, {{e.failing_cell.first, e.failing_cell.second}});
    auto d = e.make(ws);
    show_active(d.get());
    click(d.get(), "Btn_OK");
    QCOMPARE(ws.prompter.shown.size(), std::size_t(1));
    // The message starts with the row prefix and row 2, followed by the check's own text.
    QVERIFY(ws.prompter.last().startsWith(ws.text(d->document().schema().texts.row_prefix) + "2"));
    QCOMPARE(d->shown_table(), t);
    const int column = d->document().table(t).schema().column_of(e.failing_cell.first);
    // The current cell is the failing cell, on model row 1; the grid has focus and the cell is
    // scrolled into view.
    QCOMPARE(current(*d), d->grid(t)->model()->index(1, column));
    QCOMPARE(QApplication::focusWidget(), d->grid(t));
    const QRect shown = d->grid(t)->viewport()->rect();
    QVERIFY(shown.contains(d->grid(t)->visualRect(current(*d))));
}

void AccessTableEditingTest::dialogs_resize_and_keep_their_size() {
    QFETCH(int, editor);
    const Editor& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    auto d = e.make(ws);
    const cx::EditorTexts& texts = e.schema().texts;
    // The opening size is the schema's client width and height.
    QCOMPARE(d->size(), QSize(texts.client_width, texts.client_height));
    show_active(d.get());
    QTableView* g = d->grid(0);
    const QSize grid_before = g->size();

    d->resize(texts.client_width + 200, texts.client_height + 150);
    QCoreApplication::processEvents();
    // The grid takes all of the added width and height.
    QCOMPARE(g->width(), grid_before.width() + 200);
    QCOMPARE(g->height(), grid_before.height() + 150);
    // The buttons stay inside the button panel, and the panel stays at the bottom edge of the
    // dialog.
    QVERIFY(find<QWidget>(d.get(), "Btn_OK")->geometry().bottom() < find<QWidget>(d.get(), "P_Button")->height());
    QCOMPARE(find<QWidget>(d.get(), "P_Button")->geometry().bottom(), d->height() - 1);

    // A Yes is queued so that Cancel closes even if it asks.
    ws.prompter.answers = {true};
    click(d.get(), "Btn_Cancel");
    show_active(d.get());
    // Shown again, the dialog keeps the size the user gave it.
    QCOMPARE(d->size(), QSize(texts.client_width + 200, texts.client_height + 150));
    // The minimum is 8 plus 120 per button: six buttons where Copy Row exists, otherwise four, so
    // 728 or 488.
    QVERIFY(d->minimumWidth() >= 8 + 120 * (texts.copy_row ? 6 : 4));
}

void AccessTableEditingTest::headers_are_readable_at_the_opening_size() {
    QFETCH(int, editor);
    QFETCH(int, table);
    const Editor& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    auto d = e.make(ws);
    show_active(d.get());
    if (d->PageControl1()) show_page(d.get(), table);
    QCoreApplication::processEvents();
    QTableView* g = d->grid(table);
    QHeaderView* h = g->horizontalHeader();
    // Every column is at least as wide as its header asks for.
    for (int c = 0; c < h->count(); ++c)
        QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c),
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(header(*d, table, c)).arg(h->sectionSize(c)).arg(h->sectionSizeHint(c))));
    QVERIFY2(h->length() <= g->viewport()->width(), "every column is visible at the opening size");
    // The KNX mnemonic column opens 96 pixels wide.
    if (editor == 0) QCOMPARE(h->sectionSize(col(KNXColumn::Mnemonic)), 96);

    // A column the user widened keeps its width until the header's menu resets them all.
    const int fitted = h->sectionSize(1);
    // Column 1 is widened by hand, then the dialog is resized, which must not refit the column.
    h->resizeSection(1, fitted + 150);
    d->resize(d->width() + 40, d->height());
    QCoreApplication::processEvents();
    QCOMPARE(h->sectionSize(1), fitted + 150);
    QMenu* menu = find<QMenu>(d.get(), "Header_Menu");
    // The header menu holds one action; it narrows the widened column again and fits all columns
    // in view.
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().front()->text(), ws.text(cx::Text_Reset_Column_Widths));
    menu->actions().front()->trigger();
    QVERIFY(h->sectionSize(1) < fitted + 150);
    QVERIFY(h->length() <= g->viewport()->width());
}

void AccessTableEditingTest::row_numbers_stay_while_the_columns_scroll() {
    const Editor& e = editors()[0];
    Workspace ws;
    write_document(ws, e, {{1, 2, 3}});
    auto d = e.make(ws);
    show_active(d.get());
    auto* g = static_cast<AccessTableGrid*>(d->grid(0));
    // The mnemonic is made 900 pixels wide so the grid must scroll sideways.
    g->horizontalHeader()->resizeSection(col(KNXColumn::Mnemonic), 900);
    QCoreApplication::processEvents();
    g->scrollTo(g->model()->index(0, col(KNXColumn::Mnemonic)));
    QCoreApplication::processEvents();
    QVERIFY(g->horizontalScrollBar()->value() > 0);
    // The row numbers are a separate view laid over the grid's left edge, inside its frame, as
    // wide as column 0 and showing only that column.
    QTableView* numbers = g->number_column();
    QVERIFY(numbers->isVisible());
    QCOMPARE(numbers->geometry().left(), g->frameWidth());
    QCOMPARE(numbers->width(), g->columnWidth(0));
    // Model row 2 reads 3, because the numbers are 1-based.
    QCOMPARE(numbers->model()->data(numbers->model()->index(2, 0)).toString(), QString("3"));
    QVERIFY(!numbers->isColumnHidden(0) && numbers->isColumnHidden(1));

    // Going back to the first column brings it out from under the row numbers.
    g->scrollTo(g->model()->index(1, col(KNXColumn::Enable)));
    // The first data column starts to the right of the row-number column, not under it.
    QVERIFY(g->visualRect(g->model()->index(1, col(KNXColumn::Enable))).left() >= g->columnWidth(0));
    // Moving left from the first column stays in it.
    g->setCurrentIndex(g->model()->index(1, 1));
    key(g, Qt::Key_Left);
    QCOMPARE(g->currentIndex().column(), 1);
    key(g, Qt::Key_Home);
    QCOMPARE(g->currentIndex().column(), 1);

    // Both views scroll down together, and a row number selects its row.
    g->scrollTo(g->model()->index(300, 1), QAbstractItemView::PositionAtTop);
    // Scrolling the grid scrolls the numbers by the same amount.
    QCOMPARE(numbers->verticalScrollBar()->value(), g->verticalScrollBar()->value());
    const QRect number = numbers->visualRect(numbers->model()->index(300, 0));
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, number.center());
    // Clicking the number of model row 300 makes row 301 current and selects all 17 of its grid
    // columns.
    QCOMPARE(d->current_row(), 301);
    QCOMPARE(g->selectionModel()->selectedIndexes().size(), 17);
}

void AccessTableEditingTest::texts_that_do_not_fit_show_as_tooltips() {
    const Editor& e = editors()[0];
    Workspace ws;
    // Row 1 gets a mnemonic too long for its column; row 2 keeps its short one.
    write_document(ws, e, {{1, 2}}, 0, 1,
                   {{"Mnemonic", "Dimmer of the lamp above the staircase in the north wing"}});
    auto d = e.make(ws);
    show_active(d.get());
    auto* g = static_cast<AccessTableGrid*>(d->grid(0));
    const QRect longer = g->visualRect(g->model()->index(0, col(KNXColumn::Mnemonic)));
    const QRect shorter = g->visualRect(g->model()->index(1, col(KNXColumn::Mnemonic)));
    const QString whole = "Dimmer of the lamp above the staircase in the north wing";
    // cut_text_at gives the whole text only where the cell cuts it; a text that fits gives an
    // empty string.
    QCOMPARE(g->cut_text_at(longer.center()), whole);
    QCOMPARE(g->cut_text_at(shorter.center()), QString());
    // The tooltip event shows it.
    QHelpEvent help(QEvent::ToolTip, longer.center(), g->viewport()->mapToGlobal(longer.center()));
    QApplication::sendEvent(g->viewport(), &help);
    // The tooltip shows asynchronously, so it is polled.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), whole);

    // A header cut short shows its text; a whole one does not.
    QHeaderView* h = g->horizontalHeader();
    // A 12-pixel section cuts the Destination_Address header, so its full text is returned.
    h->resizeSection(col(KNXColumn::Destination_Address), 12);
    const int x = h->sectionViewportPosition(col(KNXColumn::Destination_Address)) + 4;
    QCOMPARE(g->cut_header_at(QPoint(x, h->height() / 2)), QString("Dest/Group"));
    const int y = h->sectionViewportPosition(col(KNXColumn::APCI)) + 4;
    // The APCI header fits its section, so nothing is returned.
    QCOMPARE(g->cut_header_at(QPoint(y, h->height() / 2)), QString());
    // Hiding the tooltip keeps it from lasting into later tests.
    QToolTip::hideText();
}

void AccessTableEditingTest::find_and_go_to_row() {
    const Editor& e = editors()[0];
    Workspace ws;
    std::vector<int> all;
    // Every row is filled, with mnemonics Lamp 1 to Lamp KNX_Rows.
    for (int r = 1; r <= cx::KNX_Rows; ++r) all.push_back(r);
    write_document(ws, e, {all});
    auto d = e.make(ws);
    show_active(d.get());
    QTableView* g = d->grid(0);
    FindBar* bar = d->find_bar();
    QVERIFY(!bar->isVisible());
    const int mnemonic = col(KNXColumn::Mnemonic);

    key(g, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->find_field());
    QTest::keyClicks(bar->find_field(), "LAMP 38");   // any case; found as it is typed
    // "lamp 38" first matches Lamp 38 on model row 37. The next matches are Lamp 380 to Lamp 389
    // on rows 379 to 388, since Lamp 138 does not contain the text.
    QCOMPARE(current(*d), g->model()->index(37, mnemonic));
    key(bar->find_field(), Qt::Key_F3);
    // F3 goes to the next match, row 379, and Return to the one after, row 380. Two Shift+F3
    // presses then go back through 379 to 37.
    QCOMPARE(current(*d), g->model()->index(379, mnemonic));
    key(bar->find_field(), Qt::Key_Return);
    QCOMPARE(current(*d), g->model()->index(380, mnemonic));
    key(bar->find_field(), Qt::Key_F3, Qt::ShiftModifier);
    key(bar->find_field(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(current(*d), g->model()->index(37, mnemonic));
    QVERIFY(g->viewport()->rect().contains(g->visualRect(current(*d))));
    // The status stays empty while the text is found.
    QCOMPARE(find<QLabel>(d.get(), "L_Find_Status")->text(), QString());

    bar->find_field()->selectAll();
    QTest::keyClicks(bar->find_field(), "zz");
    QCOMPARE(find<QLabel>(d.get(), "L_Find_Status")->text(), ws.text(cx::Text_Not_Found));
    // A failed search keeps the current cell where it was.
    QCOMPARE(current(*d), g->model()->index(37, mnemonic));

    // Restores a text that matches; F3 uses it after the bar is closed.
    bar->find_field()->setText("lamp 38");

    // Escape closes the bar, not the dialog.
    key(bar->find_field(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(d->isVisible());
    // Focus returns to the grid.
    QCOMPARE(QApplication::focusWidget(), g);

    // Go to row: Ctrl+G, the number, Enter.
    key(g, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), bar->row_field());
    QTest::keyClicks(bar->row_field(), "384");
    key(bar->row_field(), Qt::Key_Return);
    // Row 384 is model row 383; the grid takes focus back and shows the row.
    QCOMPARE(current(*d), g->model()->index(383, mnemonic));
    QCOMPARE(QApplication::focusWidget(), g);
    QVERIFY(g->viewport()->rect().contains(g->visualRect(current(*d))));
    key(g, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClicks(bar->row_field(), "0");
    key(bar->row_field(), Qt::Key_Return);
    // An out-of-range number leaves the current cell where it was and shows the valid range, up to
    // 512.
    QCOMPARE(find<QLabel>(d.get(), "L_Find_Status")->text(), ws.text(cx::Text_Row_Range, {"512"}));
    QCOMPARE(current(*d), g->model()->index(383, mnemonic));

    // F3 without the bar goes on with the last text.
    key(bar->row_field(), Qt::Key_Escape);
    key(g, Qt::Key_F3);
    // F3 continues "lamp 38" from row 384 and finds Lamp 385 on model row 384.
    QCOMPARE(current(*d), g->model()->index(384, mnemonic));
}

void AccessTableEditingTest::keys_reach_the_buttons() {
    QFETCH(int, editor);
    const Editor& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    write_document(ws, e, {{1, 2}});
    auto d = e.make(ws);
    show_active(d.get());
    QTableView* g = d->grid(0);
    g->setFocus();

    // Tab moves in the grid; Ctrl+Tab leaves it for the buttons, and Enter presses the button.
    key(g, Qt::Key_Tab);
    // Tab stays in the grid.
    QCOMPARE(QApplication::focusWidget(), g);
    key(g, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(d.get(), "Btn_OK"));
    key(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(d.get(), "Btn_Cancel"));
    // Return presses Cancel, which closes at once because nothing changed.
    key(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!d->isVisible());

    // Every row button shows its key; the keys act from the grid.
    show_active(d.get());
    // Editors without some of these buttons skip them.
    for (const char* b : {"Btn_OK", "Btn_InsRow", "Btn_DelRow", "Btn_CopyRow", "Btn_PasteRow"}) {
        auto* button = d->findChild<QPushButton*>(b);
        if (!button) continue;
        // Each tooltip is the button text followed by its Ctrl shortcut in brackets.
        QVERIFY2(button->toolTip().startsWith(button->text() + " (Ctrl+"), qPrintable(button->toolTip()));
    }
    const int mnemonic = d->document().table(0).schema().column_of("Mnemonic");
    click_cell(g, 1, mnemonic);
    // Ctrl+Plus inserts at the current row, moving Lamp 1 to row 2.
    key(g, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(cell(g, 1, mnemonic), QString());
    QCOMPARE(cell(g, 2, mnemonic), QString("Lamp 1"));
    ws.prompter.answers = {true};
    // Ctrl+Minus asks about row 1, the inserted one; Yes deletes it, and Lamp 1 comes back to row
    // 1.
    key(g, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(d->document().schema().texts.delete_question) + "1"});
    QCOMPARE(cell(g, 1, mnemonic), QString("Lamp 1"));
    if (d->findChild<QWidget*>("Btn_CopyRow")) {
        // Ctrl+Shift+C copies the row and Ctrl+Shift+V pastes it into row 5. Ctrl+Z then takes the
        // paste back, so row 5 is not saved.
        key(g, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(d->Do_Copy_In_Write());
        click_cell(g, 5, mnemonic);
        key(g, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(cell(g, 5, mnemonic), QString("Lamp 1"));
        key(g, Qt::Key_Z, Qt::ControlModifier);
    }
    type_cell_unfinished(g, 2, mnemonic, "Stair");   // Ctrl+Enter takes an open edit along
    // Ctrl+Return in the open editor saves and closes like OK, with Stair replacing Lamp 2.
    QTest::keyClick(g->indexWidget(cell_index(g, 2, mnemonic)), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY2(!d->isVisible(), qPrintable(ws.prompter.last()));
    QCOMPARE(mnemonics(ws, e, 0), (QStringList{"Lamp 1", "Stair"}));
}

void AccessTableEditingTest::clipboard_copies_and_pastes_blocks() {
    const Editor& e = editors()[0];
    Workspace ws;
    // Row 2's mnemonic holds a tab, and its Extended box is ticked.
    write_document(ws, e, {{1, 2}}, 0, 2, {{"Mnemonic", "two\twords"}, {"Extended", "Y"}});
    auto d = e.make(ws);
    show_active(d.get());
    QTableView* g = d->grid(0);
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Rows 1-2, Enable .. Priority, and the mnemonic with its tab.
    select(g, 1, col(KNXColumn::Enable), 2, col(KNXColumn::Priority));
    key(g, Qt::Key_C, Qt::ControlModifier);
    // The copy has one line per row, with cells split by tabs and each line ended by a newline.
    QCOMPARE(clipboard->text(), QString("Y\t1.1.1\t1/2/3\tWrite\tLow\nY\t1.1.2\t1/2/3\tWrite\tLow\n"));
    select(g, 2, col(KNXColumn::Extended), 2, col(KNXColumn::Extended));
    key(g, Qt::Key_C, Qt::ControlModifier);
    // A single cell is copied without a newline.
    QCOMPARE(clipboard->text(), QString("Y"));
    select(g, 2, col(KNXColumn::Mnemonic), 2, col(KNXColumn::Mnemonic));
    key(g, Qt::Key_C, Qt::ControlModifier);
    // A text holding a tab is put in double quotes.
    QCOMPARE(clipboard->text(), QString("\"two\twords\""));

    // A spreadsheet's block, CR LF and all, goes in across rows and columns from the current cell.
    clipboard->setText("x\t1.1.7\t7/7/7\tread\turgent\r\n0\t1.1.8\t\t17\tNormal\r\n");
    click_cell(g, 4, col(KNXColumn::Enable));
    // The block is pasted at row 4, Enable. "x" ticks the box and "0" clears it. List cells take
    // their item's own case, so "urgent" becomes Urgent, while APCI keeps "read" as typed. The
    // trailing CR LF adds no third row.
    key(g, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    QVERIFY(ticked(g, 4, col(KNXColumn::Enable)));
    QCOMPARE(cell(g, 4, col(KNXColumn::Enable)), QString("Y"));
    QCOMPARE(cell(g, 4, col(KNXColumn::APCI)), QString("read"));
    QCOMPARE(cell(g, 4, col(KNXColumn::Priority)), QString("Urgent"));
    QCOMPARE(cell(g, 5, col(KNXColumn::Enable)), QString("N"));
    QCOMPARE(cell(g, 5, col(KNXColumn::Source_Address)), QString("1.1.8"));
    QCOMPARE(cell(g, 5, col(KNXColumn::Priority)), QString("Normal"));
    QCOMPARE(g->selectionModel()->selectedIndexes().size(), 10);   // the pasted block

    // One step to undo; cut and clear likewise.
    key(g, Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z undoes the whole paste, both rows at once.
    QCOMPARE(cell(g, 4, col(KNXColumn::Source_Address)), QString());
    QCOMPARE(cell(g, 5, col(KNXColumn::Priority)), QString());
    select(g, 1, col(KNXColumn::Source_Address), 1, col(KNXColumn::Destination_Address));
    key(g, Qt::Key_X, Qt::ControlModifier);
    // Cut puts the two cells on the clipboard and empties them; Ctrl+Z brings them back.
    QCOMPARE(clipboard->text(), QString("1.1.1\t1/2/3\n"));
    QCOMPARE(cell(g, 1, col(KNXColumn::Source_Address)), QString());
    key(g, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cell(g, 1, col(KNXColumn::Source_Address)), QString("1.1.1"));
    select(g, 2, col(KNXColumn::Mnemonic), 2, col(KNXColumn::Mnemonic));
    key(g, Qt::Key_Delete);
    // Delete empties the selected cell.
    QCOMPARE(cell(g, 2, col(KNXColumn::Mnemonic)), QString());

    // In a cell editor the keys edit its text instead.
    clipboard->setText("a\tb");
    type_cell_unfinished(g, 3, col(KNXColumn::Mnemonic), "");
    // Ctrl+V in the open editor pastes into its text only: no message appears, and the cells to
    // its right stay empty.
    QTest::keyClick(g->indexWidget(cell_index(g, 3, col(KNXColumn::Mnemonic))), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(ws.prompter.shown.empty());
    QCOMPARE(cell(g, 3, col(KNXColumn::Source_Address)), QString());
    QCOMPARE(cell(g, 3, col(KNXColumn::Destination_Address)), QString());
}

void AccessTableEditingTest::paste_refuses_a_block_as_a_whole_data() {
    // Each row holds the clipboard text, the 1-based row and the grid column pasted at, the
    // message text id, and the values filled into the message.
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("text");
    QTest::addColumn<QStringList>("values");
    const QString priority = "Priority", enable = "Enable", mnemonic = "Mnemonic";
    // Row 7's Priority, "Medium", is not an item of that list; the message gets row 7, the column
    // header and the value.
    QTest::newRow("not an item") << "1.1.9\t1/1\tRead\tLow\n1.1.10\t1/1\tRead\tMedium\n" << 6
                                 << col(KNXColumn::Source_Address) << cx::Text_Paste_Not_An_Item
                                 << QStringList{"7", priority, "Medium"};
    // "yes" is not a check value.
    QTest::newRow("not a check value") << "Y\nyes\n" << 6 << col(KNXColumn::Enable)
                                       << cx::Text_Paste_Not_A_Check
                                       << QStringList{"7", enable, "yes"};
    // Two columns starting at the mnemonic, the last column, do not fit. The values are the
    // block's height 1, its width 2, row 6 and the column.
    QTest::newRow("too wide") << "a\tb\n" << 6 << col(KNXColumn::Mnemonic)
                              << cx::Text_Paste_Does_Not_Fit << QStringList{"1", "2", "6", mnemonic};
    // Three rows starting at row 511 would need a row 513.
    QTest::newRow("too tall") << "a\nb\nc\n" << 511 << col(KNXColumn::Mnemonic)
                              << cx::Text_Paste_Does_Not_Fit << QStringList{"3", "1", "511", mnemonic};
}

void AccessTableEditingTest::paste_refuses_a_block_as_a_whole() {
    QFETCH(QString, clipboard);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, text);
    QFETCH(QStringList, values);
    const Editor& e = editors()[0];
    Workspace ws;
    auto d = e.make(ws);
    show_active(d.get());
    QTableView* g = d->grid(0);
    // All rows are kept, to prove that not even the first line of the block was applied.
    const auto before = d->document().table(0).rows(1, cx::KNX_Rows);
    QGuiApplication::clipboard()->setText(clipboard);
    select(g, row, column, row, column);
    key(g, Qt::Key_V, Qt::ControlModifier);
    std::vector<std::string> v;
    for (const QString& s : values) v.push_back(ss(s));
    QCOMPARE(ws.prompter.texts(),
             QStringList{qs(cx::fill_in(ws.lang.text(text), {v.size() > 0 ? v[0] : "", v.size() > 1 ? v[1] : "",
                                                              v.size() > 2 ? v[2] : "", v.size() > 3 ? v[3] : ""}))});
    QCOMPARE(ws.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
    QVERIFY(d->document().table(0).rows(1, cx::KNX_Rows) == before);
    QVERIFY(!d->is_changed());
}

void AccessTableEditingTest::undo_and_redo() {
    QFETCH(int, editor);
    QFETCH(int, table);
    const Editor& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    write_document(ws, e, tags_in(table, {1, 2, 3}));
    auto d = e.make(ws);
    show_active(d.get());
    if (d->PageControl1()) show_page(d.get(), table);
    QTableView* g = d->grid(table);
    const int mnemonic = d->document().table(table).schema().column_of("Mnemonic");
    // Rows 1 to 5: the three lamps and two empty rows.
    const auto original = d->document().table(table).rows(1, 5);

    type_cell(g, 2, mnemonic, "Hall");
    // The insert at row 1 moves Hall to row 3 and Lamp 3 to row 4.
    click_cell(g, 1, 0);
    click(d.get(), "Btn_InsRow");
    ws.prompter.answers = {true};
    click_cell(g, 4, 0);   // old row 3
    click(d.get(), "Btn_DelRow");
    QCOMPARE(cell(g, 3, mnemonic), QString("Hall"));
    QCOMPARE(cell(g, 4, mnemonic), QString());
    // One history step each for the edit, the insert and the delete.
    QCOMPARE(d->history()->count(), 3);

    key(g, Qt::Key_Z, Qt::ControlModifier);   // the delete
    QCOMPARE(cell(g, 4, mnemonic), QString("Lamp 3"));
    key(g, Qt::Key_Z, Qt::ControlModifier);   // the insert
    QCOMPARE(cell(g, 1, mnemonic), QString("Lamp 1"));
    key(g, Qt::Key_Z, Qt::ControlModifier);   // the edit
    QVERIFY(d->document().table(table).rows(1, 5) == original);
    // Undoing every step leaves nothing counted as changed.
    QVERIFY(!d->is_changed());
    QCOMPARE(current(*d), g->model()->index(1, mnemonic));   // the undone cell is shown

    key(g, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(cell(g, 2, mnemonic), QString("Hall"));
    // Ctrl+Y redid the edit; Ctrl+Shift+Z now redoes the insert, and Ctrl+Y then redoes the
    // delete.
    key(g, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(g, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(cell(g, 3, mnemonic), QString("Hall"));
    QCOMPARE(cell(g, 4, mnemonic), QString());

    // A new showing starts a new history.
    ws.prompter.answers = {true};
    click(d.get(), "Btn_Cancel");
    show_active(d.get());
    // After Cancel with Yes, showing the dialog again starts with an empty history.
    QCOMPARE(d->history()->count(), 0);
    QVERIFY(!d->is_changed());
}

void AccessTableEditingTest::undo_shows_the_page_it_changes() {
    const Editor& e = editors()[3];
    Workspace ws;
    auto d = e.make(ws);
    show_active(d.get());
    show_page(d.get(), 1);
    // Text is typed into row 30 of the PDO editor's second page.
    type_cell(d->grid(1), 30, col(cx::PDOTransmitColumn::Mnemonic), "last");
    show_page(d.get(), 0);
    d->grid(0)->setFocus();
    // Ctrl+Z from the first page brings the second page forward, with the undone cell current.
    key(d->grid(0), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(d->shown_table(), 1);
    QCOMPARE(current(*d), d->grid(1)->model()->index(29, col(cx::PDOTransmitColumn::Mnemonic)));
    QCOMPARE(cell(d->grid(1), 30, col(cx::PDOTransmitColumn::Mnemonic)), QString());
    // Ctrl+PgUp and Ctrl+PgDown change the page.
    key(d->grid(1), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(d->shown_table(), 0);
    key(d->grid(0), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(d->shown_table(), 1);
}

void AccessTableEditingTest::check_box_ticks_only_on_the_box() {
    const Editor& e = editors()[0];
    Workspace ws;
    auto d = e.make(ws);
    show_active(d.get());
    QTableView* g = d->grid(0);
    const QModelIndex extended = cell_index(g, 1, col(KNXColumn::Extended));
    const QRect r = g->visualRect(extended);

    // A click 3 pixels inside the left edge only makes the cell current; a click on the centre,
    // where the box is, ticks it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 3, r.center().y()));
    QVERIFY(!ticked(g, 1, col(KNXColumn::Extended)));
    QCOMPARE(g->currentIndex(), extended);   // the click selected the cell
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QVERIFY(ticked(g, 1, col(KNXColumn::Extended)));
    // Space toggles the current box back, stored as N.
    key(g, Qt::Key_Space);
    QVERIFY(!ticked(g, 1, col(KNXColumn::Extended)));
    QCOMPARE(cell(g, 1, col(KNXColumn::Extended)), QString("N"));
    // There are two steps, the tick and the Space; the first click added none.
    QCOMPARE(d->history()->count(), 2);
}

void AccessTableEditingTest::lists_open_at_their_item_and_take_typing() {
    const Editor& e = editors()[0];
    Workspace ws;
    // Tag 700 puts 700 into row 1's Position.
    write_document(ws, e, {{700}});
    auto d = e.make(ws);
    show_active(d.get());
    QTableView* g = d->grid(0);

    auto* combo = qobject_cast<QComboBox*>(open_editor(g, 1, col(KNXColumn::Position)));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QString("700"));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // The popup opens on list row 700, with that row in view and the list at most 21 rows tall.
    QCOMPARE(list->currentIndex().row(), 700);
    QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    const int row_height = list->visualRect(list->model()->index(0, 0)).height();
    QVERIFY2(list->height() <= 21 * row_height, qPrintable(QString::number(list->height())));
    combo->hidePopup();
    // Escape closes the editor without changing the cell.
    QTest::keyClick(combo, Qt::Key_Escape);
    QCOMPARE(cell(g, 1, col(KNXColumn::Position)), QString("700"));

    // Typing picks the item that begins with what was typed.
    pick_item(g, 2, col(KNXColumn::Position), "143");
    QCOMPARE(cell(g, 2, col(KNXColumn::Position)), QString("143"));
    // "U" picks Urgent, the Priority item that begins with U.
    pick_item(g, 2, col(KNXColumn::Priority), "U");
    QCOMPARE(cell(g, 2, col(KNXColumn::Priority)), QString("Urgent"));
}

void AccessTableEditingTest::rows_beyond_the_table_are_announced() {
    Workspace ws;
    const Editor& knx = editors()[0];
    std::vector<int> all;
    for (int r = 1; r <= cx::KNX_Rows; ++r) all.push_back(r);
    write_document(ws, knx, {all});
    // Three more rows than the table holds, added to the document by hand.
    QByteArray doc = read_bytes(ws.state.File_KNX_SetAccess);
    // Three rows beyond the full table, written into the KNX section by hand.
    const QByteArray extra = "<row Source_Address=\"9.9.9\"/>";
    doc.replace("</KNX_in_Write>", extra + extra + extra + "</KNX_in_Write>");
    write_file(ws.state.File_KNX_SetAccess, doc);
    auto d = knx.make(ws);
    show_active(d.get());
    // An information message, not an error, with the count 3, the caption and the row limit.
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(cx::Text_Rows_Not_Shown, {"3", "KNX Set Access", "512"})});
    QCOMPARE(ws.prompter.shown.front().kind, ScriptedPrompter::Shown::Inform);
    click(d.get(), "Btn_Cancel");   // nothing changed: no question, and the file stays
    QVERIFY(!d->isVisible());
    QCOMPARE(ws.prompter.shown.size(), std::size_t(1));
    // Cancel without changes leaves the file with its extra rows.
    QCOMPARE(read_bytes(ws.state.File_KNX_SetAccess), doc);

    // In a two-page editor the message names the page.
    const Editor& pdo = editors()[3];
    std::vector<int> thirty;
    for (int r = 1; r <= 30; ++r) thirty.push_back(r);
    // Receive PDO stays empty, and Transmit PDO is filled with 30 rows.
    write_document(ws, pdo, {{}, thirty});
    QByteArray pdoc = read_bytes(ws.state.File_PDO);
    // Two more rows are added to Transmit PDO.
    pdoc.replace("</Transmit_PDO>", "<row COB-ID=\"1\"/><row COB-ID=\"2\"/></Transmit_PDO>");
    write_file(ws.state.File_PDO, pdoc);
    ws.prompter.shown.clear();
    auto p = pdo.make(ws);
    p->show();
    // The message names the Transmit PDO page and its 30-row limit.
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(cx::Text_Rows_Not_Shown, {"2", "Transmit PDO", "30"})});
}

QTEST_MAIN(AccessTableEditingTest)
#include "AccessTableEditingTest.moc"
