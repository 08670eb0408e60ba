// Import from ETS in the KNX editor, offscreen: the menu entry and its key, the rows an export
// puts into the grid, one undo step, saving, refusals and the report.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUndoStack>

#include "EditorTestKit.h"
#include "core/analysis/MapText.h"
#include "core/analysis/MemoryMap.h"
#include "core/analysis/MemoryUseReader.h"
#include "core/editors/ConfigurationCheck.h"
#include "core/editors/KNXAccess.h"
#include "core/interchange/EtsExport.h"
#include "core/interchange/EtsTexts.h"
#include "gui/editors/EtsImportDialog.h"
#include "gui/editors/EtsTransfer.h"
#include "gui/editors/TFKNXAccess.h"

using namespace cx::gui;
using namespace cx::gui::test;
using cx::KNXColumn;
using cx::col;

namespace {

const std::filesystem::path Fixtures = std::filesystem::path(CX_FIXTURES_DIR) / "ets";

QTableView* knx_grid(QWidget* d) { return find<QTableView>(d, "ACG_KNX_in_Write"); }

// One enabled byte row at position 0 that the imports must go around.
const QByteArray Knx_Document =
    "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>"
    "<row Enable=\"Y\" Source_Address=\"1.1.1\" Destination_Address=\"2/2/2\" APCI=\"Write\" "
    "Priority=\"Low\" Format=\"None\" Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" "
    "On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" Length=\"1\" Mnemonic=\"kept\"/>"
    "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->";

const QByteArray Par_Gen = "<Par_Gen><KNX_ID_DEV>1.1.77</KNX_ID_DEV></Par_Gen>";

// Every cell of the grid, row after row.
QStringList grid_cells(QTableView* g) {
    QStringList cells;
    for (int r = 1; r <= g->model()->rowCount(); ++r)
        for (int c = 1; c < g->model()->columnCount(); ++c) cells << cell(g, r, c);
    return cells;
}

// Destination, Source, Position, Bit Mode, Length and Mnemonic of a row.
QString row_summary(QTableView* g, int row) {
    QStringList s;
    for (KNXColumn c : {KNXColumn::Destination_Address, KNXColumn::Source_Address, KNXColumn::Position,
                        KNXColumn::Bit_Mode, KNXColumn::Length, KNXColumn::Mnemonic})
        s << cell(g, row, col(c));
    return s.join(QLatin1Char('|'));
}

// The editor on a configuration with the document above, its file dialog and import dialog
// answered by the test.
struct Editor {
    Workspace ws;
    std::unique_ptr<TFKNXAccess> d;
    QStringList chosen;         // files the file dialog returns, one per call
    QStringList folders;        // folders the file dialog started in
    bool press_import = true;   // the import dialog: Import when it is offered, else Cancel
    std::function<void(EtsImportDialog&)> choose;   // choices made before that
    int dialogs = 0;
    int offered_added = -1;     // rows the last import dialog offered to add

