// The four access-table editors are one dialog over four document descriptions: its layout, texts,
// storing, checking, row operations and failures are tested here once, table-driven over the four
// editors. The questions at the table end, Cancel, the clipboard and the other ways of working
// in the grid are in AccessTableEditingTest; what only the KNX editor has (Copy Row, Paste Row,
// its defaults and lists) is in KNXAccessTest.
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "EditorTestKit.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "gui/editors/TFKNXAccess.h"
#include "gui/editors/TFSet_PDO_Access.h"
#include "gui/editors/TFSet_SDO_Client_Access.h"
#include "gui/editors/TFSet_SDO_Server_Access.h"

using namespace cx::gui;
using namespace cx::gui::test;

namespace {

// One table of an editor: its grid, a row its check accepts and one it refuses, as cell texts
// in column order (a null text leaves the cell as the reset left it).
struct TableCase {
    // Object name of the table's grid view, looked up with find<QTableView>.
    const char* grid;
    const char* page;          // object name of its page; "" in a single-table editor
    QString page_text;         // caption of its page; empty in a single-table editor
    int columns;               // grid columns, row number included
    QString last_header;       // header of the last column
    QStringList valid;
    QStringList refused;
    int refused_text;          // the check's text for `refused`, shown after "Error row N"
};

// One editor under test: how to build it, where its document lives, its schema and expected
// window, whether it has Copy Row and Paste Row, and its tables in page order.
struct EditorCase {
    const char* name;
    std::function<std::unique_ptr<AccessTableDialog>(Workspace&)> make;
    // Pointer to the ShellState member holding the document path, read as ws.state.*path so each
    // test uses its own workspace.
    std::filesystem::path cx::ShellState::*path;
    const cx::DocumentSchema* schema;
    QSize size;
    QString caption;
    bool copy_paste;
    std::vector<TableCase> tables;
};

// Builds each editor from the workspace's state, language texts and prompter, with nullptr as the
// last argument.
template <class Dialog>
std::function<std::unique_ptr<AccessTableDialog>(Workspace&)> maker() {
    return [](Workspace& ws) {
        return std::make_unique<Dialog>(ws.state, ws.lang, ws.prompter, nullptr);
    };
}

// Returns a copy of cells with one grid column replaced. Grid column 0 holds row numbers, so
// column c is cells[c - 1]: with(cells, 3, t) sets cells[2].
QStringList with(QStringList cells, int column, const QString& text) {
    cells[column - 1] = text;
    return cells;
}

// Built once on first use; the data functions and the tests index into the same vector.
const std::vector<EditorCase>& editors() {
    using cx::col;
    // The KNX row keeps a leading blank in its address and markup characters in its mnemonic, and
    // both are expected back unchanged after saving and reading.
    static const QStringList knx_valid = {QString(), " 1.1.5", "1/2/3", "write", "Urgent",
                                          "Swap16", "Y", QString(), QString(), QString(), "Y",
                                          "0x64", "1430", "7", "65", "Lamp <1> & \"2\""};
    static const QStringList server_read = {"$2000", "0xFF", "1", "1438", "not checked",
                                            "", "", ""};
    static const QStringList server_write = {"24575", "1", "4", "10", "11", "12", "13",
                                             "Setpoint"};
    static const QStringList client_read = {"0x7F", "0x1000", "0", "2", "1",
                                            "5",    "6",      "x", "",  "Temp"};
    static const QStringList client_write = {"1", "0xFFFF", "255", "1", "0", "Y",
                                             "7", "",       "",    "",  "Out"};
    static const QStringList receive = {"0x181", "3", "5999", "1439", "0", "not checked",
                                        "",      "",  "",     "",     "65535", ""};
    static const QStringList transmit = {"0", "1", "7", "", "", "", "", "", "", "", "0", "Y", "Fan"};
    // Each refused row is the valid row with one cell changed, so the message names exactly that
    // check.
    static const std::vector<EditorCase> cases = {
        {"KNX", maker<TFKNXAccess>(), &cx::ShellState::File_KNX_SetAccess,
         &cx::knx_access_schema(), QSize(1141, 337), "KNX Set Access", true,
         {{"ACG_KNX_in_Write", "", "", 17, "Mnemonic", knx_valid,
           with(knx_valid, col(cx::KNXColumn::Source_Address), "99.99.99"),
           cx::Text_KNX_Source_Address}}},
        {"SDO server", maker<TFSet_SDO_Server_Access>(), &cx::ShellState::File_SDO_Server,
         &cx::sdo_server_schema(), QSize(749, 337), "Set SDO Server Access", false,
         {{"sga", "TS_SDO_Read", "SDO in Read", 9, "Mnemonic", server_read,
           with(server_read, col(cx::SDOServerColumn::NByte), "3"), cx::Text_SDO_In_Read.nbyte},
          {"sgb", "TS_SDO_Write", "SDO in Write", 9, "Mnemonic", server_write,
           with(server_write, col(cx::SDOServerColumn::Index), "0x6000"),
           cx::Text_SDO_In_Write.index}}},
        {"SDO client", maker<TFSet_SDO_Client_Access>(), &cx::ShellState::File_SDO_Client,
         &cx::sdo_client_schema(), QSize(798, 337), "Set SDO Client Access", false,
         {{"sga", "TS_SDO_Read", "SDO Read", 11, "Mnemonic", client_read,
           with(client_read, col(cx::SDOClientReadColumn::Poll_Time), "0"),
           cx::Text_SDO_Read.poll_time},
          {"sgb", "TS_SDO_Write", "SDO Write", 12, "Mnemonic", client_write,
           with(client_write, col(cx::SDOClientWriteColumn::Device_ID), "128"),
           cx::Text_SDO_Write.device_id}}},
        {"PDO", maker<TFSet_PDO_Access>(), &cx::ShellState::File_PDO, &cx::pdo_schema(),
         QSize(798, 337), "Set PDO Access", false,
         {{"sga", "TS_Receive_PDO", "Receive PDO", 13, "Mnemonic", receive,
           with(receive, col(cx::PDOReceiveColumn::TimeOut), "65536"),
           cx::Text_Receive_PDO.time},
          {"sgb", "TS_Transmit_PDO", "Transmit PDO", 14, "Mnemonic", transmit,
           with(transmit, col(cx::PDOTransmitColumn::COB_ID), "0x800"),
           cx::Text_Transmit_PDO.cob_id}}},
    };
    return cases;
}

// Table t of the schema, indexed the same way as the editor's tables and pages.
const cx::TableSchema& table_schema(const EditorCase& e, int t) { return e.schema->table(t); }

// The cells as the editor stores them: "attribute=text|...", untouched cells as after a reset.
QString stored(const EditorCase& e, int t, const QStringList& cells) {
    // Every schema column appears once, in schema order, as "name=text", joined by '|'. With
    // columns a and b and cells {"1", null}, the result is "a=1|b=" followed by b's reset value.
    const cx::TableSchema& s = table_schema(e, t);
    QStringList out;
    for (std::size_t c = 0; c < s.columns.size(); ++c) {
        const QString text = cells[static_cast<int>(c)];
        out << QString::fromLatin1(s.columns[c].name()) + "=" +
                   (text.isNull() ? qs(s.columns[c].reset_value) : text);
    }
    return out.join('|');
}

// The ampersand is replaced first, so the entities added for < and " are not escaped a second
// time.
QByteArray xml_escaped(const QString& text) {
    return text.toUtf8().replace("&", "&amp;").replace("<", "&lt;").replace("\"", "&quot;");
}

// Writes one row element directly, bypassing the editor, with an attribute per schema column; null
// cells get their reset value.
QByteArray document_row(const EditorCase& e, int t, const QStringList& cells) {
    const cx::TableSchema& s = table_schema(e, t);
    QByteArray row = "<row";
    for (std::size_t c = 0; c < s.columns.size(); ++c) {
        const QString text = cells[static_cast<int>(c)];
        row += QByteArray(" ") + s.columns[c].name() + "=\"" +
               xml_escaped(text.isNull() ? qs(s.columns[c].reset_value) : text) + "\"";
    }
    return row + "/>";
}

// A document with the given rows per editable table (the KNX document's empty section too).
QByteArray document(const EditorCase& e, const std::vector<QList<QByteArray>>& rows) {
    // Sections with no rows are written empty and take no entry of rows. Every other section takes
    // the next entry in order, so rows needs one list per editable table, and rows.at throws if
    // one is missing.
    QByteArray doc = "<" + QByteArray::fromStdString(e.schema->root) + ">";
    int t = 0;
    for (const cx::TableSchema& s : e.schema->sections) {
        const QByteArray name = QByteArray::fromStdString(s.section);
        if (s.rows == 0) {
            doc += "<" + name + "/>";
            continue;
        }
        doc += "<" + name + ">" + rows.at(static_cast<std::size_t>(t++)).join() + "</" + name + ">";
    }
    // The trailing comment is the same version marker that the save test looks for at the end of a
    // stored file.
    return doc + "</" + QByteArray::fromStdString(e.schema->root) + "><!--SW_VERSION = 1.000-->";
}

// Types a row the way a user does: text into text and combo cells, list items picked, boxes
// clicked until they show the wanted state.
void type_row(const EditorCase& e, int t, QTableView* grid, int row, const QStringList& cells) {
    // Null cells are skipped so they keep their reset value. A check box is clicked only when its
    // tick differs from "Y", since each click toggles it.
    const cx::TableSchema& s = table_schema(e, t);
    for (int c = 1; c <= static_cast<int>(s.columns.size()); ++c) {
        const QString text = cells[c - 1];
        if (text.isNull()) continue;
        switch (s.columns[static_cast<std::size_t>(c) - 1].kind) {
        case cx::CellKind::Text:
        case cx::CellKind::Combo: type_cell(grid, row, c, text); break;
        case cx::CellKind::List: pick_item(grid, row, c, text); break;
        case cx::CellKind::Check:
            if (ticked(grid, row, c) != (text == "Y")) click_cell(grid, row, c);
            break;
        }
    }
}

void show_table(QWidget* d, const EditorCase& e, int t) {
    // Single-table editors have no page control, so only two-table editors switch page.
    if (e.tables.size() > 1) show_page(d, t);
}

void add_editor_rows() {
    // One data row per editor, carrying its index into editors().
    QTest::addColumn<int>("editor");
    for (std::size_t i = 0; i < editors().size(); ++i)
        QTest::newRow(editors()[i].name) << static_cast<int>(i);
}

}  // namespace

