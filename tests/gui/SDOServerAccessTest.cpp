/*
 * Checks the SDO server access dialog, which has read and write tab pages of 500 rows each. Rows
 * typed on both pages are stored, including a cell still being edited when OK is pressed. A
 * failing row turns the dialog to its own page and leaves the file unchanged. Insert and delete
 * act only on the grid of the page shown. server_row and server_document build the XML file the
 * dialog loads, and it is written before the dialog is made.
 */
#include <QPushButton>
#include <QTest>

#include "EditorTestKit.h"
#include "core/editors/SDOServerAccess.h"
#include "gui/editors/TFSet_SDO_Server_Access.h"

using namespace cx::gui;
using namespace cx::gui::test;
using cx::SDOServerColumn;
using cx::col;

namespace {

// SubIndex is always 0 and Address B2 to B4 and Mnemonic are empty; by default N Byte is 1 and
// Address B1 is 0.
QByteArray server_row(const QByteArray& index, const QByteArray& nbyte = "1",
                      const QByteArray& b1 = "0") {
    return "<row Index=\"" + index + "\" SubIndex=\"0\" NByte=\"" + nbyte + "\" Address_B1=\"" +
           b1 + "\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>";
}

QByteArray server_document(const QList<QByteArray>& read, const QList<QByteArray>& write) {
    // join() with no separator concatenates the rows, and a trailing XML comment follows the root
    // element.
    return "<SDO_Server_CANopen><SDO_Read>" + read.join() + "</SDO_Read><SDO_Write>" +
           write.join() + "</SDO_Write></SDO_Server_CANopen><!--SW_VERSION = 1.000-->";
}

}  // namespace

class SDOServerAccessTest : public QObject {
    Q_OBJECT
private slots:
    void dialog_shows_two_pages_of_500_rows();
    void rows_typed_on_both_pages_are_stored();
    void failing_row_shows_its_page_data();
    void failing_row_shows_its_page();
    void row_operations_act_on_the_page_shown();
};

void SDOServerAccessTest::dialog_shows_two_pages_of_500_rows() {
    Workspace ws;
    TFSet_SDO_Server_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    QCOMPARE(d.size(), QSize(749, 337));
    QCOMPARE(d.windowTitle(), QString("Set SDO Server Access"));
    auto* pages = find<QTabWidget>(&d, "PageControl1");
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QString("SDO in Read"));
    QCOMPARE(pages->tabText(1), QString("SDO in Write"));
    QCOMPARE(pages->widget(0)->objectName(), QString("TS_SDO_Read"));
    QCOMPARE(pages->widget(1)->objectName(), QString("TS_SDO_Write"));
    // This dialog has no copy-row button.
    QVERIFY(d.findChild<QWidget*>("Btn_CopyRow") == nullptr);
    for (const char* name : {"sga", "sgb"}) {
        QTableView* g = find<QTableView>(&d, name);
        QCOMPARE(g->model()->rowCount(), 500);
        QCOMPARE(g->model()->columnCount(), 9);
        QCOMPARE(g->model()->headerData(col(SDOServerColumn::Address_B4), Qt::Horizontal)
                     .toString(),
                 QString("Add Byte4"));
    }

    // Every showing starts on the first page.
    d.show();
    show_page(&d, 1);
    QCOMPARE(page_shown(&d), 1);
    // Cancel hides the dialog, and the next show must turn back to page 0.
    click(&d, "Btn_Cancel");
    d.show();
    QCOMPARE(page_shown(&d), 0);
}

void SDOServerAccessTest::rows_typed_on_both_pages_are_stored() {
    Workspace ws;
    TFSet_SDO_Server_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QTableView* sga = find<QTableView>(&d, "sga");
    QTableView* sgb = find<QTableView>(&d, "sgb");

    // "$2000" is accepted and stored as typed; 0x2000 is the lower Index bound in the error
    // messages.
    type_cell(sga, 1, col(SDOServerColumn::Index), "$2000");
    type_cell(sga, 1, col(SDOServerColumn::SubIndex), "0xFF");
    type_cell(sga, 1, col(SDOServerColumn::NByte), "1");
    // 1438 is the top of the Address Byte1 range; "not checked" in Byte2 passes because N Byte 1
    // checks only Byte1.
    type_cell(sga, 1, col(SDOServerColumn::Address_B1), "1438");
    type_cell(sga, 1, col(SDOServerColumn::Address_B2), "not checked");
    show_page(&d, 1);
    // 24575 is 0x5FFF, the upper Index bound, written in decimal.
    type_cell(sgb, 1, col(SDOServerColumn::Index), "24575");
    type_cell(sgb, 1, col(SDOServerColumn::SubIndex), "1");
    type_cell(sgb, 1, col(SDOServerColumn::NByte), "4");
    // The four address columns are adjacent, so col(Address_B1) + k reaches Byte1 to Byte4 with
    // values 10 to 13.
    for (int k = 0; k < 4; ++k)
        type_cell(sgb, 1, col(SDOServerColumn::Address_B1) + k, QString::number(10 + k));
    // The last cell is still being edited when OK is pressed.
    type_cell_unfinished(sgb, 1, col(SDOServerColumn::Mnemonic), "Setpoint");

    click(&d, "Btn_OK");
    QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(stored_rows(ws.state.File_SDO_Server, "SDO_Read"),
             QStringList{"Index=$2000|SubIndex=0xFF|NByte=1|Address_B1=1438|"
                         "Address_B2=not checked|Address_B3=|Address_B4=|Mnemonic="});
    QCOMPARE(stored_rows(ws.state.File_SDO_Server, "SDO_Write"),
             QStringList{"Index=24575|SubIndex=1|NByte=4|Address_B1=10|Address_B2=11|"
                         "Address_B3=12|Address_B4=13|Mnemonic=Setpoint"});
}