    Editor() {
        write_file(ws.state.File_KNX_SetAccess, Knx_Document);
        write_file(ws.state.File_ParGen, Par_Gen);
        d = std::make_unique<TFKNXAccess>(ws.state, ws.lang, ws.prompter, nullptr);
        d->ets_transfer()->set_file_chooser([this](QWidget*, const QString&, const QString& folder, const QString&) {
            folders << folder;
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
        d->ets_transfer()->set_dialog_runner([this](EtsImportDialog& dialog) {
            ++dialogs;
            if (choose) choose(dialog);
            offered_added = dialog.plan().count(cx::EtsImportEntry::Added);
            auto* import = find<QPushButton>(&dialog, "Btn_Import");
            if (press_import && import->isEnabled()) {
                import->click();
                return int(QDialog::Accepted);
            }
            find<QPushButton>(&dialog, "Btn_Cancel")->click();
            return int(QDialog::Rejected);
        });
        d->show();
    }
    QTableView* grid() const { return knx_grid(d.get()); }
    // The user picks the entry of the grid's menu (or presses its key) and chooses `file`.
    void import(const std::filesystem::path& file) {
        chosen << qpath(file);
        action()->trigger();
    }
    QAction* action() const { return d->findChild<QAction*>(QStringLiteral("Act_Import_Ets")); }
};

}  // namespace

class EtsTransferTest : public QObject {
    Q_OBJECT
private slots:
    void entry_is_in_the_grid_menu_on_a_free_key();
    void import_lands_rows_undoes_in_one_step_and_saves_data();
    void import_lands_rows_undoes_in_one_step_and_saves();
    void refused_files_leave_the_grid_untouched_data();
    void refused_files_leave_the_grid_untouched();
    void cancel_leaves_the_grid_untouched();
    void report_lists_skipped_addresses_with_reasons();
    void update_changes_rows_in_place_in_one_step();
};

// The entry sits in the grid's menu with a key no other action of the editor uses, shown in its
// tooltip; the file dialog starts in the configuration folder, then where the last file was.
void EtsTransferTest::entry_is_in_the_grid_menu_on_a_free_key() {
    Editor e;
    QAction* a = e.action();
    QVERIFY(a);
    QVERIFY(e.d->grid_menu()->actions().contains(a));
    QCOMPARE(a->text(), e.ws.text(cx::Text_Ets_Import_Action));
    QVERIFY(!a->shortcut().isEmpty());
    QVERIFY(a->toolTip().contains(a->shortcut().toString(QKeySequence::NativeText)));

    QList<QAction*> actions = e.d->findChildren<QAction*>();
    for (QAction* other : actions) {
        if (other == a) continue;
        for (const QKeySequence& k : other->shortcuts())
            QVERIFY2(k != a->shortcut(), qPrintable(other->text() + " has the same key"));
    }

    e.d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.d.get()));
    e.grid()->setFocus();
    QTest::keySequence(e.grid(), a->shortcut());
    QCOMPARE(e.folders, QStringList{qpath(e.ws.state.Active_Conf_Folder)});
    e.import(Fixtures / "export.xml");
    e.action()->trigger();
    QCOMPARE(e.folders.size(), 3);
    QCOMPARE(e.folders.last(), qpath(Fixtures));
}

void EtsTransferTest::import_lands_rows_undoes_in_one_step_and_saves_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("rows");   // rows 2.. as row_summary shows them

    // The byte row at 0 stays; 16- and 8-bit objects take the next bytes, the 1- and 4-bit ones
    // share one byte by bit number.
    const QStringList rows = {
        "3/1/7|1.1.77|1|No|2|Kitchen setpoint",
        "3/1/8|1.1.77|3|No|1|Kitchen valve",
        "1/0/1|1.1.77|4|0|1|Küche Decke",
        "1/0/2|1.1.77|4|1|4|Dimmer; \"Bar\"",
    };
    QTest::newRow("CSV 3/1") << "3-1-semicolon-utf8.csv" << rows;
    QTest::newRow("XML") << "export.xml" << rows;
}

void EtsTransferTest::import_lands_rows_undoes_in_one_step_and_saves() {
    QFETCH(QString, file);
    QFETCH(QStringList, rows);
    Editor e;
    QTableView* g = e.grid();
    const QStringList before = grid_cells(g);

    e.import(Fixtures / ss(file));
    QCOMPARE(e.dialogs, 1);
    QStringList landed;
    for (int r = 2; r < 2 + rows.size(); ++r) landed << row_summary(g, r);
    QCOMPARE(landed, rows);
    QCOMPARE(row_summary(g, 1), QString("2/2/2|1.1.1|0|No|1|kept"));
    QCOMPARE(cell(g, 2 + rows.size(), col(KNXColumn::Destination_Address)), QString());
    QVERIFY(ticked(g, 2, col(KNXColumn::Enable)) && ticked(g, 2, col(KNXColumn::On_Change)));
    QVERIFY(!ticked(g, 2, col(KNXColumn::On_Timer)));
    QCOMPARE(cell(g, 2, col(KNXColumn::APCI)), QString("Write"));
    QCOMPARE(g->currentIndex().row() + 1, 2);   // the first new row is shown
    QVERIFY(e.d->is_changed());
    QCOMPARE(read_bytes(e.ws.state.File_KNX_SetAccess), Knx_Document);   // unsaved until OK

    // One undo removes every row of the import, exactly.
    QCOMPARE(e.d->history()->count(), 1);
    e.d->history()->undo();
    QCOMPARE(grid_cells(g), before);
    e.d->history()->redo();
    QCOMPARE(row_summary(g, 2), rows[0]);

    click(e.d.get(), "Btn_OK");
    QVERIFY2(e.ws.prompter.shown.size() == 1, qPrintable(e.ws.prompter.texts().join('\n')));   // the report
    QVERIFY(!e.d->isVisible());
    QCOMPARE(stored_rows(e.ws.state.File_KNX_SetAccess, "KNX_in_Write").size(), rows.size() + 1);
    for (const cx::DocumentCheck& c : cx::check_configuration(e.ws.state.Active_Conf_Folder, e.ws.lang)) {
        QVERIFY2(!c.error, c.error ? c.error->c_str() : "");
        QVERIFY2(c.failures.empty(), c.failures.empty() ? "" : c.failures.front().c_str());
    }
    const cx::MemoryMap map(cx::read_memory_use(e.ws.state.Active_Conf_Folder));
    QVERIFY(cx::conflict_warnings(map, e.ws.lang).empty());

    // The same file again: the dialog offers nothing to add, and nothing changes.
    e.d->show();
    const QStringList saved = grid_cells(g);
    e.import(Fixtures / ss(file));
    QCOMPARE(e.offered_added, 0);
    QCOMPARE(grid_cells(g), saved);
    QVERIFY(!e.d->is_changed());
}

