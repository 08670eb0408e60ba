/*
 * Drives the KNX access editor dialog through its grid and buttons, then checks what it shows,
 * what it asks and what it stores. Each test builds a Workspace and may write a prepared document
 * to the state's KNX access file. It then constructs the dialog on that state, shows it and acts
 * on the grid it finds by object name. doc_row and knx_document build the document text, so a test
 * can vary one attribute of one row. Results are read from grid cells, tick states, prompter texts
 * and the stored file.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>

#include "EditorTestKit.h"
#include "core/editors/GridTexts.h"
#include "core/editors/KNXAccess.h"
#include "gui/editors/TFKNXAccess.h"

using namespace cx::gui;
using namespace cx::gui::test;
using cx::KNXColumn;
using cx::col;

namespace {

// Looks the write-section grid up by object name among the dialog's children.
QTableView* knx_grid(QWidget* d) { return find<QTableView>(d, "ACG_KNX_in_Write"); }

// A valid enabled row in document form; `extra` replaces or adds attributes.
QByteArray doc_row(const QByteArray& source, const QByteArray& extra = {}) {
    // The base row fills every attribute. The first test of each pair leaves it unchanged, and the
    // message test below accepts such a row, so changing one attribute isolates one check.
    QByteArray row = "<row Enable=\"Y\" Source_Address=\"" + source +
                     "\" Destination_Address=\"1/1/1\" APCI=\"Write\" Priority=\"Low\" "
                     "Format=\"None\" Extended=\"N\" ReTest=\"N\" On_Command=\"N\" "
                     "On_Change=\"Y\" On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" "
                     "Bit_Mode=\"No\" Length=\"1\" Mnemonic=\"m\"";
    // extra is split on single spaces, so an attribute value must not contain a space; for example
    // 'Length="15" Position="0"' gives two pairs.
    for (const QByteArray& kv : extra.split(' ')) {
        // Repeated or trailing spaces produce empty pieces, and an empty extra gives one empty
        // piece; all of them are skipped.
        if (kv.isEmpty()) continue;
        const QByteArray name = kv.left(kv.indexOf('='));
        // The search includes the leading space and the opening quote, so only a whole attribute
        // name followed by =" matches.
        const int at = row.indexOf(" " + name + "=\"");
        if (at >= 0) {
            // The inner search finds the opening quote and the outer one finds the closing quote.
            // Removing from the leading space through that quote drops the whole pair, for example
            // ' Length="1"'.
            const int end = row.indexOf('"', row.indexOf('"', at) + 1);
            row.remove(at, end - at + 1);
        }
        // A replaced attribute moves to the end of the row; a name absent from the base row is
        // simply appended.
        row += " " + kv;
    }
    return row + "/>";
}

QByteArray knx_document(const QList<QByteArray>& rows) {
    // Rows go only into the write section; the read section is written empty.
    QByteArray doc = "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>";
    for (const QByteArray& r : rows) doc += r;
    // The trailing comment marker is the one the first test expects the editor to write back.
    return doc + "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->";
}

}  // namespace

class KNXAccessTest : public QObject {
    Q_OBJECT
private slots:
    void new_configuration_shows_reset_rows_and_stores_empty_sections();
    void disabled_row_is_stored_unchecked();
    void failing_row_shows_the_composed_message_data();
    void failing_row_shows_the_composed_message();
    void insert_row_empties_the_current_row();
    void copy_and_paste_row();
};

// With no stored file the grid has 512 reset rows, all 17 columns fit without scrolling, and OK
// stores both sections empty.
void KNXAccessTest::new_configuration_shows_reset_rows_and_stores_empty_sections() {
    Workspace ws;
    TFKNXAccess d(ws.state, ws.lang, ws.prompter, nullptr);
    QCOMPARE(d.size(), QSize(1141, 337));
    d.show();
    QTableView* g = knx_grid(&d);
    QCOMPARE(g->model()->rowCount(), 512);
    QCOMPARE(g->model()->columnCount(), 17);
    QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QString("N"));
    QCOMPARE(g->model()->headerData(col(KNXColumn::On_Command), Qt::Horizontal).toString(),
             QString("OnCMD"));
    QCOMPARE(g->horizontalHeader()->sectionSize(col(KNXColumn::Mnemonic)), 96);
    QVERIFY2(g->horizontalHeader()->length() <= g->viewport()->width(),
             "every column is visible without scrolling");
    // The row count is 512 and the last row addressed is 512, so the helpers number rows from 1;
    // column 0 shows that number.
    QCOMPARE(cell(g, 512, 0), QString("512"));
    QVERIFY(ticked(g, 1, col(KNXColumn::Enable)) && ticked(g, 512, col(KNXColumn::Enable)));
    QCOMPARE(cell(g, 1, col(KNXColumn::Source_Address)), QString());
    QVERIFY(!ticked(g, 1, col(KNXColumn::Extended)));

    auto* positions = qobject_cast<QComboBox*>(open_editor(g, 1, col(KNXColumn::Position)));
    QVERIFY(positions);
    // The Position list offers 1439 choices, 0 through 1438. Escape closes the editor without
    // writing a choice, so the cell stays empty.
    QCOMPARE(positions->count(), 1439);
    QCOMPARE(positions->itemText(0), QString("0"));
    QCOMPARE(positions->itemText(1438), QString("1438"));
    QTest::keyClick(positions, Qt::Key_Escape);
    QCOMPARE(cell(g, 1, col(KNXColumn::Position)), QString());

    click(&d, "Btn_OK");
    // The last prompter text is printed on failure, so an unexpected message shows up in the log.
    QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    QVERIFY(!d.isVisible());
    QCOMPARE(stored_rows(ws.state.File_KNX_SetAccess, "KNX_in_Read"), QStringList{});
    QCOMPARE(stored_rows(ws.state.File_KNX_SetAccess, "KNX_in_Write"), QStringList{});
    QVERIFY(read_bytes(ws.state.File_KNX_SetAccess).contains("<!--SW_VERSION = 1.000-->"));
}

// A row disabled by a click on its box is stored as it is, whatever the check would say of it;
// a box ticked and unticked again stores "N".
void KNXAccessTest::disabled_row_is_stored_unchecked() {
    Workspace ws;
    TFKNXAccess d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QTableView* g = knx_grid(&d);

    type_cell(g, 1, col(KNXColumn::Source_Address), "99.99.99");
    // This click unticks the reset Enable box; the row is then blank apart from its address.
    click_cell(g, 1, col(KNXColumn::Enable));
    click_cell(g, 1, col(KNXColumn::ReTest));
    QTest::keyClick(g, Qt::Key_Space);
    click(&d, "Btn_OK");
    QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    // Only the edited fields carry values and every other attribute is stored empty. No check
    // message appears, because the row is disabled.
    QCOMPARE(stored_rows(ws.state.File_KNX_SetAccess, "KNX_in_Write"),
             QStringList{"Enable=N|Source_Address=99.99.99|Destination_Address=|APCI=|Priority=|"
                         "Format=|Extended=|ReTest=N|On_Command=|On_Change=|On_Timer=|Poll_Time=|"
                         "Position=|Bit_Mode=|Length=|Mnemonic="});
    // After showing the dialog again, the row's Enable box is still unticked.
    d.show();
    QVERIFY(!ticked(g, 1, col(KNXColumn::Enable)));
}

void KNXAccessTest::failing_row_shows_the_composed_message_data() {
    QTest::addColumn<QByteArray>("row2");
    QTest::addColumn<QString>("tail");   // after "Error row 2"; empty: accepted

    QTest::newRow("length above 14 in byte mode") << QByteArray("Length=\"15\"") << "225:14";
    QTest::newRow("bit mode, extended") << QByteArray("Bit_Mode=\"3\" Extended=\"y\" Length=\"2041\"")
                                        << "225:2040";
    // Position 1430 plus length 10 gives 1440, which is above the suffix 1439 reported in the
    // message.
    QTest::newRow("position plus length") << QByteArray("Position=\"1430\" Length=\"10\"")
                                          << "226:1439";
    QTest::newRow("group 0/0") << QByteArray("Destination_Address=\"0/0\"") << "229:";
    QTest::newRow("empty bit mode") << QByteArray("Bit_Mode=\"\"") << "224:";
    // A disabled row is skipped by the check, so a length of 999 and a non-numeric position still
    // save.
    QTest::newRow("disabled row is not checked")
        << QByteArray("Enable=\"N\" Length=\"999\" Position=\"x\"") << "";
    // A lower-case priority value is accepted on load and passes the check.
    QTest::newRow("priority loaded as Normal") << QByteArray("Priority=\"normal\"") << "";
}

void KNXAccessTest::failing_row_shows_the_composed_message() {
    QFETCH(QByteArray, row2);
    QFETCH(QString, tail);

    Workspace ws;
    // Row 1 is the unchanged base row, so any message names row 2.
    const QByteArray doc = knx_document({doc_row("1.1.1"), doc_row("1.1.2", row2)});
    write_file(ws.state.File_KNX_SetAccess, doc);
    TFKNXAccess d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    click(&d, "Btn_OK");
    // An empty tail means OK must save and close without any message.
    if (tail.isEmpty()) {
        QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
        QVERIFY(!d.isVisible());
        return;
    }
    // For tail "225:14" the expected message is text 207, then "2", then text 225, then "14". For
    // "229:" the suffix part is empty.
    const QString expected = ws.text(207) + "2" + ws.text(tail.section(':', 0, 0).toInt()) +
                             tail.section(':', 1);
    QCOMPARE(ws.prompter.texts(), QStringList{expected});
    QVERIFY(d.isVisible());
    // On refusal the dialog stays open, and the file still holds exactly the bytes written before,
    // so nothing was saved.
    QCOMPARE(read_bytes(ws.state.File_KNX_SetAccess), doc);
}

void KNXAccessTest::insert_row_empties_the_current_row() {
    Workspace ws;
    write_file(ws.state.File_KNX_SetAccess, knx_document({doc_row("1.1.1"), doc_row("1.1.2")}));
    TFKNXAccess d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QTableView* g = knx_grid(&d);

    // Clicking a cell of row 1 makes that row current for the insert.
    click_cell(g, 1, col(KNXColumn::Mnemonic));
    click(&d, "Btn_InsRow");
    QVERIFY(ws.prompter.shown.empty());
    // The insert leaves an empty row 1 and moves the two loaded rows down to rows 2 and 3. Column
    // 0 still numbers rows by position.
    QCOMPARE(cell(g, 1, col(KNXColumn::Source_Address)), QString());
    QVERIFY(!ticked(g, 1, col(KNXColumn::Enable)));   // emptied, so unticked
    QCOMPARE(cell(g, 2, col(KNXColumn::Source_Address)), QString("1.1.1"));
    QCOMPARE(cell(g, 3, col(KNXColumn::Source_Address)), QString("1.1.2"));
    QCOMPARE(cell(g, 1, 0), QString("1"));

    // The empty row 1 would end the table: OK asks, and No stores nothing.
    click(&d, "Btn_OK");
    // The question takes the empty row's number and the next row's number as arguments. With no
    // scripted answer the dialog stays open and the file keeps its two original rows.
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(cx::Text_Rows_After_Empty_Row, {"1", "2"})});
    QVERIFY(d.isVisible());
    QCOMPARE(stored_rows(ws.state.File_KNX_SetAccess, "KNX_in_Write").size(), 2);
}

void KNXAccessTest::copy_and_paste_row() {
    Workspace ws;
    write_file(ws.state.File_KNX_SetAccess,
               knx_document({doc_row("1.1.1", "Extended=\"Y\""), doc_row("1.1.2")}));
    TFKNXAccess d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QTableView* g = knx_grid(&d);

    // Nothing copied in this showing.
    click_cell(g, 3, 0);
    // Pasting before any copy in this showing gives text 348 and changes nothing.
    click(&d, "Btn_PasteRow");
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(348)});

    click_cell(g, 1, 0);
    click(&d, "Btn_CopyRow");
    // Do_Copy_In_Write reports that a row has been copied during this showing.
    QVERIFY(d.Do_Copy_In_Write());

    // Into a reset row (only check boxes set): no question.
    ws.prompter.shown.clear();
    click_cell(g, 3, 0);
    click(&d, "Btn_PasteRow");
    QVERIFY(ws.prompter.shown.empty());
    QCOMPARE(cell(g, 3, col(KNXColumn::Source_Address)), QString("1.1.1"));
    // The paste carries check boxes as well as text, so the Extended tick from row 1 arrives.
    QVERIFY(ticked(g, 3, col(KNXColumn::Extended)));

    // Into a used row: the question; No keeps it, Yes overwrites.
    click_cell(g, 2, 0);
    // Answers are taken in order: the first paste gets false and keeps row 2, and the second gets
    // true and overwrites it.
    ws.prompter.answers = {false, true};
    click(&d, "Btn_PasteRow");
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(346)});
    QCOMPARE(cell(g, 2, col(KNXColumn::Source_Address)), QString("1.1.2"));
    click(&d, "Btn_PasteRow");
    QCOMPARE(cell(g, 2, col(KNXColumn::Source_Address)), QString("1.1.1"));

    // A copy of an earlier showing cannot be pasted.
    ws.prompter.answers = {true};   // leave without saving
    click(&d, "Btn_Cancel");
    // Showing the dialog again clears the copy flag, so the paste into row 5 is refused with text
    // 348 and the row stays empty.
    d.show();
    QVERIFY(!d.Do_Copy_In_Write());
    ws.prompter.shown.clear();
    click_cell(g, 5, 0);
    click(&d, "Btn_PasteRow");
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(348)});
    QCOMPARE(cell(g, 5, col(KNXColumn::Source_Address)), QString());
}

QTEST_MAIN(KNXAccessTest)
#include "KNXAccessTest.moc"
