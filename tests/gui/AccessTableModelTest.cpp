/*
 * Checks AccessTableModel, the Qt item model over one AccessTable of an AccessDocument built from
 * a KNX, SDO server, SDO client or PDO schema. Model row r shows table row r + 1, model column 0
 * is a read-only row number, and column c shows table column c, whose schema entry is columns[c -
 * 1]. Edits reach the table through setData, write_cells and the row operations. Once
 * set_undo_stack has been given a QUndoStack, each such call becomes one undo step, and undo or
 * redo emits changed_by_history while the first doing does not. Changes made to the table directly
 * must be reported with rows_changed, or bracketed by begin_table_change and end_table_change.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/language/LangTable.h"
#include "gui/editors/AccessTableModel.h"
#include "gui/widgets/Text.h"

using namespace cx::gui;
using cx::col;

// Lets the data-driven tests carry schema pointers in a QTest column and fetch them with QFETCH.
Q_DECLARE_METATYPE(const cx::DocumentSchema*)

class AccessTableModelTest : public QObject {
    Q_OBJECT
private slots:
    // Loaded once and shared by every test that leaves texts alone; the header test builds its own
    // table because it edits one.
    void initTestCase() { lang_.Load_Default_Table(); }
    void passes_the_model_tester_data();
    void passes_the_model_tester();
    void check_boxes_store_Y_and_N();
    void check_boxes_show_what_the_compiler_sets_data();
    void check_boxes_show_what_the_compiler_sets();
    void text_cells_keep_the_text_as_given();
    void row_number_column_is_read_only();
    void headers_come_from_the_language_table();
    void row_operations_report_the_rows_they_changed();
    void every_change_is_one_undoable_step();
    void rows_are_replaced_and_inserted_as_one_step();

private:
    cx::LangTable lang_;
};

// One row per schema; the test then walks every table that the schema's document holds.
void AccessTableModelTest::passes_the_model_tester_data() {
    QTest::addColumn<const cx::DocumentSchema*>("schema");
    QTest::newRow("KNX") << &cx::knx_access_schema();
    QTest::newRow("SDO server") << &cx::sdo_server_schema();
    QTest::newRow("SDO client") << &cx::sdo_client_schema();
    QTest::newRow("PDO") << &cx::pdo_schema();
}

void AccessTableModelTest::passes_the_model_tester() {
    QFETCH(const cx::DocumentSchema*, schema);
    cx::AccessDocument doc(*schema);
    for (int t = 0; t < doc.table_count(); ++t) {
        cx::AccessTable& table = doc.table(t);
        AccessTableModel model(table, lang_, nullptr);
        // QtTest mode makes any inconsistency the tester finds, at construction or after any later
        // model signal, fail this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), table.row_count());
        QCOMPARE(model.columnCount(), table.column_count());

        // Every column takes an edit in its own role.
        for (int c = 1; c < model.columnCount(); ++c) {
            // table_sections()[t] gives the schema section of table t, and its columns list leaves
            // out the row-number column, hence c - 1.
            const bool check = schema->sections[schema->table_sections()[t]].columns[c - 1].kind ==
                               cx::CellKind::Check;
            // Model row 2 is table row 3; check columns refuse EditRole, so each column is written
            // in the role it accepts.
            const QModelIndex i = model.index(2, c);
            QVERIFY(check ? model.setData(i, Qt::Checked, Qt::CheckStateRole)
                          : model.setData(i, QStringLiteral("v%1").arg(c)));
        }
        // Resetting the table under the model is bracketed so the tester sees a model reset rather
        // than stale rows.
        model.begin_table_change();
        table.reset();
        model.end_table_change();
        // The table is changed directly here, and inserting at row 1 shifts every row below it, so
        // rows 1 to row_count are reported through rows_changed; texts_changed then exercises the
        // header update.
        table.set_cell(1, table.schema().key_column, "x");
        table.insert_row(1);
        model.rows_changed(1, table.row_count());
        model.texts_changed();
        // Stops at the first failing table so that one fault is not reported once for every table.
        if (QTest::currentTestFailed()) return;
    }
}

void AccessTableModelTest::check_boxes_store_Y_and_N() {
    cx::AccessDocument doc(cx::knx_access_schema());
    cx::AccessTable& t = doc.table(0);
    AccessTableModel model(t, lang_, nullptr);
    const int extended = col(cx::KNXColumn::Extended);
    // Model row 0 is table row 1, the first row of the table.
    const QModelIndex i = model.index(0, extended);

    QVERIFY(model.flags(i) & Qt::ItemIsUserCheckable);
    QVERIFY(!(model.flags(i) & Qt::ItemIsEditable));
    QCOMPARE(model.data(i, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));   // empty after reset
    QVERIFY(model.data(i, Qt::DisplayRole).isNull());   // no "Y" text beside the box

    QVERIFY(model.setData(i, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(t.text(1, extended), std::string("Y"));
    QVERIFY(model.setData(i, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(t.text(1, extended), std::string("N"));
    // A check column takes its value only through CheckStateRole; text sent in EditRole is refused
    // and leaves the stored N in place.
    QVERIFY(!model.setData(i, QStringLiteral("Y"), Qt::EditRole));
    QCOMPARE(t.text(1, extended), std::string("N"));

    // A reset row has Enable ticked.
    QCOMPARE(model.data(model.index(511, col(cx::KNXColumn::Enable)), Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
}

// A box shows ticked exactly when the check and the compiler take the flag as set: hand-edited
// "y" in the KNX table is set (Enable also with blanks around it), the CANopen tables' On_Change
// is set by "Y" alone.
void AccessTableModelTest::check_boxes_show_what_the_compiler_sets_data() {
    // Each row names the schema, the table index in its document, the column, the text stored in
    // table row 1 and whether the box must show ticked.
    QTest::addColumn<const cx::DocumentSchema*>("schema");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ticked");
    const cx::DocumentSchema* knx = &cx::knx_access_schema();
    const int enable = col(cx::KNXColumn::Enable), extended = col(cx::KNXColumn::Extended);
    const int on_timer = col(cx::KNXColumn::On_Timer);
    const int client = col(cx::SDOClientWriteColumn::On_Change);
    const int pdo = col(cx::PDOTransmitColumn::On_Change);
    struct Row {
        const char* name;
        const cx::DocumentSchema* schema;
        int table, column;
        const char* text;
        bool ticked;
    };
    const Row rows[] = {
        {"Enable Y", knx, 0, enable, "Y", true},          {"Enable y", knx, 0, enable, "y", true},
        {"Enable blank y", knx, 0, enable, " y\t", true}, {"Enable N", knx, 0, enable, "N", false},
        {"Enable YES", knx, 0, enable, "YES", false},     {"Extended y", knx, 0, extended, "y", true},
        {"Extended blank Y", knx, 0, extended, " Y", false},
        {"Extended empty", knx, 0, extended, "", false},  {"OnTimer y", knx, 0, on_timer, "y", true},
        {"client On_Change Y", &cx::sdo_client_schema(), 1, client, "Y", true},
        {"client On_Change y", &cx::sdo_client_schema(), 1, client, "y", false},
        {"PDO On_Change Y", &cx::pdo_schema(), 1, pdo, "Y", true},
        {"PDO On_Change y", &cx::pdo_schema(), 1, pdo, "y", false},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.schema << r.table << r.column << QString(r.text) << r.ticked;
}

void AccessTableModelTest::check_boxes_show_what_the_compiler_sets() {
    QFETCH(const cx::DocumentSchema*, schema);
    QFETCH(int, table);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, ticked);
    cx::AccessDocument doc(*schema);
    AccessTableModel model(doc.table(table), lang_, nullptr);
    // The text is written straight to the table, bypassing setData, so the model reads it as a
    // hand edit would leave it.
    doc.table(table).set_cell(1, column, ss(text));
    QCOMPARE(model.data(model.index(0, column), Qt::CheckStateRole).toInt(),
             int(ticked ? Qt::Checked : Qt::Unchecked));
}

void AccessTableModelTest::text_cells_keep_the_text_as_given() {
    cx::AccessDocument doc(cx::sdo_server_schema());
    cx::AccessTable& t = doc.table(1);
    AccessTableModel model(t, lang_, nullptr);
    // Model row 499 is table row 500; the text keeps its blanks, accents and case through setData,
    // the table, and both display and edit roles.
    const QModelIndex i = model.index(499, col(cx::SDOServerColumn::Mnemonic));
    QVERIFY(model.flags(i) & Qt::ItemIsEditable);
    QVERIFY(model.data(i, Qt::CheckStateRole).isNull());
    const QString text = QStringLiteral("  Température 0x10 ");
    QVERIFY(model.setData(i, text));
    QCOMPARE(QString::fromStdString(t.text(500, col(cx::SDOServerColumn::Mnemonic))), text);
    QCOMPARE(model.data(i, Qt::DisplayRole).toString(), text);
    QCOMPARE(model.data(i, Qt::EditRole).toString(), text);
}

void AccessTableModelTest::row_number_column_is_read_only() {
    cx::AccessDocument doc(cx::pdo_schema());
    AccessTableModel model(doc.table(0), lang_, nullptr);
    // Column 0 shows the 1-based table row, 30 for model row 29; it stays selectable but refuses
    // edits.
    const QModelIndex i = model.index(29, 0);
    QCOMPARE(model.data(i).toString(), QString("30"));
    QVERIFY(!(model.flags(i) & Qt::ItemIsEditable));
    QVERIFY(model.flags(i) & Qt::ItemIsSelectable);
    QVERIFY(!model.setData(i, QStringLiteral("7")));
    QCOMPARE(model.data(i).toString(), QString("30"));
}

void AccessTableModelTest::headers_come_from_the_language_table() {
    // A private table, so that setting text 535 below does not leak into lang_, which the other
    // tests use.
    cx::LangTable lang;
    lang.Load_Default_Table();
    cx::AccessDocument doc(cx::sdo_client_schema());
    AccessTableModel model(doc.table(1), lang, nullptr);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("N"));
    QCOMPARE(model.headerData(col(cx::SDOClientWriteColumn::Device_ID), Qt::Horizontal).toString(),
             QString("ID Device"));
    // Vertical headers number rows from 1, so section 4 reads 5.
    QCOMPARE(model.headerData(4, Qt::Vertical).toString(), QString("5"));

    QSignalSpy spy(&model, &QAbstractItemModel::headerDataChanged);
    // Text 535 is the Device_ID header; texts_changed must emit a single headerDataChanged so that
    // views fetch the new name.
    lang.set(535, "Knoten");
    model.texts_changed();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(model.headerData(col(cx::SDOClientWriteColumn::Device_ID), Qt::Horizontal).toString(),
             QString("Knoten"));
}

void AccessTableModelTest::row_operations_report_the_rows_they_changed() {
    cx::AccessDocument doc(cx::pdo_schema());
    AccessTableModel model(doc.table(1), lang_, nullptr);
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // rows_changed takes 1-based table rows: 4 to 30 arrive as model rows 3 to 29, spanning every
    // column from 0 to 13 of this table in one dataChanged.
    model.rows_changed(4, 30);
    QCOMPARE(spy.count(), 1);
    const QModelIndex first = spy.at(0).at(0).value<QModelIndex>();
    const QModelIndex last = spy.at(0).at(1).value<QModelIndex>();
    QCOMPARE(first, model.index(3, 0));
    QCOMPARE(last, model.index(29, 13));
}

void AccessTableModelTest::every_change_is_one_undoable_step() {
    cx::AccessDocument doc(cx::knx_access_schema());
    cx::AccessTable& t = doc.table(0);
    AccessTableModel model(t, lang_, nullptr);
    QUndoStack history;
    model.set_undo_stack(&history);
    QSignalSpy shown(&model, &AccessTableModel::changed_by_history);
    const int source = col(cx::KNXColumn::Source_Address);
    const int extended = col(cx::KNXColumn::Extended);

    // Model row 4 is table row 5. Writing the same text twice records only one step, and
    // write_cells records its three cells as one, so there are three steps in all.
    QVERIFY(model.setData(model.index(4, source), QStringLiteral("1.1.5")));
    QVERIFY(model.setData(model.index(4, source), QStringLiteral("1.1.5")));   // no change
    QVERIFY(model.setData(model.index(4, extended), Qt::Checked, Qt::CheckStateRole));
    model.write_cells({{7, source, "a"}, {9, extended, "Y"}, {8, source, ""}});   // one step
    QCOMPARE(history.count(), 3);
    QCOMPARE(shown.count(), 0);   // doing shows nothing: the user sees it happen

    // Undoing write_cells restores all three cells and emits changed_by_history once with the
    // bounding model range: table rows 7 to 9 become model rows 6 to 8, spanning columns source to
    // extended.
    history.undo();
    QCOMPARE(t.text(7, source), std::string());
    QCOMPARE(t.text(9, extended), std::string());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.last(), (QVariantList{6, source, 8, extended}));
    history.undo();
    QCOMPARE(t.text(5, extended), std::string());
    history.undo();
    QCOMPARE(t.text(5, source), std::string());
    // Three undos bring the stack back to its clean index, before any step.
    QVERIFY(history.isClean());
    history.redo();
    QCOMPARE(t.text(5, source), std::string("1.1.5"));
    // Three undos and one redo give four changed_by_history signals: replays from history are
    // reported, doing is not.
    QCOMPARE(shown.count(), 4);
}

void AccessTableModelTest::rows_are_replaced_and_inserted_as_one_step() {
    cx::AccessDocument doc(cx::pdo_schema());
    cx::AccessTable& t = doc.table(0);
    AccessTableModel model(t, lang_, nullptr);
    QUndoStack history;
    model.set_undo_stack(&history);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int cob = col(cx::PDOReceiveColumn::COB_ID);
    // Tags each of the 30 rows with its own number in COB_ID, so that shifts can be read back.
    for (int r = 1; r <= 30; ++r) t.set_cell(r, cob, std::to_string(r));
    // A row holds every column except the row number, 12 here, so COB_ID sits at cob - 1.
    auto row = [&](const std::string& cob_id) {
        cx::AccessTable::Row cells(12);
        cells[cob - 1] = cob_id;
        return cells;
    };

    // Replaces table rows 29 and 30, the last two.
    model.replace_rows(29, {row("a"), row("b")});
    QCOMPARE(t.text(30, cob), std::string("b"));
    model.insert_rows(2, {row("x"), row("y")});   // rows 2.. move down, 29 and 30 leave
    // Row 2 now holds x and row 3 holds y, while the old row n sits at n + 2, so row 30 holds the
    // old 28.
    QCOMPARE(t.text(1, cob), std::string("1"));
    QCOMPARE(t.text(3, cob), std::string("y"));
    QCOMPARE(t.text(4, cob), std::string("2"));
    QCOMPARE(t.text(30, cob), std::string("28"));
    QCOMPARE(history.count(), 2);

    // Refused rows change nothing and record nothing.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.replace_rows(30, {row("1"), row("2")}));
    // A row narrower than 12 cells is refused in the same way as rows that would run past row 30.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.replace_rows(1, {cx::AccessTable::Row(3)}));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.insert_rows(30, {row("1"), row("2")}));
    QCOMPARE(t.text(1, cob), std::string("1"));
    QCOMPARE(history.count(), 2);

    // Undo takes the steps back in reverse order: first the insert, restoring 3 at row 3 and a at
    // row 29, then the replace, restoring 30.
    history.undo();
    QCOMPARE(t.text(3, cob), std::string("3"));
    QCOMPARE(t.text(29, cob), std::string("a"));
    history.undo();
    QCOMPARE(t.text(30, cob), std::string("30"));
    history.redo();
    history.redo();
    QCOMPARE(t.text(3, cob), std::string("y"));

    // A row operation of the table, recorded with edit_rows.
    model.edit_rows(5, 30, [](cx::AccessTable& table) { table.delete_row(5); });
    // After the redos, row n holds n - 2 from row 4 on. Deleting row 5 drops its 3 and moves 4 up,
    // and since edit_rows recorded rows 5 to 30, undo restores them.
    QCOMPARE(t.text(5, cob), std::string("4"));
    history.undo();
    QCOMPARE(t.text(5, cob), std::string("3"));
}

QTEST_MAIN(AccessTableModelTest)
#include "AccessTableModelTest.moc"
