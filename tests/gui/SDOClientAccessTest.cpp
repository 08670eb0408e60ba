/*
 * Checks the SDO client access dialog: its size, title and two tab pages, with the read grid sga
 * and the write grid sgb. It also checks that rows typed on both pages, including the On Change
 * tick box on the write page, are stored when OK is pressed. Data rows drive the range checks run
 * on OK. type_row types a list of cells into one row, and stored_rows reads the stored file back
 * as Name=value pairs joined by '|'.
 */
#include <QTest>

#include "EditorTestKit.h"
#include "core/editors/SDOClientAccess.h"
#include "gui/editors/TFSet_SDO_Client_Access.h"

using namespace cx::gui;
using namespace cx::gui::test;
using cx::SDOClientReadColumn;
using cx::SDOClientWriteColumn;
using cx::col;

namespace {

// Cells typed into one row, first column first.
void type_row(QTableView* grid, int row, const QStringList& cells) {
    // Cells start at grid column 1. A null QString() skips its cell, which leaves the On Change
    // box at list position 5 of write rows alone, while "" types an empty value.
    for (int c = 0; c < cells.size(); ++c)
        if (!cells[c].isNull()) type_cell(grid, row, c + 1, cells[c]);
}

}  // namespace

class SDOClientAccessTest : public QObject {
    Q_OBJECT
private slots:
    void dialog_layout_and_texts();
    void rows_with_on_change_are_stored();
    void checks_through_the_dialog_data();
    void checks_through_the_dialog();
};

void SDOClientAccessTest::dialog_layout_and_texts() {
    Workspace ws;
    TFSet_SDO_Client_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    QCOMPARE(d.size(), QSize(798, 337));
    QCOMPARE(d.windowTitle(), QString("Set SDO Client Access"));
    auto* pages = find<QTabWidget>(&d, "PageControl1");
    QCOMPARE(pages->tabText(0), QString("SDO Read"));
    QCOMPARE(pages->tabText(1), QString("SDO Write"));
    // The write grid has one column more than the read grid, for the On Change box.
    QCOMPARE(find<QTableView>(&d, "sga")->model()->columnCount(), 11);
    QCOMPARE(find<QTableView>(&d, "sgb")->model()->columnCount(), 12);
    QCOMPARE(find<QTableView>(&d, "sgb")->model()->rowCount(), 256);
    QCOMPARE(find<QTableView>(&d, "sgb")
                 ->model()
                 ->headerData(col(SDOClientWriteColumn::On_Change), Qt::Horizontal)
                 .toString(),
             QString("On Change"));
    // This dialog has no paste-row button.
    QVERIFY(d.findChild<QWidget*>("Btn_PasteRow") == nullptr);
}