class AccessTableDialogTest : public QObject {
    Q_OBJECT
private slots:
    void layout_and_texts_data() { add_editor_rows(); }
    void layout_and_texts();
    void new_configuration_stores_empty_sections_data() { add_editor_rows(); }
    void new_configuration_stores_empty_sections();
    void rows_typed_on_every_page_are_stored_as_typed_data() { add_editor_rows(); }
    void rows_typed_on_every_page_are_stored_as_typed();
    void refused_row_is_shown_on_its_page_data();
    void refused_row_is_shown_on_its_page();
    void row_operations_act_on_the_page_shown_data() { add_editor_rows(); }
    void row_operations_act_on_the_page_shown();
    void unreadable_document_is_reported_and_replaced_on_ok_data() { add_editor_rows(); }
    void unreadable_document_is_reported_and_replaced_on_ok();
    void failed_save_keeps_the_dialog_open_data() { add_editor_rows(); }
    void failed_save_keeps_the_dialog_open();
};

void AccessTableDialogTest::layout_and_texts() {
    QFETCH(int, editor);
    const EditorCase& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    auto d = e.make(ws);
    QCOMPARE(d->size(), e.size);
    QCOMPARE(d->windowTitle(), e.caption);
    // Copy Row and Paste Row exist only in the editor whose case sets copy_paste.
    QCOMPARE(d->findChild<QWidget*>("Btn_CopyRow") != nullptr, e.copy_paste);
    QCOMPARE(d->findChild<QWidget*>("Btn_PasteRow") != nullptr, e.copy_paste);
    if (e.copy_paste) {
        QCOMPARE(find<QPushButton>(d.get(), "Btn_CopyRow")->text(), QString("Copy Row"));
        QCOMPARE(find<QPushButton>(d.get(), "Btn_PasteRow")->text(), QString("Paste Row"));
    }
    const bool paged = e.tables.size() > 1;
    QCOMPARE(d->findChild<QWidget*>("PageControl1") != nullptr, paged);
    for (std::size_t t = 0; t < e.tables.size(); ++t) {
        const TableCase& tc = e.tables[t];
        QTableView* g = find<QTableView>(d.get(), tc.grid);
        // Each grid shows the schema's fixed row count, whether or not the rows hold data.
        QCOMPARE(g->model()->rowCount(), table_schema(e, static_cast<int>(t)).rows);
        // The column count includes the row-number column.
        QCOMPARE(g->model()->columnCount(), tc.columns);
        QCOMPARE(g->model()->headerData(tc.columns - 1, Qt::Horizontal).toString(), tc.last_header);
        if (paged) {
            auto* pages = find<QTabWidget>(d.get(), "PageControl1");
            QCOMPARE(pages->tabText(static_cast<int>(t)), tc.page_text);
            QCOMPARE(pages->widget(static_cast<int>(t))->objectName(), QString(tc.page));
        }
    }

    // A language change reaches the caption, the buttons, the pages and the headers.
    const cx::EditorTexts& texts = e.schema->texts;
    // New texts are put into the language and Set_Lang reads them again; only table 0's first data
    // column and first page are renamed.
    ws.lang.set(texts.caption, "Titel");
    ws.lang.set(texts.cancel, "Abbrechen");
    ws.lang.set(table_schema(e, 0).columns[0].header_text, "Spalte");
    if (paged) ws.lang.set(table_schema(e, 0).page_text, "Seite");
    d->Set_Lang();
    QCOMPARE(d->windowTitle(), QString("Titel"));
    QCOMPARE(find<QPushButton>(d.get(), "Btn_Cancel")->text(), QString("Abbrechen"));
    // Grid column 1 is the first data column, since column 0 holds the row numbers.
    QCOMPARE(d->grid(0)->model()->headerData(1, Qt::Horizontal).toString(), QString("Spalte"));
    if (paged) QCOMPARE(find<QTabWidget>(d.get(), "PageControl1")->tabText(0), QString("Seite"));
}

