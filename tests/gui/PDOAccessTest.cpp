/*
 * Exercises the PDO access editor, whose Receive and Transmit pages hold the grids sga and sgb,
 * through EditorTestKit helpers on a Workspace. The tests type and click cells and press OK. They
 * then compare the rows stored in the PDO document, or the one message the prompter recorded.
 * receive_row and pdo_document build a document with a full receive table, so that row insertion
 * can be checked against its limit.
 */
#include <QTest>

#include "EditorTestKit.h"
#include "core/editors/GridTexts.h"
#include "core/editors/PDOAccess.h"
#include "gui/editors/TFSet_PDO_Access.h"

using namespace cx::gui;
using namespace cx::gui::test;
using cx::PDOReceiveColumn;
using cx::PDOTransmitColumn;
using cx::col;

namespace {

// One receive row with every address byte and TimeOut at 0; receive_row("3", "m3") gives
// COB-ID="3" and Mnemonic="m3".
QByteArray receive_row(const QByteArray& cob, const QByteArray& tail = {}) {
    QByteArray r = "<row COB-ID=\"" + cob + "\" Dimension=\"1\"";
    for (int k = 1; k <= 8; ++k) r += " Address_B" + QByteArray::number(k) + "=\"0\"";
    return r + " TimeOut=\"0\" Mnemonic=\"" + tail + "\"/>";
}

// Joins the receive rows into a document with an empty transmit table and a trailing version
// comment.
QByteArray pdo_document(const QList<QByteArray>& receive) {
    return "<PDO_CANopen><Receive_PDO>" + receive.join() +
           "</Receive_PDO><Transmit_PDO/></PDO_CANopen><!--SW_VERSION = 1.000-->";
}

}  // namespace

class PDOAccessTest : public QObject {
    Q_OBJECT
private slots:
    void dialog_layout_and_texts();
    void rows_typed_on_both_pages_are_stored();
    void checks_through_the_dialog_data();
    void checks_through_the_dialog();
    void insert_row_in_a_full_table_drops_the_last_row();
};

void PDOAccessTest::dialog_layout_and_texts() {
    Workspace ws;
    TFSet_PDO_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    QCOMPARE(d.size(), QSize(798, 337));
    QCOMPARE(d.windowTitle(), QString("Set PDO Access"));
    auto* pages = find<QTabWidget>(&d, "PageControl1");
    QCOMPARE(pages->tabText(0), QString("Receive PDO"));
    QCOMPARE(pages->tabText(1), QString("Transmit PDO"));
    QCOMPARE(pages->widget(0)->objectName(), QString("TS_Receive_PDO"));
    // The receive grid has 30 rows and 13 columns, and the transmit grid has one column more.
    QCOMPARE(find<QTableView>(&d, "sga")->model()->rowCount(), 30);
    QCOMPARE(find<QTableView>(&d, "sga")->model()->columnCount(), 13);
    QCOMPARE(find<QTableView>(&d, "sgb")->model()->columnCount(), 14);
    // Set_Lang rereads texts from the table, so the changed entry shows on the tab at once.
    ws.lang.set(573, "Senden");
    d.Set_Lang();
    QCOMPARE(pages->tabText(1), QString("Senden"));
}

void PDOAccessTest::rows_typed_on_both_pages_are_stored() {
    Workspace ws;
    TFSet_PDO_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QTableView* sga = find<QTableView>(&d, "sga");
    QTableView* sgb = find<QTableView>(&d, "sgb");

    // Row 1 of each page; only the cells typed here are filled.
    type_cell(sga, 1, col(PDOReceiveColumn::COB_ID), "0x181");
    type_cell(sga, 1, col(PDOReceiveColumn::Dimension), "3");
    type_cell(sga, 1, col(PDOReceiveColumn::Address_B1), "5999");
    type_cell(sga, 1, col(PDOReceiveColumn::Address_B2), "1439");
    type_cell(sga, 1, col(PDOReceiveColumn::Address_B3), "0");
    // B4 lies beyond the three bytes of Dimension 3, and its text is stored exactly as typed.
    type_cell(sga, 1, col(PDOReceiveColumn::Address_B4), "not checked");
    type_cell(sga, 1, col(PDOReceiveColumn::TimeOut), "65535");
    show_page(&d, 1);
    type_cell(sgb, 1, col(PDOTransmitColumn::COB_ID), "0");
    type_cell(sgb, 1, col(PDOTransmitColumn::Dimension), "1");
    type_cell(sgb, 1, col(PDOTransmitColumn::Address_B1), "7");
    type_cell(sgb, 1, col(PDOTransmitColumn::Send_Time), "0");
    // A click on the On_Change cell sets it, and it is stored as Y.
    click_cell(sgb, 1, col(PDOTransmitColumn::On_Change));

    click(&d, "Btn_OK");
    QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    // Untyped cells are stored as empty attributes, in column order.
    QCOMPARE(stored_rows(ws.state.File_PDO, "Receive_PDO"),
             QStringList{"COB-ID=0x181|Dimension=3|Address_B1=5999|Address_B2=1439|Address_B3=0|"
                         "Address_B4=not checked|Address_B5=|Address_B6=|Address_B7=|"
                         "Address_B8=|TimeOut=65535|Mnemonic="});
    QCOMPARE(stored_rows(ws.state.File_PDO, "Transmit_PDO"),
             QStringList{"COB-ID=0|Dimension=1|Address_B1=7|Address_B2=|Address_B3=|"
                         "Address_B4=|Address_B5=|Address_B6=|Address_B7=|Address_B8=|"
                         "Send_Time=0|On_Change=Y|Mnemonic="});
}

