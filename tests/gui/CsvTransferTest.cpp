// Export to CSV… and Import from CSV… in the grid editors, offscreen, with the file dialogs and
// the import dialog answered by the test: what goes to the file, what lands in the grid, what one
// Undo, OK and Cancel make of it, and what a bad file or a failing disk leave behind.
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QUndoStack>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

#include "EditorTestKit.h"
#include "core/editors/AccessTable.h"
#include "core/interchange/CsvTexts.h"
#include "core/interchange/FullTables.h"
#include "core/interchange/TableTransfer.h"
#include "gui/editors/AccessTableModel.h"
#include "gui/editors/CsvImportDialog.h"
#include "gui/editors/CsvTransfer.h"
#include "gui/editors/TFKNXAccess.h"
#include "gui/editors/TFSet_PDO_Access.h"
#include "gui/editors/TFSet_SDO_Client_Access.h"
#include "gui/editors/TFSet_SDO_Server_Access.h"

using namespace cx::gui;
using namespace cx::gui::test;

namespace {

using Editor = std::unique_ptr<AccessTableDialog>;

// The editor that shows a table of the command line's list, and the document path it edits.
struct EditorOf {
    std::function<Editor(Workspace&)> make;
    std::filesystem::path cx::ShellState::*path;
};

template <class Dialog>
EditorOf editor(std::filesystem::path cx::ShellState::*path) {
    return {[](Workspace& ws) { return std::make_unique<Dialog>(ws.state, ws.lang, ws.prompter, nullptr); }, path};
}

EditorOf editor_of(const cx::TransferTable& t) {
    const std::string name = t.name;
    if (name == "knx") return editor<TFKNXAccess>(&cx::ShellState::File_KNX_SetAccess);
    if (name.starts_with("sdo-server")) return editor<TFSet_SDO_Server_Access>(&cx::ShellState::File_SDO_Server);
    if (name.starts_with("sdo-client")) return editor<TFSet_SDO_Client_Access>(&cx::ShellState::File_SDO_Client);
    return editor<TFSet_PDO_Access>(&cx::ShellState::File_PDO);
}

const cx::TransferTable& named(const char* name) { return *cx::find_transfer_table(name); }

void show_active(QDialog* d) {
    d->show();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, k, m);
    QCoreApplication::processEvents();
}

// Opens the editor of a table on the table's page, as the active window.
Editor open_on(Workspace& ws, const cx::TransferTable& t) {
    Editor d = editor_of(t).make(ws);
    show_active(d.get());
    if (d->table_count() > 1) show_page(d.get(), t.table);
    return d;
}

// Stores a document whose table `t` holds `rows` (cells in column order, null texts reset).
void store(Workspace& ws, const cx::TransferTable& t, const std::vector<QStringList>& rows) {
    cx::AccessDocument doc(t.document());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 1; c <= static_cast<int>(rows[r].size()); ++c)
            if (!rows[r][c - 1].isNull()) doc.table(t.table).set_cell(static_cast<int>(r) + 1, c, ss(rows[r][c - 1]));
    doc.save(ws.state.*editor_of(t).path);
}

std::vector<cx::AccessTable::Row> all_rows(AccessTableDialog& d, int table) {
    const cx::AccessTable& t = d.document().table(table);
    return t.rows(1, t.row_count());
}

QByteArray run_cli(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(CX_CLI_PATH), args);
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0) return "<cli failed: " + cli.readAllStandardError() + ">";
    return cli.readAllStandardOutput();
}

// What the import dialog is answered with.
struct Answer {
    cx::ImportMode mode = cx::ImportMode::Replace;
    bool keep_good = false;
    bool import = true;   // Import, else Cancel
};