// With no document present, OK writes one: every section is stored without rows, the version
// marker comes last, and no message is shown.
void AccessTableDialogTest::new_configuration_stores_empty_sections() {
    QFETCH(int, editor);
    const EditorCase& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    auto d = e.make(ws);
    d->show();
    click(d.get(), "Btn_OK");
    // On failure the last prompt text is printed.
    QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    QVERIFY(!d->isVisible());
    const std::filesystem::path file = ws.state.*e.path;
    for (const cx::TableSchema& s : e.schema->sections)
        QCOMPARE(stored_rows(file, s.section.c_str()), QStringList{});
    QVERIFY(read_bytes(file).endsWith("<!--SW_VERSION = 1.000-->"));
}

// Fills row 1 of every table, page by page, then checks what OK stored and what a new showing
// reads back.
void AccessTableDialogTest::rows_typed_on_every_page_are_stored_as_typed() {
    QFETCH(int, editor);
    const EditorCase& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    auto d = e.make(ws);
    d->show();
    const int last_table = static_cast<int>(e.tables.size()) - 1;
    for (int t = 0; t <= last_table; ++t) {
        show_table(d.get(), e, t);
        QStringList cells = e.tables[static_cast<std::size_t>(t)].valid;
        if (t == last_table) cells.back() = QString();   // typed last, below
        type_row(e, t, d->grid(t), 1, cells);
    }
    // The last cell is still being edited when OK is pressed.
    type_cell_unfinished(d->grid(last_table), 1, e.tables.back().columns - 1,
                         e.tables.back().valid.back());

    click(d.get(), "Btn_OK");
    QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // The stored row equals the whole valid row, so the cell still being edited at OK was taken
    // along.
    for (std::size_t t = 0; t < e.tables.size(); ++t) {
        const int ti = static_cast<int>(t);
        QCOMPARE(stored_rows(ws.state.*e.path, table_schema(e, ti).section.c_str()),
                 QStringList{stored(e, ti, e.tables[t].valid)});
    }

    // Shown again, on the first page: what was stored, boxes ticked as stored.
    d->show();
    // The first page is shown again, even though the last page was in front at OK.
    QCOMPARE(d->shown_table(), 0);
    for (std::size_t t = 0; t < e.tables.size(); ++t) {
        const int ti = static_cast<int>(t);
        const cx::TableSchema& s = table_schema(e, ti);
        for (int c = 1; c <= static_cast<int>(s.columns.size()); ++c) {
            const cx::ColumnSchema& column = s.columns[static_cast<std::size_t>(c) - 1];
            const QString typed = e.tables[t].valid[c - 1];
            const QString text = typed.isNull() ? qs(column.reset_value) : typed;
            // Check cells are compared by their tick, with "Y" meaning ticked; all other cells are
            // compared by text.
            if (column.kind == cx::CellKind::Check)
                QCOMPARE(ticked(d->grid(ti), 1, c), text == "Y");
            else
                QCOMPARE(cell(d->grid(ti), 1, c), text);
        }
    }
}