void EtsTransferTest::refused_files_leave_the_grid_untouched_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("reason");   // the text of the reason
    QTest::addColumn<qint64>("size");   // the file grown to this size (sparse); 0: as written

    QTest::newRow("older XML format") << read_bytes(Fixtures / "older-format.xml") << cx::Text_Ets_Xml_Without_Dpts << qint64(0);
    QTest::newRow("junk") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0garbage", 16) << cx::Text_Ets_Not_Text << qint64(0);
    QTest::newRow("a spreadsheet of something else") << QByteArray("Name;Price\nApple;3\n")
                                                     << cx::Text_Ets_No_Address_Column << qint64(0);
    QTest::newRow("empty") << QByteArray() << cx::Text_Ets_Empty << qint64(0);
    QTest::newRow("larger than any export") << QByteArray("\"Group name\";\"Address\"\n")
                                            << cx::Text_Ets_File_Too_Large << qint64(cx::Ets_Export_Max_Bytes + 1);
}

void EtsTransferTest::refused_files_leave_the_grid_untouched() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, reason);
    QFETCH(qint64, size);
    Editor e;
    const QStringList before = grid_cells(e.grid());
    const std::filesystem::path file = e.ws.state.Active_Conf_Folder / "export.xml";
    write_file(file, bytes);
    if (size > 0) std::filesystem::resize_file(file, static_cast<std::uintmax_t>(size));

    e.import(file);
    QCOMPARE(e.dialogs, 0);
    QCOMPARE(e.ws.prompter.shown.size(), size_t(1));
    QCOMPARE(e.ws.prompter.shown[0].kind, ScriptedPrompter::Shown::Error);
    const QString message = e.ws.prompter.last();
    if (reason != cx::Text_Ets_File_Too_Large)
        QVERIFY2(message.startsWith(e.ws.text(cx::Text_Ets_Cannot_Import, {"export.xml", ""})), qPrintable(message));
    // The reader's own words, whatever it fills in.
    QString pattern = QRegularExpression::escape(e.ws.text(reason));
    pattern.replace(QRegularExpression(QStringLiteral("\\\\%\\d")), QStringLiteral(".*"));
    QVERIFY2(message.contains(QRegularExpression(pattern)), qPrintable(message));
    QCOMPARE(grid_cells(e.grid()), before);
    QVERIFY(!e.d->is_changed());
}

void EtsTransferTest::cancel_leaves_the_grid_untouched() {
    Editor e;
    const QStringList before = grid_cells(e.grid());
    e.press_import = false;
    e.import(Fixtures / "export.xml");
    QCOMPARE(e.dialogs, 1);
    QVERIFY(e.offered_added > 0);
    QCOMPARE(grid_cells(e.grid()), before);
    QVERIFY(!e.d->is_changed());
    QVERIFY(e.ws.prompter.shown.empty());

    // A file dialog closed without a file does nothing at all.
    e.action()->trigger();
    QCOMPARE(e.dialogs, 1);
    QVERIFY(e.ws.prompter.shown.empty());
}