// Answers the file dialog with `file` and the import dialog with `answer`; what the dialog
// listed as errors goes to `errors`.
void answer_import(AccessTableDialog& d, const QString& file, Answer answer, QStringList* errors = nullptr,
                   bool* import_enabled = nullptr) {
    d.csv_transfer()->set_import_chooser([file](const QString&) { return file; });
    d.csv_transfer()->set_import_runner([=](CsvImportDialog& dialog) {
        if (answer.mode == cx::ImportMode::Append) find<QRadioButton>(&dialog, "RB_Append")->setChecked(true);
        if (answer.keep_good) find<QCheckBox>(&dialog, "CB_Keep_Good")->setChecked(true);
        if (errors)
            for (int i = 0; i < dialog.LB_Errors()->count(); ++i) *errors << dialog.LB_Errors()->item(i)->text();
        auto* import = find<QPushButton>(&dialog, "Btn_Import");
        if (import_enabled) *import_enabled = import->isEnabled();
        QTest::mouseClick(answer.import && import->isEnabled() ? import : find<QPushButton>(&dialog, "Btn_Cancel"),
                          Qt::LeftButton);
        return dialog.result();
    });
}

cx::AccessTable::Row row_of(const QStringList& cells) {
    cx::AccessTable::Row row;
    for (const QString& c : cells) row.push_back(ss(c));
    return row;
}

// A KNX row that the checks accept, cells in column order.
QStringList knx_row(const QString& source, const QString& destination, const QString& mnemonic) {
    return {QString(), source, destination, "write", "Urgent", "Swap16", "Y", QString(), QString(), QString(),
            "Y", "0x64", "1430", "7", "65", mnemonic};
}

// A PDO receive row that the checks accept: COB-ID, Dimension, Address_B1 .. B8, TimeOut,
// Mnemonic.
QStringList receive_row(const QString& cob_id, const QString& mnemonic) {
    return {cob_id, "1", "7", "", "", "", "", "", "", "", "0", mnemonic};
}

}  // namespace

class CsvTransferTest : public QObject {
    Q_OBJECT
private slots:
    void export_gives_the_command_line_bytes_data();
    void export_gives_the_command_line_bytes();
    void export_failure_names_the_file_and_keeps_the_old_one_data();
    void export_failure_names_the_file_and_keeps_the_old_one();
    void export_asks_about_rows_below_an_empty_row_data();
    void export_asks_about_rows_below_an_empty_row();
    void import_is_one_undo_step_and_ok_stores_it_data();
    void import_is_one_undo_step_and_ok_stores_it();
    void cancel_leaves_the_grid_and_the_document_alone();
    void errors_are_listed_and_only_the_good_rows_are_taken_on_request();
    void append_never_writes_over_rows_below_the_end();
    void oversized_file_is_refused_unread();
    void actions_are_in_the_menu_on_keys_of_their_own();
};

void CsvTransferTest::export_gives_the_command_line_bytes_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("separator");
    const cx::CsvSeparator separators[] = {cx::CsvSeparator::Comma, cx::CsvSeparator::Semicolon, cx::CsvSeparator::Tab};
    int i = 0;
    for (const cx::TransferTable& t : cx::transfer_tables()) {
        QTest::newRow(t.name) << i << static_cast<int>(separators[i % 3]);
        ++i;
    }
}