// Adds every pair of refused table and shown page: one row for a single-table editor, four for a
// two-table one.
void AccessTableDialogTest::refused_row_is_shown_on_its_page_data() {
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("table");   // the table holding the refused row, as row 2
    QTest::addColumn<int>("shown");   // the page shown when OK is pressed
    for (std::size_t i = 0; i < editors().size(); ++i) {
        const EditorCase& e = editors()[i];
        for (std::size_t t = 0; t < e.tables.size(); ++t)
            for (std::size_t p = 0; p < e.tables.size(); ++p)
                QTest::addRow("%s, table %d, page %d shown", e.name, int(t), int(p))
                    << int(i) << int(t) << int(p);
    }
}

void AccessTableDialogTest::refused_row_is_shown_on_its_page() {
    QFETCH(int, editor);
    QFETCH(int, table);
    QFETCH(int, shown);
    const EditorCase& e = editors()[static_cast<std::size_t>(editor)];
    std::vector<QList<QByteArray>> rows;
    for (std::size_t t = 0; t < e.tables.size(); ++t) {
        const int ti = static_cast<int>(t);
        // Row 1 of every table is valid; the table under test also gets the refused row, as row 2.
        rows.push_back({document_row(e, ti, e.tables[t].valid)});
        if (ti == table) rows.back() << document_row(e, ti, e.tables[t].refused);
    }
    Workspace ws;
    const QByteArray doc = document(e, rows);
    write_file(ws.state.*e.path, doc);
    auto d = e.make(ws);
    d->show();
    show_table(d.get(), e, shown);
    click(d.get(), "Btn_OK");
    // The message is the row prefix, then the row number 2, then the check's own text.
    const QString message = ws.text(e.schema->texts.row_prefix) + "2" +
                            ws.text(e.tables[static_cast<std::size_t>(table)].refused_text);
    QCOMPARE(ws.prompter.texts(), QStringList{message});
    // The page of the failing row comes to the front.
    QVERIFY(d->isVisible());
    QCOMPARE(d->shown_table(), table);
    // A refused check writes nothing, so the file keeps the bytes written above.
    QCOMPARE(read_bytes(ws.state.*e.path), doc);
}