void SDOClientAccessTest::rows_with_on_change_are_stored() {
    Workspace ws;
    TFSet_SDO_Client_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QTableView* sga = find<QTableView>(&d, "sga");
    QTableView* sgb = find<QTableView>(&d, "sgb");

    // Address B3 "x" is stored as typed because with N Byte 2 only the first two address bytes are
    // checked (see the last data row).
    type_row(sga, 1, {"0x7F", "0x1000", "0", "2", "1", "5", "6", "x", "", "Temp"});
    show_page(&d, 1);
    type_row(sgb, 1, {"1", "0xFFFF", "255", "1", "0", QString(), "7", "", "", "", "Out"});
    click_cell(sgb, 1, col(SDOClientWriteColumn::On_Change));
    // Poll Time 100000000 is the upper limit named in the read error message, and it is accepted
    // here; the Mnemonic cell is never typed, so it is stored empty.
    type_row(sgb, 2, {"2", "4096", "1", "1", "100000000", QString(), "8"});   // never ticked

    QVERIFY(ticked(sgb, 1, col(SDOClientWriteColumn::On_Change)));
    click(&d, "Btn_OK");
    QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    QCOMPARE(stored_rows(ws.state.File_SDO_Client, "SDO_Read"),
             QStringList{"Device_ID=0x7F|Index=0x1000|SubIndex=0|NByte=2|Poll_Time=1|"
                         "Address_B1=5|Address_B2=6|Address_B3=x|Address_B4=|Mnemonic=Temp"});
    // Rows are stored in grid order; the unticked box of row 2 is stored as "On_Change=" with an
    // empty value, the ticked one as Y.
    QCOMPARE(stored_rows(ws.state.File_SDO_Client, "SDO_Write"),
             (QStringList{"Device_ID=1|Index=0xFFFF|SubIndex=255|NByte=1|Poll_Time=0|"
                          "On_Change=Y|Address_B1=7|Address_B2=|Address_B3=|Address_B4=|"
                          "Mnemonic=Out",
                          "Device_ID=2|Index=4096|SubIndex=1|NByte=1|Poll_Time=100000000|"
                          "On_Change=|Address_B1=8|Address_B2=|Address_B3=|Address_B4=|"
                          "Mnemonic="}));

    // Shown again: the tick is back, the untouched box unticked.
    d.show();
    // Showing the dialog again reloads the stored file, which brings back the tick from
    // "On_Change=Y".
    QVERIFY(ticked(sgb, 1, col(SDOClientWriteColumn::On_Change)));
    QVERIFY(!ticked(sgb, 2, col(SDOClientWriteColumn::On_Change)));
}

void SDOClientAccessTest::checks_through_the_dialog_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("row");
    // An empty message means the row must pass and the file must be written.
    QTest::addColumn<QString>("message");   // empty: accepted

    // Poll Time 0 is rejected on the read page, but the same value on the write page (next row)
    // passes.
    QTest::newRow("read poll 0") << 0 << QStringList{"1", "0x1000", "0", "1", "0", "0"}
                                 << "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000";
    QTest::newRow("write poll 0") << 1 << QStringList{"1", "0x1000", "0", "1", "0", QString(), "0"}
                                  << "";
    QTest::newRow("device 128") << 1 << QStringList{"128", "0x1000", "0", "1", "0", QString(), "0"}
                                << "Error row 1!! [SDO Write] Device ID must be between 1 and 127";
    QTest::newRow("index 0x0FFF") << 0 << QStringList{"5", "0x0FFF", "0", "1", "1", "0"}
                                  << "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF";
    // With N Byte 2 the value at list position 6 is Address Byte2, and 1439 is one past its limit
    // of 1438.
    QTest::newRow("two bytes, second position checked")
        << 0 << QStringList{"5", "0x1000", "0", "2", "1", "0", "1439"}
        << "Error row 1!! [SDO Read] Address Byte2 must be between 0 and 1438";
    QTest::newRow("two bytes, third position not checked")
        << 0 << QStringList{"5", "0x1000", "0", "2", "1", "0", "1", "abc"} << "";
}

void SDOClientAccessTest::checks_through_the_dialog() {
    QFETCH(int, page);
    QFETCH(QStringList, row);
    QFETCH(QString, message);

    Workspace ws;
    TFSet_SDO_Client_Access d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    // Page 1 is the write tab; the row is typed into that page's grid.
    if (page) show_page(&d, page);
    type_row(find<QTableView>(&d, page ? "sgb" : "sga"), 1, row);
    click(&d, "Btn_OK");
    // On success no prompt appears and the file exists. On failure exactly one message is shown,
    // the dialog stays open on the failing page, and no file is created.
    if (message.isEmpty()) {
        QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
        QVERIFY(std::filesystem::exists(ws.state.File_SDO_Client));
    } else {
        QCOMPARE(ws.prompter.texts(), QStringList{message});
        QVERIFY(d.isVisible());
        QCOMPARE(page_shown(&d), page);
        QVERIFY(!std::filesystem::exists(ws.state.File_SDO_Client));
    }
}

QTEST_MAIN(SDOClientAccessTest)
#include "SDOClientAccessTest.moc"
