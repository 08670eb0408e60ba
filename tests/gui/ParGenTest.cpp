/*
 * Tests the communication parameters dialog, with its collapsible KNX, CANopen and Ethernet
 * groups, and the main window buttons that open the editors. Each test builds the dialog on a
 * Workspace and acts through real clicks and key presses via the helpers below. It then checks
 * widget geometry and visibility, the messages recorded by the prompter, or the ParGen document on
 * disk. Validation, layout and focus cases are table driven: a _data method lists the rows, and
 * its partner fetches them with QFETCH.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "EditorTestKit.h"
#include "core/editors/ParGenDocument.h"
#include "gui/editors/TFParGen.h"
#include "gui/shell/TFTrelmareFirmWare.h"

#include <QTimer>

using namespace cx::gui;
using namespace cx::gui::test;

namespace {

// Object names of the three groups, top to bottom, in the same order as the tops and heights
// columns.
const char* const Groups[3] = {"GB_KNX", "GB_CANopen", "GB_Modbus_TCP_Slave"};

// Group names map to the buttons Btn_<group>_Collapse and Btn_<group>_Expande.
void collapse(TFParGen& d, const QString& group) {
    click(&d, ("Btn_" + group + "_Collapse").toLatin1().constData());
}
void expand(TFParGen& d, const QString& group) {
    click(&d, ("Btn_" + group + "_Expande").toLatin1().constData());
}

// Replaces a field's text by typing.
void type_field(TFParGen& d, const QString& name, const QString& text) {
    // Goes through key events, as a user's edit does, so the dialog sees the change.
    auto* e = find<QLineEdit>(&d, name.toLatin1().constData());
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// A click on the box of a check box, where a user aims.
void tick(TFParGen& d, const char* name) {
    auto* box = find<QCheckBox>(&d, name);
    // The click lands 6 pixels from the left edge at half height.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

}  // namespace

class ParGenTest : public QObject {
    Q_OBJECT
private slots:
    void layout_follows_the_collapsed_groups_data();
    void layout_follows_the_collapsed_groups();
    void collapse_state_survives_reopening();
    void dot_in_an_octet_field_moves_the_focus_data();
    void dot_in_an_octet_field_moves_the_focus();
    void validation_through_the_dialog_data();
    void validation_through_the_dialog();
    void cancel_asks_only_after_a_change();
    void close_box_neither_asks_nor_stores();
    void document_round_trip_keeps_field_texts();
    void missing_document_shows_and_stores_defaults();
    void unreadable_document_is_reported_and_defaults_shown();
    void failed_save_is_reported_and_the_dialog_stays_open();
    void texts_follow_the_language();
    void window_above_the_screen_moves_to_the_top();
    void main_window_buttons_open_the_editors_data();
    void main_window_buttons_open_the_editors();
};

void ParGenTest::layout_follows_the_collapsed_groups_data() {
    QTest::addColumn<QStringList>("collapsed");
    QTest::addColumn<QList<int>>("tops");     // KNX, CANopen, Ethernet
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("client");

    // Expected geometry follows one pattern: each group starts 6 below the one above, a collapsed
    // group is 26 tall, OK and Cancel sit 13 below the last group, and the window is 41 taller
    // than their top. With KNX collapsed, CANopen starts at 70 + 26 + 6 = 102, Ethernet at 102 +
    // 193 + 6 = 301, the buttons at 301 + 190 + 13 = 504, and the height is 545.
    QTest::newRow("all expanded") << QStringList{} << QList<int>{70, 167, 366}
                                  << QList<int>{91, 193, 190} << 569 << 610;
    QTest::newRow("KNX collapsed") << QStringList{"GB_KNX"} << QList<int>{70, 102, 301}
                                   << QList<int>{26, 193, 190} << 504 << 545;
    QTest::newRow("CANopen collapsed") << QStringList{"GB_CANopen"} << QList<int>{70, 167, 199}
                                       << QList<int>{91, 26, 190} << 402 << 443;
    QTest::newRow("Ethernet collapsed") << QStringList{"GB_Modbus_TCP_Slave"}
                                        << QList<int>{70, 167, 366} << QList<int>{91, 193, 26}
                                        << 405 << 446;
    QTest::newRow("all collapsed") << QStringList{"GB_KNX", "GB_CANopen", "GB_Modbus_TCP_Slave"}
                                   << QList<int>{70, 102, 134} << QList<int>{26, 26, 26} << 173
                                   << 214;
}

void ParGenTest::layout_follows_the_collapsed_groups() {
    QFETCH(QStringList, collapsed);
    QFETCH(QList<int>, tops);
    QFETCH(QList<int>, heights);
    QFETCH(int, buttons);
    QFETCH(int, client);

    Workspace ws;
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    for (const QString& g : collapsed) collapse(d, g);

    for (int g = 0; g < 3; ++g) {
        const QGroupBox* box = find<QGroupBox>(&d, Groups[g]);
        // Left edge and width stay the same whether a group is collapsed or not.
        QCOMPARE(box->x(), 8);
        QCOMPARE(box->width(), 296);
        QCOMPARE(box->y(), tops[g]);
        QCOMPARE(box->height(), heights[g]);
        const bool is_collapsed = collapsed.contains(Groups[g]);
        const QString name = QString::fromLatin1(Groups[g]);
        // Exactly one of a group's two buttons shows: collapse while expanded, expand while
        // collapsed.
        QCOMPARE(find<QWidget>(&d, ("Btn_" + name + "_Collapse").toLatin1())->isVisible(),
                 !is_collapsed);
        QCOMPARE(find<QWidget>(&d, ("Btn_" + name + "_Expande").toLatin1())->isVisible(),
                 is_collapsed);
    }
    QCOMPARE(find<QWidget>(&d, "Btn_OK")->y(), buttons);
    QCOMPARE(find<QWidget>(&d, "Btn_Cancel")->y(), buttons);
    QCOMPARE(d.width(), 312);
    QCOMPARE(d.height(), client);
    // The first row of a collapsed group is hidden, not just clipped.
    QCOMPARE(find<QWidget>(&d, "CB_KNX_Type")->isVisible(), !collapsed.contains("GB_KNX"));
    QCOMPARE(find<QWidget>(&d, "E_ID_CANopen")->isVisible(), !collapsed.contains("GB_CANopen"));
    QCOMPARE(find<QWidget>(&d, "L_Modbus_TCP_Slave_IP_Add")->isVisible(),
             !collapsed.contains("GB_Modbus_TCP_Slave"));

    // Expanding every collapsed group brings back the all-expanded layout.
    for (const QString& g : collapsed) expand(d, g);
    QCOMPARE(find<QGroupBox>(&d, "GB_Modbus_TCP_Slave")->geometry(), QRect(8, 366, 296, 190));
    QCOMPARE(find<QWidget>(&d, "Btn_OK")->y(), 569);
    QCOMPARE(d.height(), 610);
    QVERIFY(find<QWidget>(&d, "CB_KNX_Type")->isVisible());
    QVERIFY(find<QWidget>(&d, "E_ID_CANopen")->isVisible());
}

void ParGenTest::collapse_state_survives_reopening() {
    Workspace ws;
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    collapse(d, "GB_CANopen");
    // Cancel with no edits closes without asking.
    click(&d, "Btn_Cancel");
    QVERIFY(!d.isVisible());

    d.show();
    // The collapse state set before Cancel is kept for the next showing.
    QVERIFY(!d.GB_CANopen_Visible());
    QVERIFY(d.GB_KNX_Visible());
    // Ethernet at 199 and a height of 443 match the CANopen-collapsed row of the layout table.
    QCOMPARE(find<QGroupBox>(&d, "GB_Modbus_TCP_Slave")->y(), 199);
    QVERIFY(find<QWidget>(&d, "Btn_GB_CANopen_Expande")->isVisible());
    QCOMPARE(d.height(), 443);
}

void ParGenTest::dot_in_an_octet_field_moves_the_focus_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("focus_after");
    QTest::addColumn<QString>("text_after");

    // Each row gives the field typed into, the field that must hold the focus afterwards, and the
    // first field's text after typing 10 and a dot.
    QTest::newRow("IP1 to IP2") << "E_IP1_Modbus_TCP_Slave" << "E_IP2_Modbus_TCP_Slave" << "10";
    // The dot jumps from the last IP octet to the first mask octet, and later from the mask on to
    // the gateway.
    QTest::newRow("IP4 to SM1") << "E_IP4_Modbus_TCP_Slave" << "E_SM1_Modbus_TCP_Slave" << "10";
    QTest::newRow("SM4 to GAT1") << "E_SM4_Modbus_TCP_Slave" << "E_GAT1_Modbus_TCP_Slave" << "10";
    // The last gateway octet has no next field, so the dot is dropped and the focus stays.
    QTest::newRow("GAT4 keeps the focus")
        << "E_GAT4_Modbus_TCP_Slave" << "E_GAT4_Modbus_TCP_Slave" << "10";
    // Fields that are not octets keep the dot as text.
    QTest::newRow("KNX ID takes the dot") << "E_ID_DEV_KNX" << "E_ID_DEV_KNX" << "10.";
    QTest::newRow("delay takes the dot") << "E_NO_Delay_CANopen" << "E_NO_Delay_CANopen" << "10.";
}

void ParGenTest::dot_in_an_octet_field_moves_the_focus() {
    QFETCH(QString, field);
    QFETCH(QString, focus_after);
    QFETCH(QString, text_after);

    Workspace ws;
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    // The window must be active for focusWidget to report the field.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* e = find<QLineEdit>(&d, field.toLatin1());
    auto* next = find<QLineEdit>(&d, focus_after.toLatin1());
    const QString next_before = next->text();
    e->setFocus();
    // Cleared first, so the text after typing does not depend on the default.
    e->clear();
    QTest::keyClicks(e, "10.");
    QCOMPARE(e->text(), text_after);
    QCOMPARE(QApplication::focusWidget(), next);
    // The dot must not land in the next field's text.
    if (next != e) QCOMPARE(next->text(), next_before);
}

void ParGenTest::validation_through_the_dialog_data() {
    // Each entry: "field=text", "tick:box" or "collapse:group", applied in order.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("message");   // 0: accepted and stored

    QTest::newRow("defaults pass") << QStringList{} << 0;
    // Blanks around a valid KNX ID pass, and the stored text keeps them.
    QTest::newRow("KNX ID with blanks passes") << QStringList{"E_ID_DEV_KNX= 1.1.200 "} << 0;
    QTest::newRow("KNX ID 0.0.0") << QStringList{"E_ID_DEV_KNX=0.0.0"} << 123;
    QTest::newRow("KNX ID group form") << QStringList{"E_ID_DEV_KNX=1/2/3"} << 123;
    // Fields of a collapsed group are still validated.
    QTest::newRow("KNX ID fails in collapsed group")
        << QStringList{"E_ID_DEV_KNX=16.1.1", "collapse:GB_KNX"} << 123;
    QTest::newRow("IP3 256") << QStringList{"E_IP3_Modbus_TCP_Slave=256"} << 149;
    // With both fields wrong, only one message is expected: the IP field's.
    QTest::newRow("IP before CANopen")
        << QStringList{"E_ID_CANopen=0", "E_IP1_Modbus_TCP_Slave=x"} << 147;
    QTest::newRow("SM4 empty") << QStringList{"E_SM4_Modbus_TCP_Slave="} << 158;
    // Gateway octets are not checked while the gateway box is unticked, and are then stored as
    // typed.
    QTest::newRow("gateway unticked ignores GAT")
        << QStringList{"E_GAT2_Modbus_TCP_Slave=abc"} << 0;
    QTest::newRow("gateway ticked checks GAT")
        << QStringList{"tick:CB_En_GAT_Modbus_TCP_Slave", "E_GAT2_Modbus_TCP_Slave=abc"} << 164;
    QTest::newRow("CANopen ID 128 in collapsed group")
        << QStringList{"E_ID_CANopen=128", "collapse:GB_CANopen"} << 371;
    // The delay is not checked while its box is unticked, and is then stored as typed.
    QTest::newRow("delay unticked ignored") << QStringList{"E_NO_Delay_CANopen=999"} << 0;
    QTest::newRow("delay ticked checked")
        << QStringList{"tick:CB_Net_Ope_CANopen", "E_NO_Delay_CANopen=256"} << 372;
    // 100000 passes and 100001 fails, the edge of the timeout check.
    QTest::newRow("timeout 100000") << QStringList{"E_SDO_TO_CANopen=100000"} << 0;
    QTest::newRow("timeout 100001") << QStringList{"E_SDO_TO_CANopen=100001"} << 373;
}

void ParGenTest::validation_through_the_dialog() {
    QFETCH(QStringList, actions);
    QFETCH(int, message);

    Workspace ws;
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QMap<QString, QString> typed;
    for (const QString& a : actions) {
        if (a.startsWith("tick:")) {
            // mid(5) and mid(9) strip the tick: and collapse: prefixes.
            tick(d, a.mid(5).toLatin1().constData());
        } else if (a.startsWith("collapse:")) {
            collapse(d, a.mid(9));
        } else {
            const QString field = a.section('=', 0, 0);
            // section('=', 1) keeps everything after the first '=', so an action such as SM4=
            // clears the field.
            typed[field] = a.section('=', 1);
            type_field(d, field, typed[field]);
        }
    }
    click(&d, "Btn_OK");

    if (message == 0) {
        QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        // Stored values are read back through load_pargen and compared to the typed texts.
        const cx::ParGen stored = cx::load_pargen(ws.state.File_ParGen);
        if (typed.contains("E_GAT2_Modbus_TCP_Slave"))
            QCOMPARE(qs(stored.Modbus_TCP_Slave_GAT2), typed["E_GAT2_Modbus_TCP_Slave"]);
        if (typed.contains("E_NO_Delay_CANopen"))
            QCOMPARE(qs(stored.CANopen_Delay), typed["E_NO_Delay_CANopen"]);
        if (typed.contains("E_ID_DEV_KNX"))
            QCOMPARE(qs(stored.KNX_ID_DEV), typed["E_ID_DEV_KNX"]);  // stored untrimmed
    } else {
        QCOMPARE(ws.prompter.texts(), QStringList{ws.text(message)});
        QCOMPARE(ws.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
        QVERIFY(d.isVisible());
        // A refused OK writes no document at all.
        QVERIFY(!std::filesystem::exists(ws.state.File_ParGen));
        // Every typed field keeps its text for correction.
        for (auto it = typed.begin(); it != typed.end(); ++it)
            QCOMPARE(find<QLineEdit>(&d, it.key().toLatin1())->text(), it.value());
    }
}

void ParGenTest::cancel_asks_only_after_a_change() {
    Workspace ws;
    // A document that sets only the CANopen ID, to 5, so the field starts at 5.
    write_file(ws.state.File_ParGen, "<Par_Gen><CANopen_IDDev>5</CANopen_IDDev></Par_Gen>");
    // Kept to show later that Cancel did not rewrite the file.
    const QByteArray before = read_bytes(ws.state.File_ParGen);
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);

    d.show();
    click(&d, "Btn_Cancel");
    QVERIFY(ws.prompter.shown.empty());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));

    // Changing a field and changing it back still counts as a change.
    d.show();
    type_field(d, "E_ID_CANopen", "6");
    type_field(d, "E_ID_CANopen", "5");
    // No to the question: the dialog stays open with the edits.
    ws.prompter.answers = {false};
    click(&d, "Btn_Cancel");
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(167)});
    QCOMPARE(ws.prompter.shown.back().kind, ScriptedPrompter::Shown::Confirm);
    QVERIFY(d.isVisible());

    ws.prompter.answers = {true};
    click(&d, "Btn_Cancel");
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // Cancelling with Yes leaves the file byte for byte as it was.
    QCOMPARE(read_bytes(ws.state.File_ParGen), before);

    // A tick counts as a change too; Escape asks like Cancel.
    d.show();
    // Cleared, so the next check sees only the question raised by Escape.
    ws.prompter.shown.clear();
    tick(d, "CB_Set_Ope_CANopen");
    ws.prompter.answers = {false};
    QTest::keyClick(&d, Qt::Key_Escape);
    QCOMPARE(ws.prompter.texts(), QStringList{ws.text(167)});
    QVERIFY(d.isVisible());
}

void ParGenTest::close_box_neither_asks_nor_stores() {
    Workspace ws;
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    type_field(d, "E_ID_CANopen", "9");
    // close() stands for the window's close box.
    d.close();
    QVERIFY(!d.isVisible());
    QVERIFY(ws.prompter.shown.empty());
    QVERIFY(!std::filesystem::exists(ws.state.File_ParGen));
    // The next opening shows the document again, not the abandoned entries.
    d.show();
    // No document exists, so the field shows the default 1 again.
    QCOMPARE(find<QLineEdit>(&d, "E_ID_CANopen")->text(), QString("1"));
    QVERIFY(!d.Is_Change());
}

void ParGenTest::document_round_trip_keeps_field_texts() {
    Workspace ws;
    // Elements out of order, a flag that is not exactly "1", a bit rate outside the list, and
    // CANopen_Delay missing.
    write_file(ws.state.File_ParGen,
               "<Par_Gen><CANopen_SDO_TimeOut>0x10</CANopen_SDO_TimeOut>"
               "<KNX_TYPE>1</KNX_TYPE><KNX_ID_DEV>4552</KNX_ID_DEV>"
               "<Modbus_TCP_Slave_IP1>007</Modbus_TCP_Slave_IP1>"
               "<Modbus_TCP_Slave_EN_GAT>true</Modbus_TCP_Slave_EN_GAT>"
               "<CANopen_BAUDRATE>12</CANopen_BAUDRATE>"
               "<CANopen_Network_Start>1</CANopen_Network_Start></Par_Gen>"
               "<!--SW_VERSION = 1.000-->");
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    // KNX_TYPE 1 shows as KNXnet/IP, and the type box is disabled.
    QCOMPARE(find<QComboBox>(&d, "CB_KNX_Type")->currentText(), QString("KNXnet/IP"));
    QVERIFY(!find<QComboBox>(&d, "CB_KNX_Type")->isEnabled());
    QCOMPARE(find<QLineEdit>(&d, "E_IP1_Modbus_TCP_Slave")->text(), QString("007"));
    // An EN_GAT value of true is not 1, so the box stays unticked.
    QVERIFY(!find<QCheckBox>(&d, "CB_En_GAT_Modbus_TCP_Slave")->isChecked());
    // Bit rate 12 has no entry, so no item is current.
    QCOMPARE(find<QComboBox>(&d, "CB_Baud_CANopen")->currentIndex(), -1);
    QVERIFY(find<QCheckBox>(&d, "CB_Net_Ope_CANopen")->isChecked());
    // The missing delay shows as 0.
    QCOMPARE(find<QLineEdit>(&d, "E_NO_Delay_CANopen")->text(), QString("0"));
    // Loading alone does not count as a change.
    QVERIFY(!d.Is_Change());

    click(&d, "Btn_OK");
    QVERIFY2(ws.prompter.shown.empty(), qPrintable(ws.prompter.last()));
    // Expected content starts from the defaults and takes only the values the dialog shows; EN_GAT
    // and the missing delay stay at their defaults, and the bit rate with no item becomes -1.
    cx::ParGen expected;
    expected.KNX_TYPE = 1;
    expected.KNX_ID_DEV = "4552";
    expected.Modbus_TCP_Slave_IP1 = "007";
    expected.CANopen_BAUDRATE = -1;
    expected.CANopen_Network_Start = true;
    expected.CANopen_SDO_TimeOut = "0x10";
    // A byte comparison, so element order and formatting must equal serialize_pargen's.
    QCOMPARE(read_bytes(ws.state.File_ParGen), QByteArray::fromStdString(cx::serialize_pargen(expected)));
    QVERIFY(read_bytes(ws.state.File_ParGen).contains("<CANopen_BAUDRATE>-1</CANopen_BAUDRATE>"));

    // A second OK without changes writes the same bytes.
    const QByteArray first = read_bytes(ws.state.File_ParGen);
    // The dialog is shown again and OK is pressed without edits.
    d.show();
    click(&d, "Btn_OK");
    QCOMPARE(read_bytes(ws.state.File_ParGen), first);
}

void ParGenTest::missing_document_shows_and_stores_defaults() {
    Workspace ws;
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    QCOMPARE(find<QComboBox>(&d, "CB_KNX_Type")->currentText(), QString("KNX TP"));
    QCOMPARE(find<QLineEdit>(&d, "E_ID_DEV_KNX")->text(), QString("1.1.200"));
    QCOMPARE(find<QComboBox>(&d, "CB_Baud_CANopen")->currentText(), QString("250K"));
    QCOMPARE(find<QLineEdit>(&d, "E_SDO_TO_CANopen")->text(), QString("10000"));
    click(&d, "Btn_OK");
    // The stored document reads back equal to a default-constructed ParGen.
    QVERIFY(cx::load_pargen(ws.state.File_ParGen) == cx::ParGen{});
}

void ParGenTest::unreadable_document_is_reported_and_defaults_shown() {
    Workspace ws;
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    // A first showing of another configuration leaves entries in the fields.
    write_file(ws.state.File_ParGen, "<Par_Gen><CANopen_IDDev>77</CANopen_IDDev></Par_Gen>");
    // The first showing fills the fields from the valid document.
    d.show();
    QCOMPARE(find<QLineEdit>(&d, "E_ID_CANopen")->text(), QString("77"));
    d.close();

    // The closing tag is missing, so the document can no longer be read.
    write_file(ws.state.File_ParGen, "<Par_Gen><CANopen_IDDev>5</CANopen_IDDev>");
    d.show();
    QCOMPARE(ws.prompter.shown.size(), size_t(1));
    QVERIFY2(ws.prompter.last().contains("ParGen.xml"), qPrintable(ws.prompter.last()));
    // The field falls back to the default 1, not the 77 left from before.
    QCOMPARE(find<QLineEdit>(&d, "E_ID_CANopen")->text(), QString("1"));
    QVERIFY(d.isVisible());
}

void ParGenTest::failed_save_is_reported_and_the_dialog_stays_open() {
    Workspace ws;
    // Points into a folder that does not exist, so writing fails.
    ws.state.File_ParGen = ws.state.Active_Conf_Folder / "missing" / "ParGen.xml";
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    type_field(d, "E_ID_CANopen", "12");
    click(&d, "Btn_OK");
    QCOMPARE(ws.prompter.shown.size(), size_t(1));
    QVERIFY2(ws.prompter.last().contains(qpath(ws.state.File_ParGen)), qPrintable(ws.prompter.last()));
    QVERIFY(d.isVisible());
    // The typed value is kept, so the user loses nothing.
    QCOMPARE(find<QLineEdit>(&d, "E_ID_CANopen")->text(), QString("12"));
}

void ParGenTest::texts_follow_the_language() {
    Workspace ws;
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    QCOMPARE(d.windowTitle(), QString("Set Communication"));
    QCOMPARE(find<QGroupBox>(&d, "GB_Modbus_TCP_Slave")->title(), QString(" Ethernet "));
    QCOMPARE(find<QWidget>(&d, "Btn_GB_KNX_Collapse")->toolTip(), QString("Collapse"));
    // Three table entries are changed, then Set_Lang rereads them: the title, a check box text and
    // an expand tooltip.
    ws.lang.set(90, "Kommunikation");
    ws.lang.set(356, "Betriebsbereit");
    ws.lang.set(122, "Aufklappen");
    d.Set_Lang();
    QCOMPARE(d.windowTitle(), QString("Kommunikation"));
    QCOMPARE(find<QCheckBox>(&d, "CB_Set_Ope_CANopen")->text(), QString("Betriebsbereit"));
    QCOMPARE(find<QWidget>(&d, "Btn_GB_CANopen_Expande")->toolTip(), QString("Aufklappen"));
    // The list items are fixed, not translated.
    QCOMPARE(find<QComboBox>(&d, "CB_Baud_CANopen")->itemText(8), QString("1000K"));
}

void ParGenTest::window_above_the_screen_moves_to_the_top() {
    Workspace ws;
    TFParGen d(ws.state, ws.lang, ws.prompter, nullptr);
    d.show();
    // A negative y puts the title bar above the screen.
    d.move(40, -120);
    // FormActivate moves such a window to y 0 and keeps x; a window already at y 30 stays where it
    // is.
    d.FormActivate();
    QCOMPARE(d.pos(), QPoint(40, 0));
    d.move(40, 30);
    d.FormActivate();
    QCOMPARE(d.pos(), QPoint(40, 30));
}

void ParGenTest::main_window_buttons_open_the_editors_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Set Communication") << "Btn_Prm_Gen" << "TFParGen";
    QTest::newRow("KNX Access") << "Btn_KNX_Access" << "TFKNXAccess";
    QTest::newRow("Set SDO Server") << "Btn_SDO_Server_CANopen" << "TFSet_SDO_Server_Access";
    QTest::newRow("Set SDO Client") << "Btn_SDO_Client_CANopen" << "TFSet_SDO_Client_Access";
    QTest::newRow("Set PDO Access") << "Btn_PDO_CANopen" << "TFSet_PDO_Access";
}

void ParGenTest::main_window_buttons_open_the_editors() {
    QFETCH(QString, button);
    QFETCH(QString, dialog);

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // Built with only a folder and a prompter; the configuration is set by hand, and Set_Files is
    // called afterwards.
    TFTrelmareFirmWare main(fspath(dir.path()), prompter);
    main.state().Active_Conf_Name = "Conf";
    main.state().Active_Conf_Folder = main.state().Projects_Folder / "Conf";
    std::filesystem::create_directories(main.state().Active_Conf_Folder);
    main.Set_Files();
    main.show();

    QString opened;
    // Queued before the click, this runs inside the modal dialog's loop: it records the dialog's
    // object name and rejects the dialog so the click returns.
    QTimer::singleShot(0, [&] {
        // If no modal dialog is up, opened stays empty and the comparison fails.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = d->objectName();
            d->reject();
        }
    });
    QTest::mouseClick(main.findChild<QWidget*>(button), Qt::LeftButton);
    QCOMPARE(opened, dialog);
    // Opening an editor on an empty configuration shows no message.
    QVERIFY2(prompter.shown.empty(), qPrintable(prompter.last()));
}

QTEST_MAIN(ParGenTest)
#include "ParGenTest.moc"