// Puts three rows, with mnemonics "a", "b" and "c", into every table, then runs Insert Row and
// Delete Row on each page in turn.
void AccessTableDialogTest::row_operations_act_on_the_page_shown() {
    QFETCH(int, editor);
    const EditorCase& e = editors()[static_cast<std::size_t>(editor)];
    std::vector<QList<QByteArray>> rows;
    for (std::size_t t = 0; t < e.tables.size(); ++t) {
        const int ti = static_cast<int>(t);
        QList<QByteArray> r;
        // columns - 1 is the mnemonic's grid column, so each row differs only in its last cell.
        for (const char* m : {"a", "b", "c"})
            r << document_row(e, ti, with(e.tables[t].valid, e.tables[t].columns - 1, m));
        rows.push_back(r);
    }
    Workspace ws;
    write_file(ws.state.*e.path, document(e, rows));
    auto d = e.make(ws);
    d->show();
    const int question = e.schema->texts.delete_question;
    for (std::size_t t = 0; t < e.tables.size(); ++t) {
        const int ti = static_cast<int>(t);
        QTableView* g = d->grid(ti);
        const int key = table_schema(e, ti).key_column;
        const int mnemonic = e.tables[t].columns - 1;
        show_table(d.get(), e, ti);

        // Insert Row empties the current row, the rows below move down.
        click_cell(g, 1, mnemonic);
        click(d.get(), "Btn_InsRow");
        QCOMPARE(cell(g, 1, key), QString());
        // The row-number column still reads 1, though the row itself was emptied.
        QCOMPARE(cell(g, 1, 0), QString("1"));
        QCOMPARE(cell(g, 2, mnemonic), QString("a"));
        QCOMPARE(cell(g, 4, mnemonic), QString("c"));

        // A click on the row number selects the whole row; Delete Row asks, No keeps it.
        click_cell(g, 3, 0);
        // A whole-row selection covers every grid column, the row number included.
        QCOMPARE(g->selectionModel()->selectedIndexes().size(), e.tables[t].columns);
        QCOMPARE(d->current_row(), 3);
        ws.prompter.shown.clear();
        // Answers are used in order: the first Delete is answered No, the second Yes.
        ws.prompter.answers = {false, true};
        click(d.get(), "Btn_DelRow");
        QCOMPARE(ws.prompter.texts(), QStringList{ws.text(question) + "3"});
        // After the insert the rows read empty, a, b, c, so row 3 still holds b. The Yes below
        // moves c up and leaves row 4 with an empty key.
        QCOMPARE(cell(g, 3, mnemonic), QString("b"));
        click(d.get(), "Btn_DelRow");
        QCOMPARE(cell(g, 3, mnemonic), QString("c"));
        QCOMPARE(cell(g, 4, key), QString());
        // The other table is untouched.
        if (e.tables.size() > 1) {
            const int other = 1 - ti;   // already changed when it came first
            // Table 0, handled first, has the inserted empty row, so its a is on row 2. Table 1 is
            // still untouched when table 0 is checked, so its a is on row 1.
            QCOMPARE(cell(d->grid(other), other == 0 ? 2 : 1, e.tables[1 - t].columns - 1),
                     QString("a"));
        }
    }
}