// Every table at capacity, mnemonics full of separators, quotes, line breaks and formula-like
// starts, one cell changed in the grid and not yet saved: the file holds the grid as shown, and
// once OK has stored it, the command line exports the same bytes.
void CsvTransferTest::export_gives_the_command_line_bytes() {
    QFETCH(int, table);
    QFETCH(int, separator);
    const cx::TransferTable& t = cx::transfer_tables()[static_cast<std::size_t>(table)];
    const auto sep = static_cast<cx::CsvSeparator>(separator);
    Workspace ws;
    {
        cx::AccessDocument doc(t.document());
        for (int i = 0; i < doc.table_count(); ++i) cx::test::fill_to_capacity(doc.table(i));
        doc.save(ws.state.*editor_of(t).path);
    }
    Editor d = open_on(ws, t);
    QTableView* grid = d->grid(t.table);
    const int mnemonic = d->document().table(t.table).schema().column_of(cx::Attribute::Mnemonic);
    type_cell(grid, 3, mnemonic, QStringLiteral("=unsaved; \"edit\", here"));

    const QString out = ws.dir.filePath(QStringLiteral("out/export.csv"));
    QDir().mkpath(ws.dir.filePath(QStringLiteral("out")));
    QString suggested;
    d->csv_transfer()->set_export_chooser([&](const QString& s) {
        suggested = s;
        return std::optional<CsvTransfer::ExportTarget>({out, sep});
    });
    key(grid, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(ws.prompter.texts(), QStringList());
    QCOMPARE(suggested, qpath(ws.state.Active_Conf_Folder / (std::string(t.name) + ".csv")));
    QVERIFY(d->isVisible());
    QVERIFY(d->is_changed());   // exporting stores nothing

    click(d.get(), "Btn_OK");
    QVERIFY(!d->isVisible());
    const QByteArray exported = read_bytes(fspath(out));
    QVERIFY(exported.contains("'=unsaved; \"\"edit\"\", here"));
    QCOMPARE(exported, run_cli({"export", qpath(ws.state.Active_Conf_Folder), QString::fromLatin1(t.name), "-",
                                "--separator", QString::fromLatin1(cx::separator_name(sep))}));

    // The next export starts in the folder of the last one.
    show_active(d.get());
    key(d->grid(d->shown_table()), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(QFileInfo(suggested).absolutePath(), QFileInfo(out).absolutePath());
}

void CsvTransferTest::export_failure_names_the_file_and_keeps_the_old_one_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("read_only");
    QTest::newRow("read-only file") << QStringLiteral("old.csv") << true;
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/knx.csv") << false;
}

void CsvTransferTest::export_failure_names_the_file_and_keeps_the_old_one() {
    QFETCH(QString, file);
    QFETCH(bool, read_only);
    Workspace ws;
    store(ws, named("knx"), {knx_row("1.1.5", "1/2/3", "lamp")});
    const QString path = ws.dir.filePath(file);
    if (read_only) {
        write_file(fspath(path), "old contents");
        QCOMPARE(::chmod(path.toLocal8Bit().constData(), 0444), 0);
    }
    Editor d = open_on(ws, named("knx"));
    d->csv_transfer()->set_export_chooser([&](const QString&) {
        return std::optional<CsvTransfer::ExportTarget>({path, cx::CsvSeparator::Comma});
    });
    key(d->grid(0), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(ws.prompter.shown.size(), std::size_t(1));
    QCOMPARE(ws.prompter.shown[0].kind, ScriptedPrompter::Shown::Error);
    QVERIFY2(ws.prompter.last().contains(path), qPrintable(ws.prompter.last()));
    if (read_only) QCOMPARE(read_bytes(fspath(path)), QByteArray("old contents"));
    else QVERIFY(!QFileInfo::exists(path));
    // No temporary file is left beside the target.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Hidden | QDir::Files).filter(".tmp"), QStringList());
}

void CsvTransferTest::export_asks_about_rows_below_an_empty_row_data() {
    QTest::addColumn<bool>("key_missing");
    QTest::addColumn<bool>("answer");
    QTest::newRow("rows below an empty row, kept") << false << true;
    QTest::newRow("rows below an empty row, not exported") << false << false;
    QTest::newRow("a row without its key") << true << true;
}

// As OK does, an export never leaves rows out silently: rows below an empty row move up (one
// step) when the user agrees, and a row without its key is named; otherwise nothing is written.
void CsvTransferTest::export_asks_about_rows_below_an_empty_row() {
    QFETCH(bool, key_missing);
    QFETCH(bool, answer);
    const cx::TransferTable& t = named("pdo-receive");
    Workspace ws;
    store(ws, t, {receive_row("0x181", "one")});
    Editor d = open_on(ws, t);
    QStringList third = receive_row("0x183", "three");
    if (key_missing) third[0].clear();
    d->model(t.table)->replace_rows(key_missing ? 2 : 3, {row_of(third)});
    ws.prompter.answers = {answer};
    const QString out = ws.dir.filePath(QStringLiteral("out.csv"));
    d->csv_transfer()->set_export_chooser([&](const QString&) {
        return std::optional<CsvTransfer::ExportTarget>({out, cx::CsvSeparator::Comma});
    });
    key(d->grid(t.table), Qt::Key_E, Qt::ControlModifier);

    const cx::TableSchema& schema = d->document().table(t.table).schema();
    const QString message = key_missing
        ? ws.text(cx::Text_Csv_Export_Key_Missing, {"2", ws.lang.text(schema.columns[0].header_text)})
        : ws.text(cx::Text_Csv_Export_After_Empty, {"2", "1"});
    QCOMPARE(ws.prompter.texts(), QStringList({message}));
    QCOMPARE(d->grid(t.table)->currentIndex().row() + 1, 2);   // the row named is shown
    const bool written = !key_missing && answer;
    QCOMPARE(QFileInfo::exists(out), written);
    QCOMPARE(d->history()->count(), written ? 2 : 1);
    if (written) {
        QCOMPARE(d->document().table(t.table).table_end(), 2);
        QVERIFY(read_bytes(fspath(out)).contains("0x183,1,7,,,,,,,,0,three"));
    }
}

void CsvTransferTest::import_is_one_undo_step_and_ok_stores_it_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("append");
    QTest::addColumn<int>("first_row");
    for (const char* t : {"knx", "pdo-receive"}) {
        QTest::addRow("%s replace", t) << QString::fromLatin1(t) << false << 1;
        QTest::addRow("%s append", t) << QString::fromLatin1(t) << true << 4;
    }
}

// Three stored rows; a file of two rows in another column order, semicolons, CR LF and a BOM.
void CsvTransferTest::import_is_one_undo_step_and_ok_stores_it() {
    QFETCH(QString, table);
    QFETCH(bool, append);
    QFETCH(int, first_row);
    const cx::TransferTable& t = named(qPrintable(table));
    Workspace ws;
    QByteArray csv = "\xEF\xBB\xBF";
    if (table == "knx") {
        store(ws, t, {knx_row("1.1.1", "1/1/1", "a"), knx_row("1.1.2", "1/1/2", "b"), knx_row("1.1.3", "1/1/3", "c")});
        csv += "Mnemonic;Destination_Address;Source_Address;Priority;APCI;Format;Position;Bit_Mode;Length;Poll_Time\r\n"
               "\"Lamp; \"\"hall\"\"\";2/0/1;1.1.9;urgent;write;Swap16;\"1430\";7;65;0x64\r\n"
               "'=cost;2/0/2;1.1.9;Urgent;write;Swap16;1;7;65;0x64\r\n";
    } else {
        store(ws, t, {receive_row("0x181", "a"), receive_row("0x182", "b"), receive_row("0x183", "c")});
        csv += "Mnemonic;TimeOut;COB-ID;Dimension;Address_B1\r\nLamp;\"100\";0x201;1;10\r\n'=cost;0;0x202;1;12\r\n";
    }
    const QString file = ws.dir.filePath(QStringLiteral("in.csv"));
    write_file(fspath(file), csv);

    Editor d = open_on(ws, t);
    const auto before = all_rows(*d, t.table);
    answer_import(*d, file, {append ? cx::ImportMode::Append : cx::ImportMode::Replace});
    key(d->grid(t.table), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(ws.prompter.texts(), QStringList());

    const cx::AccessTable& rows = d->document().table(t.table);
    const cx::TableSchema& schema = rows.schema();
    const int mnemonic = schema.column_of(cx::Attribute::Mnemonic);
    QCOMPARE(d->history()->count(), 1);
    QCOMPARE(rows.table_end(), append ? 5 : 2);
    QCOMPARE(qs(rows.text(first_row, mnemonic)), table == "knx" ? QStringLiteral("Lamp; \"hall\"") : QStringLiteral("Lamp"));
    QCOMPARE(qs(rows.text(first_row + 1, mnemonic)), QStringLiteral("=cost"));
    if (table == "knx") QCOMPARE(qs(rows.text(first_row, schema.column_of(cx::Attribute::Priority))), QStringLiteral("Urgent"));
    if (!append) QVERIFY(rows.row_is_empty(3));   // the rest of the table is emptied
    QCOMPARE(d->grid(t.table)->currentIndex().row() + 1, first_row);
    const auto imported = all_rows(*d, t.table);

    d->history()->undo();
    QVERIFY(all_rows(*d, t.table) == before);
    d->history()->redo();
    QVERIFY(all_rows(*d, t.table) == imported);

    click(d.get(), "Btn_OK");
    QVERIFY(!d->isVisible());
    cx::AccessDocument stored(t.document());
    stored.load(ws.state.*editor_of(t).path);
    QVERIFY(stored.table(t.table).rows(1, rows.row_count()) == imported);
}

// Cancel in the file dialog and Cancel in the import dialog: no step, nothing stored.
void CsvTransferTest::cancel_leaves_the_grid_and_the_document_alone() {
    const cx::TransferTable& t = named("pdo-transmit");
    Workspace ws;
    store(ws, t, {});
    const QByteArray document = read_bytes(ws.state.File_PDO);
    const QString file = ws.dir.filePath(QStringLiteral("in.csv"));
    write_file(fspath(file), "COB-ID,Dimension,Address_B1,Mnemonic\n0x181,1,0,x\n");
    Editor d = open_on(ws, t);
    const auto before = all_rows(*d, t.table);

    d->csv_transfer()->set_import_chooser([](const QString&) { return QString(); });
    key(d->grid(t.table), Qt::Key_I, Qt::ControlModifier);
    answer_import(*d, file, {cx::ImportMode::Replace, false, false});
    key(d->grid(t.table), Qt::Key_I, Qt::ControlModifier);

    QVERIFY(all_rows(*d, t.table) == before);
    QCOMPARE(d->history()->count(), 0);
    QVERIFY(!d->is_changed());
    QCOMPARE(ws.prompter.texts(), QStringList());
    click(d.get(), "Btn_Cancel");   // nothing changed: no question
    QVERIFY(!d->isVisible());
    QCOMPARE(read_bytes(ws.state.File_PDO), document);
}

// Every error is listed with its line and, where one cell is at fault, its column; the checks'
// findings name their column too. Import stays disabled and nothing changes, until the user
// takes the good rows: then those rows alone land.
void CsvTransferTest::errors_are_listed_and_only_the_good_rows_are_taken_on_request() {
    const cx::TransferTable& t = named("pdo-receive");
    Workspace ws;
    store(ws, t, {receive_row("0x181", "old")});
    const QString file = ws.dir.filePath(QStringLiteral("mixed.csv"));
    write_file(fspath(file), "COB-ID,Dimension,Address_B1,TimeOut,Mnemonic\n"
                             "0x201,1,0,0,first\n"
                             "0x900,1,0,0,bad id\n"
                             "0x182,9,0,0,bad dimension\n"
                             "0x202,1,1,0,second\n"
                             "0x183,1,0,0\n"
                             "0x184,1,0,0,\"open\n");
    Editor d = open_on(ws, t);
    const auto before = all_rows(*d, t.table);
    QStringList errors;
    bool import_enabled = true;
    answer_import(*d, file, {}, &errors, &import_enabled);
    key(d->grid(t.table), Qt::Key_I, Qt::ControlModifier);

    QVERIFY(!import_enabled);
    QCOMPARE(errors, QStringList({
                         "Line 3, COB-ID: !! [Receive PDO] COB-ID must be between 0x000 and 0x7FF",
                         "Line 4, Dimension: !! [Receive PDO] Dimension must be between 1 and 8",
                         "Line 6: the line has 4 fields, the header 5",
                         "Line 7, Mnemonic: a quoted field is not closed before the end of the file",
                     }));
    QVERIFY(all_rows(*d, t.table) == before);
    QCOMPARE(d->history()->count(), 0);

    answer_import(*d, file, {cx::ImportMode::Replace, true});
    key(d->grid(t.table), Qt::Key_I, Qt::ControlModifier);
    const cx::AccessTable& rows = d->document().table(t.table);
    const int mnemonic = rows.schema().column_of(cx::Attribute::Mnemonic);
    QCOMPARE(rows.table_end(), 2);
    QCOMPARE(qs(rows.text(1, mnemonic)), QStringLiteral("first"));
    QCOMPARE(qs(rows.text(2, mnemonic)), QStringLiteral("second"));
    QCOMPARE(d->history()->count(), 1);
}

// A row the user left below an empty row is data the table does not count yet: appending over
// it is refused, naming the rows, and nothing changes.
void CsvTransferTest::append_never_writes_over_rows_below_the_end() {
    const cx::TransferTable& t = named("pdo-receive");
    Workspace ws;
    store(ws, t, {receive_row("0x181", "one")});
    const QString file = ws.dir.filePath(QStringLiteral("more.csv"));
    write_file(fspath(file), "COB-ID,Dimension,Address_B1,TimeOut,Mnemonic\n0x201,1,0,0,a\n0x202,1,1,0,b\n");
    Editor d = open_on(ws, t);
    type_cell(d->grid(t.table), 3, 1, QStringLiteral("0x555"));
    const auto before = all_rows(*d, t.table);
    answer_import(*d, file, {cx::ImportMode::Append});
    key(d->grid(t.table), Qt::Key_I, Qt::ControlModifier);

    QCOMPARE(ws.prompter.texts(), QStringList({ws.text(cx::Text_Csv_Append_Overwrites, {"2", "2", "3"})}));
    QVERIFY(all_rows(*d, t.table) == before);
    QCOMPARE(d->history()->count(), 1);   // the typing only
}

void CsvTransferTest::oversized_file_is_refused_unread() {
    const cx::TransferTable& t = named("knx");
    Workspace ws;
    const QString file = ws.dir.filePath(QStringLiteral("huge.csv"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(CsvTransfer::Max_File_Bytes + 1));   // sparse: costs no disk
    }
    Editor d = open_on(ws, t);
    bool asked = false;
    d->csv_transfer()->set_import_chooser([&](const QString&) { return file; });
    d->csv_transfer()->set_import_runner([&](CsvImportDialog&) {
        asked = true;
        return int(QDialog::Rejected);
    });
    key(d->grid(0), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!asked);
    QCOMPARE(ws.prompter.texts(), QStringList({ws.text(cx::Text_Csv_File_Too_Large, {ss(file), "16"})}));
}

// Both entries on every editor's grid menu, their keys shown there and in their tooltips, and
// no key of the dialog bound twice (Qt would then run neither).
void CsvTransferTest::actions_are_in_the_menu_on_keys_of_their_own() {
    for (const char* name : {"knx", "sdo-server-read", "sdo-client-read", "pdo-receive"}) {
        Workspace ws;
        Editor d = editor_of(named(name)).make(ws);
        CsvTransfer* csv = d->csv_transfer();
        const QList<QAction*> menu = d->grid_menu()->actions();
        QVERIFY(menu.contains(csv->export_action()));
        QVERIFY(menu.contains(csv->import_action()));
        QCOMPARE(csv->export_action()->text(), ws.text(cx::Text_Csv_Export_Action));
        QCOMPARE(csv->import_action()->toolTip(),
                 ws.text(cx::Text_Csv_Import_Action) + " (" +
                     csv->import_action()->shortcut().toString(QKeySequence::NativeText) + ")");
        QSet<QString> keys;
        const QList<QAction*> own = d->actions();
        QSet<QAction*> actions(own.begin(), own.end());
        for (int i = 0; i < d->table_count(); ++i)
            for (QAction* a : d->grid(i)->actions()) actions.insert(a);   // the grids share theirs
        for (QAction* a : actions)
            for (const QKeySequence& k : a->shortcuts()) {
                QVERIFY2(!keys.contains(k.toString()), qPrintable(QString::fromLatin1(name) + ": " + k.toString()));
                keys.insert(k.toString());
            }
        QVERIFY(keys.contains(csv->export_action()->shortcut().toString()));
        QVERIFY(keys.contains(csv->import_action()->shortcut().toString()));
    }
}

QTEST_MAIN(CsvTransferTest)
#include "CsvTransferTest.moc"
