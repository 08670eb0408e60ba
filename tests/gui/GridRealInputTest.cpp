// The KNX editor under a real X server with real input (XTest through xdotool, the clipboard
// owned by another program): no rows lost at the table end, Escape and Cancel ask after
// changes, and a spreadsheet's block is pasted, refused as a whole, and undone.
#include <QApplication>
#include <QTest>

#include "EditorTestKit.h"
#include "core/editors/GridTexts.h"
#include "core/editors/KNXAccess.h"
#include "gui/editors/TFKNXAccess.h"
#include "support/XServer.h"

using namespace cx::gui;
using namespace cx::gui::test;
using cx::col;
using cx::KNXColumn;

namespace {

// Set by main once the X server has started and before any test runs; only the paste test reads
// it, to put text on the clipboard.
XServer* the_x_server = nullptr;

// Builds a KNX_in_Write section of `rows` enabled rows, all with destination 1/2/3, where row r
// has source 1.1.r, position r and mnemonic "Lamp r". With three rows, row 2 reads "Lamp 2", so a
// row inserted above it shows up as "Lamp 2" in row 3.
QByteArray knx_document(int rows) {
    QByteArray doc = "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>";
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        doc += "<row Enable=\"Y\" Source_Address=\"1.1." + n +
               "\" Destination_Address=\"1/2/3\" APCI=\"Write\" Priority=\"Low\" Format=\"None\" "
               "Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"N\" On_Timer=\"N\" "
               "Poll_Time=\"\" Position=\"" + n + "\" Bit_Mode=\"No\" Length=\"1\" Mnemonic=\"Lamp " +
               n + "\"/>";
    }
    return doc + "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->";
}

// Gives screen coordinates, because XServer::click_at moves the real pointer. The cell is scrolled
// into view first so that its rectangle lies inside the viewport; row is 1-based, as in
// cell_index.
QPoint centre_of(QTableView* g, int row, int column) {
    const QModelIndex i = cell_index(g, row, column);
    g->scrollTo(i);
    return g->viewport()->mapToGlobal(g->visualRect(i).center());
}

QPoint centre_of(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// The configuration file is written before the dialog is built, because the tests expect its rows
// in the grid. `g` is the dialog's first grid.
struct Editor {
    Workspace ws;
    std::unique_ptr<TFKNXAccess> d;
    QTableView* g = nullptr;

    explicit Editor(int rows) {
        write_file(ws.state.File_KNX_SetAccess, knx_document(rows));
        d = std::make_unique<TFKNXAccess>(ws.state, ws.lang, ws.prompter, nullptr);
        d->show();
        d->activateWindow();
        g = d->grid(0);
    }
    // Real key presses go to the active window, so each test waits for activation before it sends
    // any input.
    bool ready() { return QTest::qWaitForWindowActive(d.get()); }
};

}  // namespace

class GridRealInputTest : public QObject {
    Q_OBJECT
private slots:
    void inserted_row_is_asked_about_at_ok();
    void escape_and_cancel_ask_after_changes();
    void spreadsheet_block_is_pasted_refused_and_undone();
};

// Three rows, and an empty row is inserted at row 2. The first OK gets no scripted answer and
// keeps the dialog open. The second answers Yes, and three rows are stored out of the four in the
// grid.
void GridRealInputTest::inserted_row_is_asked_about_at_ok() {
    Editor e(3);
    QVERIFY(e.ready());
    const QByteArray before = read_bytes(e.ws.state.File_KNX_SetAccess);
    QVERIFY(XServer::click_at(centre_of(e.g, 2, col(KNXColumn::Mnemonic))));
    // XTest input arrives through the X server after a delay, so every check of its effect polls
    // until it holds.
    QTRY_COMPARE(e.d->current_row(), 2);
    QVERIFY(XServer::click_at(centre_of(find<QWidget>(e.d.get(), "Btn_InsRow"))));
    QTRY_COMPARE(cell(e.g, 3, col(KNXColumn::Mnemonic)), QString("Lamp 2"));

    QVERIFY(XServer::keys({"ctrl+Return"}));   // OK: the gap is asked about, No keeps it all
    QTRY_COMPARE(e.ws.prompter.texts(),
                 QStringList{e.ws.text(cx::Text_Rows_After_Empty_Row, {"2", "2"})});
    QVERIFY(e.d->isVisible());
    // While the dialog stays open, nothing has been written.
    QCOMPARE(read_bytes(e.ws.state.File_KNX_SetAccess), before);

    e.ws.prompter.answers = {true};
    QVERIFY(XServer::keys({"ctrl+Return"}));
    QTRY_VERIFY(!e.d->isVisible());
    QCOMPARE(stored_rows(e.ws.state.File_KNX_SetAccess, "KNX_in_Write").size(), 3);
}