void AccessTableDialogTest::unreadable_document_is_reported_and_replaced_on_ok() {
    QFETCH(int, editor);
    const EditorCase& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    // A document cut off inside an attribute, so it cannot be read as XML.
    write_file(ws.state.*e.path, "<" + QByteArray::fromStdString(e.schema->root) + "><row a=");
    auto d = e.make(ws);
    d->show();
    // Showing the dialog reports one error naming the file, and the dialog stays open.
    QCOMPARE(ws.prompter.shown.size(), size_t(1));
    QCOMPARE(ws.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
    QVERIFY2(ws.prompter.last().contains(qpath(ws.state.*e.path)), qPrintable(ws.prompter.last()));
    QVERIFY(d->isVisible());

    type_row(e, 0, d->grid(0), 1, e.tables[0].valid);
    click(d.get(), "Btn_OK");
    // Saving over the unreadable file adds no message; the count stays at the one from showing.
    QCOMPARE(ws.prompter.shown.size(), size_t(1));
    QVERIFY(!d->isVisible());
    QCOMPARE(stored_rows(ws.state.*e.path, table_schema(e, 0).section.c_str()),
             QStringList{stored(e, 0, e.tables[0].valid)});
}

void AccessTableDialogTest::failed_save_keeps_the_dialog_open() {
    QFETCH(int, editor);
    const EditorCase& e = editors()[static_cast<std::size_t>(editor)];
    Workspace ws;
    // The folder "gone" does not exist, so writing the document fails.
    ws.state.*e.path = ws.state.Active_Conf_Folder / "gone" / e.schema->file_name;
    auto d = e.make(ws);
    d->show();
    const int mnemonic = e.tables[0].columns - 1;
    type_row(e, 0, d->grid(0), 1, with(e.tables[0].valid, mnemonic, "kept"));
    click(d.get(), "Btn_OK");
    // One message names the file; the dialog stays open and keeps the typed text.
    QCOMPARE(ws.prompter.shown.size(), size_t(1));
    QVERIFY2(ws.prompter.last().contains(qpath(ws.state.*e.path)), qPrintable(ws.prompter.last()));
    QVERIFY(d->isVisible());
    QCOMPARE(cell(d->grid(0), 1, mnemonic), QString("kept"));
}

QTEST_MAIN(AccessTableDialogTest)
#include "AccessTableDialogTest.moc"