void PDOAccessTest::checks_through_the_dialog_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Row 1 of the page is a valid one-byte PDO; one cell is then replaced.
    QTest::newRow("receive B1 6000") << 0 << col(PDOReceiveColumn::Address_B1) << "6000"
                                     << "Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 5999";
    QTest::newRow("receive dimension 9") << 0 << col(PDOReceiveColumn::Dimension) << "9"
                                         << "Error row 1!! [Receive PDO] Dimension must be between 1 and 8";
    QTest::newRow("receive timeout 65536") << 0 << col(PDOReceiveColumn::TimeOut) << "65536"
                                           << "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535";
    QTest::newRow("transmit COB-ID 0x800") << 1 << col(PDOTransmitColumn::COB_ID) << "0x800"
                                           << "Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF";
    // 0x7FF is the top of the allowed range, so the empty message means OK must pass.
    QTest::newRow("transmit COB-ID 0x7FF") << 1 << col(PDOTransmitColumn::COB_ID) << "0x7FF" << "";
}

void PDOAccessTest::checks_through_the_dialog() {
    QFETCH(int, page);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);

    Workspace ws;
    TFSet_PDO_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    if (page) show_page(&d, page);
    QTableView* g = find<QTableView>(&d, page ? "sgb" : "sga");
    // The last numeric column differs by page: Send_Time on transmit, TimeOut on receive.
    const int last_number = page ? col(PDOTransmitColumn::Send_Time) : col(PDOReceiveColumn::TimeOut);
    // A valid base row in columns 1 to 3 and the last numeric column; then one cell is overwritten
    // with the case's text.
    type_cell(g, 1, 1, "0x181");
    type_cell(g, 1, 2, "1");
    type_cell(g, 1, 3, "0");
    type_cell(g, 1, last_number, "0");
    type_cell(g, 1, column, text);
    click(&d, "Btn_OK");
    if (message.isEmpty()) {
        QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    } else {
        // Exactly one message, the page holding the error is shown, and the dialog stays open.
        QCOMPARE(ws.prompter.texts(), QStringList{message});
        QCOMPARE(page_shown(&d), page);
        QVERIFY(d.isVisible());
    }
}

void PDOAccessTest::insert_row_in_a_full_table_drops_the_last_row() {
    Workspace ws;
    QList<QByteArray> rows;
    // Thirty rows, each with COB-ID r and mnemonic mr, fill the receive table.
    for (int r = 1; r <= 30; ++r) rows << receive_row(QByteArray::number(r), "m" + QByteArray::number(r));
    write_file(ws.state.File_PDO, pdo_document(rows));
    TFSet_PDO_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QTableView* sga = find<QTableView>(&d, "sga");
    QCOMPARE(cell(sga, 30, col(PDOReceiveColumn::Mnemonic)), QString("m30"));

    // Row 30 would leave the table: only after a Yes.
    click_cell(sga, 10, 0);
    click(&d, "Btn_InsRow");
    // With no answer scripted, the question is not accepted, and rows 10 and 30 keep their
    // contents.
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(cx::Text_Insert_Drops_Last_Row, {"30"})});
    QCOMPARE(cell(sga, 30, col(PDOReceiveColumn::Mnemonic)), QString("m30"));
    QCOMPARE(cell(sga, 10, col(PDOReceiveColumn::COB_ID)), QString("10"));
    ws.prompter.answers = {true};
    // After Yes, row 10 is blank, m10 moves to row 11 and m29 ends at row 30; m30 is gone.
    click(&d, "Btn_InsRow");
    QCOMPARE(cell(sga, 10, col(PDOReceiveColumn::COB_ID)), QString());
    QCOMPARE(cell(sga, 11, col(PDOReceiveColumn::Mnemonic)), QString("m10"));
    QCOMPARE(cell(sga, 30, col(PDOReceiveColumn::Mnemonic)), QString("m29"));

    // Row 10 is now blank: OK asks, and Yes stores every row without the gap.
    ws.prompter.answers = {true};
    // Yes to the blank-row question: the 29 filled rows are stored without the gap.
    click(&d, "Btn_OK");
    QVERIFY2(!d.isVisible(), qPrintable(ws.prompter.last()));
    QCOMPARE(stored_rows(ws.state.File_PDO, "Receive_PDO").size(), 29);
}

QTEST_MAIN(PDOAccessTest)
#include "PDOAccessTest.moc"
