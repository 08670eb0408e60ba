/*
 * Builds the main configurator window in a temporary folder and checks its start-up, layout,
 * button refusals, settings persistence, language loading and the dialogs its buttons open. The
 * Window helper owns the folder, a scripted prompter and a link recorder. It creates the window in
 * open() and finds children by object name, aborting the run when one is missing. Because a modal
 * dialog blocks the clicking call, tests arm a zero-delay single-shot timer before the click. The
 * timer then runs inside the dialog's event loop, inspects the dialog and closes it, and the click
 * returns. Settings are seeded with settings_with before open() and read back from the settings
 * file after close().
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/analysis/TFMemoryMap.h"
#include "gui/editors/AccessTableDialog.h"
#include "core/analysis/MemoryUse.h"
#include "support/RecordingLinkOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using cx::gui::TFTrelmareFirmWare;
using cx::gui::test::ScriptedPrompter;

namespace {

// The exact text the window writes on close when it started without a settings file;
// first_start_in_an_empty_folder compares it byte for byte.
const char* const Default_Settings =
    "<Conf_Settings><lastproj><projectname></projectname></lastproj>"
    "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
    "<lastlang><language>English</language></lastlang>"
    "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update></lastinternet>"
    "</Conf_Settings>";

// Builds a settings document that names a project and a language. An empty project string leaves
// the project element empty.
std::string settings_with(const std::string& project, const std::string& language) {
    return "<Conf_Settings><lastproj><projectname>" + project + "</projectname></lastproj>"
           "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd><lastlang><language>" + language +
           "</language></lastlang><lastinternet><enable_internet>0</enable_internet>"
           "<enable_update>0</enable_update></lastinternet></Conf_Settings>";
}

// Closes whatever modal dialog the click opens, so the click returns; the timer dies with the
// click when nothing modal opened.
void click_dismissing_modal(QAbstractButton* button) {
    QTimer dismiss;
    dismiss.setSingleShot(true);
    // A QDialog is rejected, so its exec loop returns; any other modal widget is closed.
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
        }
    });
    // A zero delay makes the timer run on the first event-loop pass. A modal dialog's own loop
    // provides that pass while the click is still in progress.
    dismiss.start(0);
    QTest::mouseClick(button, Qt::LeftButton);
}

// w is declared last, so it is destroyed first, before the link recorder, prompter and folder it
// was built on.
struct Window {
    cx::test::TempDir dir;
    ScriptedPrompter prompter;
    cx::gui::test::RecordingLinkOpener links;
    std::unique_ptr<TFTrelmareFirmWare> w;

    // Nothing here may reach the internet: links are recorded, the version service is loopback.
    void open() {
        // Calling open() again replaces the unique_ptr, which destroys any earlier window first.
        w = std::make_unique<TFTrelmareFirmWare>(dir.path(), prompter, nullptr,
                                                 cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
    }
    template <class T = QWidget>
    T* find(const char* name) {
        // The search covers all descendants. qFatal aborts the whole run, so a renamed widget
        // fails at once instead of being dereferenced as null.
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        if (!found) qFatal("no widget %s", name);
        return found;
    }
    QString text(const char* label) { return find<QLabel>(label)->text(); }
    // Reads a numbered text from the window's current language table, so expectations follow
    // whatever table is loaded.
    QString lang(int n) { return QString::fromStdString(w->Lang_Table().text(n)); }
    // Reads the settings file from the folder root.
    std::string settings() { return cx::read_file(dir.path() / "Trelmar.xml"); }
    void click(const char* button) {
        click_dismissing_modal(find<QAbstractButton>(button));
    }
    // The text of a control in the dialog that a button of the window opens, read while the
    // dialog is open; empty when nothing opened.
    QString dialog_text(const char* button, const char* control) {
        QString text;
        // text is captured by reference. The lambda runs while the click is still blocked inside
        // the dialog, so the reference is still valid when it is written.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (QWidget* c = dialog->findChild<QWidget*>(QString::fromLatin1(control)))
                text = c->property("text").toString();
            dialog->reject();
        });
        QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton);
        return text;
    }
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The constructor itself creates the three folders. The settings file appears only on close,
    // and it then matches Default_Settings exactly.
    void first_start_in_an_empty_folder() {
        Window m;
        m.open();
        for (const char* f : {"MASTER", "PROJECTS", "LANGUAGE"}) QVERIFY(fs::is_directory(m.dir.path() / f));
        QCOMPARE(m.text("L_Name_Conf"), QStringLiteral("None Configuration Opened "));
        QCOMPARE(m.text("L_Name_Conf_L2"), QStringLiteral("Use Step1 to open or create new configuration"));
        QCOMPARE(m.w->windowTitle(), QStringLiteral("Norvane - Configurator CX4410 - CANopen / KNX "));
        QCOMPARE(m.text("L_SW_Code"), QStringLiteral("CX4410"));
        QCOMPARE(m.text("L_SW_Desc"), QStringLiteral("CANopen / KNX - Converter"));
        QCOMPARE(m.find<QAbstractButton>("Btn_CANopen_EDS")->text(), QStringLiteral("EDS File"));
        QCOMPARE(m.find("Btn_Close")->toolTip(), QStringLiteral("Close Configurator"));
        QVERIFY(!fs::exists(m.dir.path() / "Trelmar.xml"));

        m.w->show();
        QVERIFY(m.w->close());
        QCOMPARE(m.settings(), std::string(Default_Settings));
        QVERIFY(m.prompter.shown.empty());
    }

    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // geometry() is relative to each widget's parent, so these rectangles hold only while the
        // widget keeps its parent.
        QTest::newRow("Btn_Info") << "Btn_Info" << QRect(516, 8, 50, 50);
        QTest::newRow("Btn_Close") << "Btn_Close" << QRect(632, 8, 50, 50);
        QTest::newRow("Shape2") << "Shape2" << QRect(80, 70, 348, 36);
        QTest::newRow("Btn_New") << "Btn_New" << QRect(80, 112, 170, 36);
        QTest::newRow("Btn_Open") << "Btn_Open" << QRect(258, 112, 170, 36);
        QTest::newRow("Btn_SDO_Client_CANopen") << "Btn_SDO_Client_CANopen" << QRect(80, 288, 170, 36);
        QTest::newRow("Btn_CreateBin") << "Btn_CreateBin" << QRect(80, 420, 170, 36);
        QTest::newRow("Btn_Memory_Map") << "Btn_Memory_Map" << QRect(258, 332, 170, 36);
        QTest::newRow("Btn_Report") << "Btn_Report" << QRect(258, 376, 170, 36);
        QTest::newRow("Shape1") << "Shape1" << QRect(10, 471, 674, 1);
    }
    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        Window m;
        m.open();
        // The window size and three label positions are checked again in every data row.
        QCOMPARE(m.w->size(), QSize(694, 572));
        QCOMPARE(m.find(qPrintable(name))->geometry(), geometry);
        QCOMPARE(m.find("L_Step_1")->pos(), QPoint(16, 128));
        QCOMPARE(m.find("L_Step_8")->pos(), QPoint(16, 436));
        QCOMPARE(m.find("L_Name_Conf_L2")->pos(), QPoint(87, 88));
    }

    void buttons_without_configuration_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("refused");
        // These buttons need an active configuration and must refuse with the error; the buttons
        // below must not show it.
        for (const char* b : {"Btn_Prm_Gen", "Btn_KNX_Access", "Btn_SDO_Server_CANopen", "Btn_SDO_Client_CANopen",
                              "Btn_PDO_CANopen", "Btn_CANopen_EDS", "Btn_CreateBin", "Btn_Memory_Map", "Btn_Report"})
            QTest::newRow(b) << b << true;
        for (const char* b : {"Btn_New", "Btn_Open", "Btn_Info", "Btn_Opz", "Btn_Close"})
            QTest::newRow(b) << b << false;
    }
    void buttons_without_configuration() {
        QFETCH(QString, button);
        QFETCH(bool, refused);
        Window m;
        m.open();
        m.w->show();
        // click() dismisses any modal dialog the button opens, so buttons that open dialogs return
        // here too.
        m.click(qPrintable(button));
        const QStringList refusal{QStringLiteral("Error! Project not Valid")};
        if (refused) {
            QCOMPARE(m.prompter.texts(), refusal);
            QCOMPARE(m.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
            QVERIFY(m.w->isVisible());
            QVERIFY(!fs::exists(m.dir.path() / "Trelmar.xml"));
        } else {
            QVERIFY(!m.prompter.texts().contains(refusal.front()));
        }
        // Only Close ends the run, and it writes the settings.
        QCOMPARE(m.w->isVisible(), button != QLatin1String("Btn_Close"));
        QCOMPARE(fs::exists(m.dir.path() / "Trelmar.xml"), button == QLatin1String("Btn_Close"));
    }

    void memory_map_shows_the_active_configuration() {
        Window m;
        const fs::path conf = m.dir.path() / "PROJECTS" / "Plant";
        fs::create_directories(conf);
        // Only the PDO table is copied into the project folder. The settings name that folder as
        // the last project, so open() makes it active.
        fs::copy_file(fs::path(CX_FIXTURES_DIR) / "analysis" / "small" / "PDO_CANopen.xml", conf / "PDO_CANopen.xml");
        cx::save_file_atomically(m.dir.path() / "Trelmar.xml", settings_with("Plant", "English"));
        m.open();
        m.w->show();
        QString shown;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            // Joins the modal's object name and its description label into one string, then
            // accepts the map so the click returns.
            shown = modal->objectName() + " " + modal->findChild<QLabel*>("L_SW_Desc")->text();
            qobject_cast<QDialog*>(modal)->accept();
        });
        QTest::mouseClick(m.find<QAbstractButton>("Btn_Memory_Map"), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("TFMemoryMap Exchange Memory Map - Plant"));
        QVERIFY(m.prompter.shown.empty());
    }

    void editor_opens_the_map_of_its_tables_and_the_map_opens_rows_in_editors() {
        Window m;
        const fs::path conf = m.dir.path() / "PROJECTS" / "Plant";
        fs::create_directories(conf);
        for (const char* f : {"KNX_SetAccess.xml", "PDO_CANopen.xml"})
            fs::copy_file(fs::path(CX_FIXTURES_DIR) / "analysis" / "small" / f, conf / f);
        cx::save_file_atomically(m.dir.path() / "Trelmar.xml", settings_with("Plant", "English"));
        m.open();
        m.w->show();
        int knx_row_selected = 0;
        bool pdo_opened_without_map_button = false;
        QStringList map_positions;
        // Each nested timer is armed just before the call that opens the next modal level. So it
        // fires inside that level's loop: first the KNX editor, then the memory map, then the PDO
        // editor.
        QTimer::singleShot(0, [&] {
            auto* knx = qobject_cast<cx::gui::AccessTableDialog*>(QApplication::activeModalWidget());
            if (!knx) return;
            // In the KNX editor: an unsaved change moves row 1 to position 60.
            knx->document().table(0).set_cell(1, knx->document().table(0).schema().column_of("Position"), "60");
            QTimer::singleShot(0, [&] {
                auto* map = qobject_cast<cx::gui::TFMemoryMap*>(QApplication::activeModalWidget());
                if (!map) return;
                // In the map: the edited row is where the editor says; a PDO row opens its editor.
                map_positions << QString::number(map->map().uses(60).size()) << QString::number(map->map().uses(10).size());
                QTimer::singleShot(0, [&] {
                    auto* pdo = qobject_cast<cx::gui::AccessTableDialog*>(QApplication::activeModalWidget());
                    pdo_opened_without_map_button =
                        pdo && pdo->objectName() == "TFSet_PDO_Access" && pdo->shown_table() == 1 &&
                        pdo->current_row() == 1 && !pdo->findChild<QWidget*>("Btn_Memory_Map")->isVisible();
                    if (pdo) pdo->reject();
                });
                // Opening a Transmit_PDO row starts the PDO editor modally. The timer armed just
                // above checks it and rejects it, so this call returns.
                map->open_row({cx::MemoryTable::Transmit_PDO, 1});
                // A row of the KNX editor closes the map onto it.
                map->open_row({cx::MemoryTable::KNX, 4});
            });
            QTest::mouseClick(knx->findChild<QAbstractButton*>("Btn_Memory_Map"), Qt::LeftButton);
            // Read after the map has closed; the expected row 4 is the row the map opened.
            knx_row_selected = knx->current_row();
            knx->reject();
        });
        QTest::mouseClick(m.find<QAbstractButton>("Btn_KNX_Access"), Qt::LeftButton);
        QCOMPARE(map_positions, (QStringList{"1", "1"}));  // row 1 left position 10 to the PDO
        QVERIFY(pdo_opened_without_map_button);
        QCOMPARE(knx_row_selected, 4);
        // The map is found by name but no longer visible, so it was closed rather than left open
        // behind the editor.
        QVERIFY(!m.find("TFMemoryMap")->isVisible());
    }

    void report_is_saved_where_the_user_says_and_offers_to_open() {
        Window m;
        const fs::path conf = m.dir.path() / "PROJECTS" / "Plant";
        fs::create_directories(conf);
        fs::copy_file(fs::path(CX_FIXTURES_DIR) / "analysis" / "small" / "PDO_CANopen.xml", conf / "PDO_CANopen.xml");
        cx::save_file_atomically(m.dir.path() / "Trelmar.xml", settings_with("Plant", "English"));
        m.open();
        QString suggested;
        const fs::path out = m.dir.path() / "Plant.pdf";
        // The chooser receives the suggested path, which is captured for the check, and returns
        // the output path; its second argument is ignored.
        m.w->set_report_file_chooser([&](const QString& s, const QString&) {
            suggested = s;
            return QString::fromStdString(out.string());
        });
        // The single true answers the offer to open the report, which sends the file's URL to the
        // link recorder.
        m.prompter.answers = {true};
        QTest::mouseClick(m.find<QAbstractButton>("Btn_Report"), Qt::LeftButton);
        QVERIFY(suggested.endsWith("PROJECTS/Plant/Plant_report.html"));
        // The file written at the returned path starts with the PDF signature, whatever name was
        // suggested.
        QVERIFY(cx::read_file(out).rfind("%PDF-", 0) == 0);
        QCOMPARE(m.links.opened, QStringList{QUrl::fromLocalFile(QString::fromStdString(out.string())).toString()});
    }

    void enter_presses_the_focused_button() {
        Window m;
        m.open();
        m.w->show();
        m.w->activateWindow();
        // Key events reach only the active window, so the test waits until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m.w.get()));
        QWidget* knx = m.find("Btn_KNX_Access");
        knx->setFocus(Qt::TabFocusReason);
        QTest::keyClick(knx, Qt::Key_Return);
        QCOMPARE(m.prompter.texts(), QStringList{QStringLiteral("Error! Project not Valid")});
        QWidget* info = m.find("Btn_Info");   // a picture button takes Enter too
        info->setFocus(Qt::TabFocusReason);
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            opened = d != nullptr;
            if (d) d->reject();
        });
        // Keypad Enter with KeypadModifier is a different key from Return. The Info button must
        // accept it and open a modal dialog.
        QTest::keyClick(info, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(opened);
    }

    void new_configuration_reaches_the_settings_only_at_close() {
        Window m;
        fs::create_directories(m.dir.path() / "PROJECTS" / "Old");
        cx::save_file_atomically(m.dir.path() / "Trelmar.xml", settings_with("Old", "English"));
        m.open();
        // At start-up the labels show the remembered project read from the settings.
        QCOMPARE(m.text("L_Name_Conf"), m.lang(11));
        QCOMPARE(m.text("L_Name_Conf_L2"), QStringLiteral("Old"));
        m.w->show();

        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // On failure, QVERIFY inside the lambda returns from the lambda only; the failure is
            // still recorded for the test.
            QVERIFY(dialog && dialog->objectName() == QLatin1String("TFNew_Project"));
            QTest::keyClicks(dialog->findChild<QWidget*>("E_New_Proj"), "Fresh");
            QTest::mouseClick(dialog->findChild<QAbstractButton*>("Btn_OK"), Qt::LeftButton);
        });
        QTest::mouseClick(m.find<QAbstractButton>("Btn_New"), Qt::LeftButton);

        QCOMPARE(m.text("L_Name_Conf"), QStringLiteral("Opened Configuration of the Converter : "));
        QCOMPARE(m.text("L_Name_Conf_L2"), QStringLiteral("Fresh"));
        QCOMPARE(m.w->state().File_ParGen, m.dir.path() / "PROJECTS" / "Fresh" / "ParGen.xml");
        // Until close, the settings file still names the old project.
        QVERIFY(m.settings().find("<projectname>Old</projectname>") != std::string::npos);

        // Step buttons now pass the refusal.
        m.click("Btn_Prm_Gen");
        QVERIFY(!m.prompter.texts().contains(m.lang(18)));

        QVERIFY(m.w->close());
        // Close writes the new project name into the settings.
        QVERIFY(m.settings().find("<projectname>Fresh</projectname>") != std::string::npos);
        // The address read at start-up goes back unchanged.
        QVERIFY(m.settings().find("<ipaddress>10.0.0.7</ipaddress>") != std::string::npos);
    }

    void remembered_configuration_whose_folder_is_gone() {
        Window m;
        cx::save_file_atomically(m.dir.path() / "Trelmar.xml", settings_with("Gone", "English"));
        m.open();
        // The remembered name is not made active when its folder is missing, but close still
        // writes it back unchanged.
        QVERIFY(!m.w->state().has_active_configuration());
        QCOMPARE(m.text("L_Name_Conf_L2"), m.lang(10));
        m.click("Btn_KNX_Access");
        QCOMPARE(m.prompter.last(), m.lang(18));
        QVERIFY(m.w->close());
        QVERIFY(m.settings().find("<projectname>Gone</projectname>") != std::string::npos);
    }

    void language_file_and_fallback_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("newButton");
        QTest::addColumn<QString>("written");
        QTest::newRow("file present") << "Deutsch" << "Neue Konfiguration" << "Deutsch";
        // A language without a file falls back to English, and English is what gets written back
        // on close.
        QTest::newRow("file missing") << "Klingon" << "New Configuration" << "English";
    }
    void language_file_and_fallback() {
        QFETCH(QString, language);
        QFETCH(QString, newButton);
        QFETCH(QString, written);
        Window m;
        fs::create_directories(m.dir.path() / "LANGUAGE");
        cx::save_file_atomically(m.dir.path() / "LANGUAGE" / "Deutsch.lng",
                                 "\xEF\xBB\xBFSTR15 = Neue Konfiguration\r\nSTR28 = Jawohl\r\n");
        cx::save_file_atomically(m.dir.path() / "Trelmar.xml", settings_with("", language.toStdString()));
        m.open();
        QCOMPARE(m.find<QAbstractButton>("Btn_New")->text(), newButton);
        // The dialogs carry the table's texts too.
        m.w->show();
        QCOMPARE(m.dialog_text("Btn_New", "Btn_OK"),
                 language == QLatin1String("Deutsch") ? QStringLiteral("Jawohl") : QStringLiteral("OK"));
        QVERIFY(m.w->close());
        QVERIFY(m.settings().find("<language>" + written.toStdString() + "</language>") != std::string::npos);
    }

    void change_language_reaches_every_window_but_not_the_box() {
        Window m;
        m.open();
        m.w->show();
        // One dialog made before the change, one after it.
        QCOMPARE(m.dialog_text("Btn_New", "Btn_Cancel"), QStringLiteral("Cancel"));
        m.w->Lang_Table().set(16, "Oeffnen");
        m.w->Lang_Table().set(9, "Keine");
        m.w->Lang_Table().set(29, "Abbrechen");
        m.w->Lang_Table().set(35, "Liste");
        // Change_Language reapplies the edited table to the main window and to dialogs that
        // already exist, as the two checks after it show.
        m.w->Change_Language();
        QCOMPARE(m.find<QAbstractButton>("Btn_Open")->text(), QStringLiteral("Oeffnen"));
        QCOMPARE(m.find("TFNew_Project")->findChild<QAbstractButton*>("Btn_Cancel")->text(),
                 QStringLiteral("Abbrechen"));
        // The Open dialog is first shown after the change and reads the table directly.
        QCOMPARE(m.dialog_text("Btn_Open", "Label1"), QStringLiteral("Liste"));
        // Text 9 was changed, yet the configuration label keeps its English text.
        QCOMPARE(m.text("L_Name_Conf"), QStringLiteral("None Configuration Opened "));
    }

    void failed_save_is_reported_and_the_window_still_closes() {
        Window m;
        m.open();
        // A folder where the settings file should be cannot be replaced.
        fs::create_directory(m.dir.path() / "Trelmar.xml");
        m.w->show();
        QVERIFY(m.w->close());
        QVERIFY(!m.w->isVisible());
        // Exactly one message is shown; it is an error and it names the settings file.
        QCOMPARE(m.prompter.shown.size(), size_t(1));
        QCOMPARE(m.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
        QVERIFY2(m.prompter.last().contains(QStringLiteral("Trelmar.xml")), qPrintable(m.prompter.last()));
    }

    void start_program_repaints_but_takes_no_input() {
        Window m;
        m.open();
        m.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m.w.get()));
        bool timer_ran = false;
        // The 50 ms timer fires while Start_Program waits for the child process, so events are
        // processed during the wait.
        QTimer::singleShot(50, [&] {
            timer_ran = true;
            // A click during the wait: unanswered it would show text 18 now or after the wait.
            QTest::mouseClick(m.find<QAbstractButton>("Btn_Prm_Gen"), Qt::LeftButton);
            QTest::keyClick(m.w.get(), Qt::Key_Escape);
        });
        // Runs a shell that sleeps 0.4 s. timer_ran shows that events kept being processed
        // meanwhile, yet the click and the Escape key queued in that time had no effect.
        const auto run = m.w->Start_Program("/bin/sh", {"-c", "sleep 0.4"});
        QCOMPARE(run.outcome, cx::ProgramRun::Outcome::Ended);
        QVERIFY(timer_ran);
        // Flushes any input deferred during the wait, so a postponed click would show its message
        // now.
        QCoreApplication::processEvents();
        QVERIFY(m.prompter.shown.empty());
        QVERIFY(m.w->isVisible());
        // Input works again afterwards.
        m.click("Btn_Prm_Gen");
        // Once the wait is over, the same click reaches the button and shows text 18.
        QCOMPARE(m.prompter.texts(), QStringList{m.lang(18)});
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