// Every address left out is in the report with its line and reason; a long list is cut in the
// text and given whole in the details.
void EtsTransferTest::report_lists_skipped_addresses_with_reasons() {
    Editor e;
    const std::filesystem::path file = e.ws.state.Active_Conf_Folder / "mixed.csv";
    QByteArray csv = "\"Group name\";\"Address\";\"Central\";\"Unfiltered\";\"Description\";\"DatapointType\";\"Security\"\n"
                     "\"Light\";\"1/0/1\";\"\";\"\";\"\";\"DPST-1-1\";\"Auto\"\n"
                     "\"Again\";\"1/0/1\";\"\";\"\";\"\";\"DPST-1-1\";\"Auto\"\n"
                     "\"Plain\";\"1/0/2\";\"\";\"\";\"\";\"\";\"Auto\"\n"
                     "\"Odd\";\"1/0/3\";\"\";\"\";\"\";\"DPST-999-1\";\"Auto\"\n"
                     "\"Zero\";\"0/0/0\";\"\";\"\";\"\";\"DPST-1-1\";\"Auto\"\n"
                     "\"Present\";\"2/2/2\";\"\";\"\";\"\";\"DPST-5-1\";\"Auto\"\n";
    write_file(file, csv);
    e.import(file);
    QCOMPARE(e.ws.prompter.shown.size(), size_t(1));
    QCOMPARE(e.ws.prompter.shown[0].kind, ScriptedPrompter::Shown::Inform);
    const QString report = e.ws.prompter.last();
    auto line = [&](const char* n, const char* address, const char* name, int reason) {
        return e.ws.text(cx::Text_Ets_Skipped_Line, {n, address, name, e.ws.lang.text(reason)});
    };
    QVERIFY2(report.startsWith(e.ws.text(cx::Text_Ets_Report,
                                         {"mixed.csv", "1 added, 0 updated, 5 skipped"})),
             qPrintable(report));
    for (const QString& l : {line("3", "1/0/1", "Again", cx::Text_Ets_Skip_Duplicate),
                             line("4", "1/0/2", "Plain", cx::Text_Ets_Skip_No_Dpt),
                             line("5", "1/0/3", "Odd", cx::Text_Ets_Skip_Unknown_Dpt),
                             line("6", "0/0/0", "Zero", cx::Text_Ets_Skip_Not_Group_Address),
                             line("7", "2/2/2", "Present", cx::Text_Ets_Skip_Present)})
        QVERIFY2(report.contains(l), qPrintable(report + "\nlacks: " + l));

    // Forty addresses without a type: the text lists the first few, the details all of them.
    Editor many;
    QByteArray long_csv = "\"Group name\";\"Address\";\"Central\";\"Unfiltered\";\"Description\";\"DatapointType\";\"Security\"\n";
    for (int i = 1; i <= 40; ++i)
        long_csv += "\"n" + QByteArray::number(i) + "\";\"5/0/" + QByteArray::number(i) + "\";\"\";\"\";\"\";\"\";\"\"\n";
    long_csv += "\"ok\";\"5/1/1\";\"\";\"\";\"\";\"DPT-5\";\"\"\n";
    write_file(file, long_csv);
    many.import(file);
    const QString text = many.ws.prompter.last();
    QVERIFY(text.contains(line("2", "5/0/1", "n1", cx::Text_Ets_Skip_No_Dpt)));
    QVERIFY(text.contains(many.ws.text(cx::Text_Ets_Report_More, {"28"})));
    // Without a box that unfolds, the details follow the text: every address is there.
    QVERIFY(text.contains(line("41", "5/0/40", "n40", cx::Text_Ets_Skip_No_Dpt)));
}

// Updating rows already in the table changes them where they are, in the same single step as
// the rows added.
void EtsTransferTest::update_changes_rows_in_place_in_one_step() {
    Editor e;
    QTableView* g = e.grid();
    const std::filesystem::path file = e.ws.state.Active_Conf_Folder / "update.csv";
    write_file(file, "\"Group name\";\"Address\";\"Central\";\"Unfiltered\";\"Description\";\"DatapointType\";\"Security\"\n"
                     "\"Renamed\";\"2/2/2\";\"\";\"\";\"\";\"DPST-7-1\";\"Auto\"\n"
                     "\"New\";\"4/0/1\";\"\";\"\";\"\";\"DPST-1-1\";\"Auto\"\n");
    const QStringList before = grid_cells(g);
    e.choose = [](EtsImportDialog& dialog) { find<QCheckBox>(&dialog, "CB_Update")->setChecked(true); };
    e.import(file);
    QCOMPARE(row_summary(g, 1), QString("2/2/2|1.1.1|0|No|2|Renamed"));
    QCOMPARE(row_summary(g, 2), QString("4/0/1|1.1.77|2|0|1|New"));
    QCOMPARE(e.d->history()->count(), 1);
    e.d->history()->undo();
    QCOMPARE(grid_cells(g), before);
}

QTEST_MAIN(EtsTransferTest)
#include "EtsTransferTest.moc"
