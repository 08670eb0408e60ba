// The CSV import and the import-from-ETS dialogs, offscreen: what they show for a file and what
// their choices make of it.
#include <QCheckBox>
#include "support/EnglishTexts.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/interchange/EtsExport.h"
#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"
#include "gui/editors/CsvImportDialog.h"
#include "gui/editors/EtsImportDialog.h"

using namespace cx::gui;

namespace {

using cx::test::english;

// Like the kit's find, but it takes any QObject as parent. qFatal ends the whole run when a named
// child is missing.
template <class W>
W* child(QObject* parent, const char* name) {
    W* w = parent->findChild<W*>(QString::fromLatin1(name));
    if (!w) qFatal("no child %s", name);
    return w;
}

}  // namespace

class InterchangeDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void csv_errors_are_listed_and_good_rows_taken_only_on_request();
    void ets_choices_change_the_preview_and_bad_ones_block_the_import();
};

void InterchangeDialogsTest::csv_errors_are_listed_and_good_rows_taken_only_on_request() {
    cx::AccessDocument doc(cx::pdo_schema());
    doc.table(0).set_cell(1, 1, "0x100");
    const std::string csv =
        "COB-ID;Dimension;Address_B1;TimeOut;Mnemonic\r\n0x181;1;0;0;good\r\n0x900;1;0;0;bad\r\n";
    CsvImportDialog d(english(), doc, 0, QStringLiteral("/tmp/pdo.csv"), csv, nullptr);
    auto* import = child<QPushButton>(&d, "Btn_Import");
    auto* keep = child<QCheckBox>(&d, "CB_Keep_Good");
    QCOMPARE(d.LB_Errors()->count(), 1);
    QCOMPARE(d.LB_Errors()->item(0)->text(),
             QStringLiteral("Line 3, COB-ID: !! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"));
    QCOMPARE(child<QLabel>(&d, "L_File")->text(), QStringLiteral("pdo.csv: 2 lines, semicolon-separated, UTF-8"));
    QVERIFY(!import->isEnabled());
    keep->setChecked(true);
    QVERIFY(import->isEnabled());
    QCOMPARE(d.reading().rows.size(), size_t(1));
    QCOMPARE(d.reading().first_row, 1);
    child<QRadioButton>(&d, "RB_Append")->setChecked(true);
    QCOMPARE(d.mode(), cx::ImportMode::Append);
    QCOMPARE(d.reading().first_row, 2);
    QVERIFY(import->isEnabled());
}

// The export yields four addresses to add and one without a datapoint type, which is skipped.
// "1.1.200" is handed to the dialog as its starting source address.
void InterchangeDialogsTest::ets_choices_change_the_preview_and_bad_ones_block_the_import() {
    const cx::EtsReadResult read = cx::read_ets_export(
        cx::read_file(std::filesystem::path(CX_FIXTURES_DIR) / "ets" / "export.xml"));
    QVERIFY(read.result);
    cx::AccessDocument doc(cx::knx_access_schema());
    EtsImportDialog d(english(), QStringLiteral("export.xml"), *read.result, doc.table(0), "1.1.200", nullptr);
    auto* import = child<QPushButton>(&d, "Btn_Import");
    QCOMPARE(d.preview()->model()->rowCount(), 4);
    // What the import decides per address comes first, in sight without scrolling.
    const QAbstractItemModel* preview = d.preview()->model();
    QStringList first;
    // Preview columns 1 to 5 hold the per-address decisions. Column 0 is left out, and the count
    // is Mnemonic's column plus one.
    for (int c = 1; c <= 5; ++c) first << preview->headerData(c, Qt::Horizontal).toString() + "=" + preview->index(0, c).data().toString();
    QCOMPARE(first.join(QLatin1Char(' ')),
             QStringLiteral("Dest/Group=3/1/7 Mnemonic=Kitchen setpoint Position=0 Bit Mode=No Length=2"));
    QCOMPARE(preview->columnCount(), cx::col(cx::KNXColumn::Mnemonic) + 1);
    QCOMPARE(d.LB_Skipped()->count(), 1);
    QCOMPARE(d.LB_Skipped()->item(0)->text(), QStringLiteral("Line 15: 1/0/3 Spare: no datapoint type"));
    QVERIFY(import->isEnabled());

    child<QCheckBox>(&d, "CB_On_Change")->setChecked(false);
    // new_rows have no column 0, so a grid column c is found at index c - 1.
    QCOMPARE(d.plan().new_rows[0][cx::col(cx::KNXColumn::On_Change) - 1], std::string("N"));
    // Ticking this box lets the address that had no type through, so the preview gains it and the
    // skipped list is emptied.
    child<QCheckBox>(&d, "CB_Size_Without_Dpt")->setChecked(true);
    QCOMPARE(d.preview()->model()->rowCount(), 5);
    QCOMPARE(d.LB_Skipped()->count(), 0);

    // "1.1.300" is refused: Import is disabled and the problem label names the Source Address.
    // "1.1.30" is accepted, and it becomes the source of each new row.
    child<QLineEdit>(&d, "E_Source")->setText(QStringLiteral("1.1.300"));
    QVERIFY(!import->isEnabled());
    QVERIFY(child<QLabel>(&d, "L_Problem")->text().contains(QStringLiteral("Source Address")));
    child<QLineEdit>(&d, "E_Source")->setText(QStringLiteral("1.1.30"));
    QVERIFY(import->isEnabled());
    QCOMPARE(d.plan().new_rows[0][cx::col(cx::KNXColumn::Source_Address) - 1], std::string("1.1.30"));
}

QTEST_MAIN(InterchangeDialogsTest)
#include "InterchangeDialogsTest.moc"