void SDOServerAccessTest::failing_row_shows_its_page_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("page");          // shown when OK is pressed
    QTest::addColumn<int>("failing_page");  // shown after the error
    QTest::addColumn<QString>("message");

    const QByteArray good = server_row("0x2000");
    // Index 0x6000 is one past 0x5FFF. OK is pressed with the read page shown, and the error must
    // turn the dialog to the write page.
    QTest::newRow("write table error, read page shown")
        << server_document({good}, {good, server_row("0x6000")}) << 0 << 1
        << "Error row 2!! [SDO in Write] Index must be between 0x2000 and 0x5FFF";
    QTest::newRow("read table error, write page shown")
        << server_document({server_row("0x2000", "1", "1439")}, {good}) << 1 << 0
        << "Error row 1!! [SDO in Read] Address Byte1 must be between 0 and 1438";
    // The trailing blank is not trimmed, so "0x2000 " fails even though 0x2000 is in range.
    QTest::newRow("index with a trailing blank")
        << server_document({server_row("0x2000 ")}, {}) << 0 << 0
        << "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF";
    // 8192 is 0x2000, so only N Byte 3 is at fault here.
    QTest::newRow("N Byte 3") << server_document({}, {server_row("8192", "3")}) << 0 << 1
                              << "Error row 1!! [SDO in Write] N Byte must be 1 or 2 or 4";
}

void SDOServerAccessTest::failing_row_shows_its_page() {
    QFETCH(QByteArray, document);
    QFETCH(int, page);
    QFETCH(int, failing_page);
    QFETCH(QString, message);

    Workspace ws;
    write_file(ws.state.File_SDO_Server, document);
    TFSet_SDO_Server_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    if (page) show_page(&d, page);
    click(&d, "Btn_OK");
    QCOMPARE(ws.prompter.texts(), QStringList{message});
    QVERIFY(d.isVisible());
    QCOMPARE(page_shown(&d), failing_page);
    // The file bytes must equal the written document, so a rejected OK writes nothing.
    QCOMPARE(read_bytes(ws.state.File_SDO_Server), document);
}

void SDOServerAccessTest::row_operations_act_on_the_page_shown() {
    Workspace ws;
    write_file(ws.state.File_SDO_Server,
               server_document({server_row("0x2001"), server_row("0x2002")},
                               {server_row("0x3001"), server_row("0x3002")}));
    TFSet_SDO_Server_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QTableView* sga = find<QTableView>(&d, "sga");
    QTableView* sgb = find<QTableView>(&d, "sgb");
    const int index = col(SDOServerColumn::Index);

    // This makes row 2 current in sga; it must stay unaffected while the write page is shown.
    click_cell(sga, 2, 0);   // current row of the read table: 2
    show_page(&d, 1);
    click_cell(sgb, 1, index);
    // Insert puts a blank row at the current row 1 of sgb and moves 0x3001 down to row 2, leaving
    // sga unchanged.
    click(&d, "Btn_InsRow");
    QCOMPARE(cell(sgb, 1, index), QString());
    QCOMPARE(cell(sgb, 2, index), QString("0x3001"));
    QCOMPARE(cell(sga, 1, index), QString("0x2001"));
    QCOMPARE(cell(sga, 2, index), QString("0x2002"));

    // sgb now holds blank, 0x3001, 0x3002; row 3 (0x3002) is made current before the delete.
    click_cell(sgb, 3, 0);
    ws.prompter.answers = {true};
    click(&d, "Btn_DelRow");
    // The confirmation is language text 514 followed by the row number; the scripted answer true
    // confirms the delete.
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(514) + "3"});
    QCOMPARE(cell(sgb, 3, index), QString());
    QCOMPARE(cell(sgb, 2, index), QString("0x3001"));
    QCOMPARE(cell(sga, 2, index), QString("0x2002"));

    // Back on the read page, the current row of sga is still 2 from the earlier click, so the
    // delete removes 0x2002.
    show_page(&d, 0);
    ws.prompter.answers = {true};
    click(&d, "Btn_DelRow");
    QCOMPARE(ws.prompter.last(), ws.text(514) + "2");
    QCOMPARE(cell(sga, 1, index), QString("0x2001"));
    QCOMPARE(cell(sga, 2, index), QString());
}

QTEST_MAIN(SDOServerAccessTest)
#include "SDOServerAccessTest.moc"