// The prompter records each question it is asked, so after Escape and Cancel its texts hold the
// same question twice.
void GridRealInputTest::escape_and_cancel_ask_after_changes() {
    Editor e(2);
    QVERIFY(e.ready());
    const QByteArray before = read_bytes(e.ws.state.File_KNX_SetAccess);
    const QString question = e.ws.text(cx::Text_Exit_Without_Saving);

    QVERIFY(XServer::click_at(centre_of(e.g, 1, col(KNXColumn::Mnemonic))));
    // The click selects the cell; typing opens its editor, and Return commits the text.
    QVERIFY(XServer::type("Hall"));
    QVERIFY(XServer::keys({"Return"}));
    QTRY_COMPARE(cell(e.g, 1, col(KNXColumn::Mnemonic)), QString("Hall"));

    QVERIFY(XServer::keys({"Escape"}));   // asks; No stays
    QTRY_COMPARE(e.ws.prompter.texts(), QStringList{question});
    QVERIFY(e.d->isVisible());

    // Ctrl+Tab to the buttons, Tab to Cancel, Enter presses it: asks again; Yes closes.
    e.ws.prompter.answers = {true};
    QVERIFY(XServer::keys({"ctrl+Tab", "Tab", "Return"}));
    QTRY_VERIFY(!e.d->isVisible());
    QCOMPARE(e.ws.prompter.texts(), (QStringList{question, question}));
    QCOMPARE(read_bytes(e.ws.state.File_KNX_SetAccess), before);

    // Unchanged: Escape closes at once.
    e.ws.prompter.shown.clear();
    // Closing the dialog took away its activation, so it is shown, activated and awaited again
    // before more keys are sent.
    e.d->show();
    e.d->activateWindow();
    QVERIFY(e.ready());
    QVERIFY(XServer::click_at(centre_of(e.g, 1, col(KNXColumn::Mnemonic))));
    QVERIFY(XServer::keys({"Escape"}));
    QTRY_VERIFY(!e.d->isVisible());
    QVERIFY(e.ws.prompter.shown.empty());
}

// The first block has two lines of five tab-separated values, pasted from the Enable column of row
// 4 over Enable, Source, Destination, APCI and Priority, into rows 4 and 5. It shows that "urgent"
// is stored as the list item "Urgent" and that "0" in Enable becomes "N".
void GridRealInputTest::spreadsheet_block_is_pasted_refused_and_undone() {
    Editor e(2);
    QVERIFY(e.ready());
    XServer* x = the_x_server;
    QVERIFY(x->offer_clipboard("x\t1.1.7\t7/7/7\tread\turgent\r\n0\t1.1.8\t\t17\tNormal\r\n"));
    QVERIFY(XServer::click_at(centre_of(e.g, 4, col(KNXColumn::Source_Address))));
    QVERIFY(XServer::keys({"Left"}));   // to the Enable cell without ticking it
    QTRY_COMPARE(e.g->currentIndex(), cell_index(e.g, 4, col(KNXColumn::Enable)));
    QVERIFY(XServer::keys({"ctrl+v"}));
    // This waits on the block's last cell, so the whole paste has landed before the other cells
    // are checked.
    QTRY_COMPARE(cell(e.g, 5, col(KNXColumn::Priority)), QString("Normal"));
    QVERIFY(e.ws.prompter.shown.empty());
    QCOMPARE(cell(e.g, 4, col(KNXColumn::Source_Address)), QString("1.1.7"));
    QCOMPARE(cell(e.g, 4, col(KNXColumn::Priority)), QString("Urgent"));
    QCOMPARE(cell(e.g, 5, col(KNXColumn::Enable)), QString("N"));

    // A block with one bad value changes nothing and names the cell.
    QVERIFY(x->offer_clipboard("Read\tLow\nRead\tMedium\n"));
    // This block covers APCI and Priority of rows 6 and 7. "Medium" is refused in row 7, and row 6
    // keeps its empty APCI, so no part of the block is applied.
    QVERIFY(XServer::click_at(centre_of(e.g, 6, col(KNXColumn::APCI))));
    QVERIFY(XServer::keys({"ctrl+v"}));
    QTRY_COMPARE(e.ws.prompter.texts(),
                 QStringList{e.ws.text(cx::Text_Paste_Not_An_Item, {"7", "Priority", "Medium"})});
    QCOMPARE(cell(e.g, 6, col(KNXColumn::APCI)), QString());

    // Ctrl+Z takes the whole first paste back.
    QVERIFY(XServer::keys({"ctrl+z"}));
    // Because the refused paste left no undo step, one Ctrl+Z reaches the first paste and empties
    // both of its rows.
    QTRY_COMPARE(cell(e.g, 4, col(KNXColumn::Source_Address)), QString());
    QCOMPARE(cell(e.g, 5, col(KNXColumn::Priority)), QString());
}

// The X server is started before QApplication, which connects to a display when it is built. If
// Xvfb cannot start, the run returns 1 and fails instead of passing with no tests.
int main(int argc, char** argv) {
    XServer x;
    if (!x.ok()) {
        qCritical("no X server: Xvfb could not be started");
        return 1;
    }
    QApplication app(argc, argv);
    the_x_server = &x;
    GridRealInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GridRealInputTest.moc"
