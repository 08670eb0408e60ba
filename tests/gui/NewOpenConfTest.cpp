/*
 * Checks the dialogs that create and open a configuration, both alone on a Fixture state and as
 * reached from the main window's Btn_New and Btn_Open. Widgets are found by object name through
 * child(), which stops the run and names any widget it cannot find. A refused new name must show
 * exactly one error through the ScriptedPrompter and leave the dialog open with no configuration
 * active. The open dialog must list only visible folders and preselect the active one. Modal
 * dialogs opened from the main window are driven by a zero-delay timer queued before the click
 * that opens them.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

#include "core/language/LangTable.h"
#include "core/shell/Configurations.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "gui/shell/TFNew_Project.h"
#include "gui/shell/TFOpenConf.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "support/RecordingLinkOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using cx::gui::TFNew_Project;
using cx::gui::TFOpenConf;
using cx::gui::test::ScriptedPrompter;

namespace {

// Each test's state lives in its own temp dir, with the projects folder created empty so folder()
// can add to it.
struct Fixture {
    cx::test::TempDir dir;
    cx::ShellState state{dir.path()};
    cx::LangTable lang;
    ScriptedPrompter prompter;

    Fixture() {
        lang.Load_Default_Table();
        fs::create_directories(state.Projects_Folder);
    }
    void folder(const char* name) { fs::create_directories(state.Projects_Folder / name); }
    // Language text n as a QString, to compare prompter messages against the loaded table.
    QString text(int n) const { return QString::fromStdString(lang.text(n)); }
};

template <class T = QWidget>
T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no widget %s", name);
    return found;
}

// Item texts of the list in display order.
QStringList items(QListWidget* list) {
    QStringList l;
    for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
    return l;
}

}  // namespace

class NewOpenConfTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the typed name, whether it is submitted by Return in the field rather than by
    // the OK button, and the language text number the single error must show.
    void new_refusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<int>("textNo");
        QTest::newRow("empty, OK") << "" << false << 32;
        QTest::newRow("empty, Enter") << "" << true << 32;
        // The test makes Plant a folder and notes.txt a file, so both names are taken.
        QTest::newRow("existing folder, Enter") << "Plant" << true << 31;
        QTest::newRow("taken by a file, OK") << "notes.txt" << false << 30;
        // Path-like and blank-padded names expect the same text number as the name taken by a
        // file.
        QTest::newRow("path outside, Enter") << "../Escape" << true << 30;
        QTest::newRow("dot dot, OK") << ".." << false << 30;
        QTest::newRow("leading blank, OK") << " Plant2" << false << 30;
        QTest::newRow("trailing blank, Enter") << "Plant2 " << true << 30;
    }
    void new_refusals() {
        QFETCH(QString, name);
        QFETCH(bool, byEnter);
        QFETCH(int, textNo);
        Fixture f;
        f.folder("Plant");
        // An empty file, so that notes.txt exists in the projects folder as a non-folder.
        cx::save_file_atomically(f.state.Projects_Folder / "notes.txt", "");
        TFNew_Project dialog(f.state, f.lang, f.prompter, nullptr);
        dialog.show();
        auto* edit = child<QLineEdit>(&dialog, "E_New_Proj");
        QTest::keyClicks(edit, name);
        if (byEnter) QTest::keyClick(edit, Qt::Key_Return);
        else QTest::mouseClick(child<QAbstractButton>(&dialog, "Btn_OK"), Qt::LeftButton);

        // Exactly one error box: Enter must not also fire a default button.
        QCOMPARE(f.prompter.texts(), QStringList{f.text(textNo)});
        QCOMPARE(f.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
        QVERIFY(dialog.isVisible());
        // The refused name stays in the field for the user to correct.
        QCOMPARE(edit->text(), name);
        QVERIFY(!f.state.has_active_configuration());
        // Checks that no Escape folder appeared in the temp dir, where ../Escape could otherwise
        // lead.
        QVERIFY(!fs::exists(f.dir.path() / "Escape"));
    }

    void new_by_enter_creates_and_accepts() {
        Fixture f;
        TFNew_Project dialog(f.state, f.lang, f.prompter, nullptr);
        dialog.show();
        // A blank inside the name is accepted, unlike leading or trailing blanks.
        QTest::keyClicks(child(&dialog, "E_New_Proj"), "Hall 2");
        // Key_Enter here, while the refusal rows use Key_Return; both submit from the field.
        QTest::keyClick(child(&dialog, "E_New_Proj"), Qt::Key_Enter);
        QVERIFY(f.prompter.shown.empty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.state.Active_Conf_Folder, f.state.Projects_Folder / "Hall 2");
        // Creating the configuration also makes its bin subfolder and activates it.
        QVERIFY(fs::is_directory(f.state.Projects_Folder / "Hall 2" / "bin"));

        // The next showing starts with an empty name field.
        dialog.show();
        QCOMPARE(child<QLineEdit>(&dialog, "E_New_Proj")->text(), QString());
    }

    void new_enter_on_a_focused_button_presses_it_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Btn_Cancel") << "Btn_Cancel" << false;
        QTest::newRow("Btn_OK") << "Btn_OK" << true;
    }
    void new_enter_on_a_focused_button_presses_it() {
        QFETCH(QString, button);
        QFETCH(bool, accepted);
        Fixture f;
        TFNew_Project dialog(f.state, f.lang, f.prompter, nullptr);
        dialog.show();
        dialog.activateWindow();
        // The window must be active for setFocus to give the button keyboard focus, so that Return
        // reaches it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClicks(child(&dialog, "E_New_Proj"), "Hall 3");
        QWidget* b = child(&dialog, qPrintable(button));
        b->setFocus(Qt::TabFocusReason);
        // Return on the focused button presses that button, whichever is the dialog's default.
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY(f.prompter.shown.empty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
        // Only OK creates the folder; Cancel leaves the disk as it was.
        QCOMPARE(fs::is_directory(f.state.Projects_Folder / "Hall 3"), accepted);
    }

    void new_layout_and_texts() {
        Fixture f;
        TFNew_Project dialog(f.state, f.lang, f.prompter, nullptr);
        // Checked without showing; the sizes and positions are fixed values.
        QCOMPARE(dialog.size(), QSize(331, 162));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create New Configuration"));
        QCOMPARE(child<QLabel>(&dialog, "L_SW_Code")->text(), QStringLiteral("CX4410"));
        QCOMPARE(child<QLabel>(&dialog, "Label1")->text(), QStringLiteral("Name of the new Configuration"));
        QCOMPARE(child(&dialog, "E_New_Proj")->pos(), QPoint(16, 94));
        QCOMPARE(child(&dialog, "Btn_Cancel")->geometry(), QRect(203, 6, 110, 28));
    }

    // Each row gives the name made active and the item the list must preselect.
    void open_lists_visible_folders_and_preselects_data() {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("selected");
        QTest::newRow("none active: first") << "" << "Alpha";
        QTest::newRow("exact case") << "beta" << "beta";
        // The case differs from the folder name, yet beta is still found.
        QTest::newRow("other case") << "BETA" << "beta";
        // An active name with no folder falls back to the first item.
        QTest::newRow("not listed: first") << "Deleted" << "Alpha";
    }
    // On Linux "Trail" and "TRAIL" are two folders: the active one is preselected, whichever
    // comes first in the list.
    void open_prefers_the_exact_case_data() {
        QTest::addColumn<QString>("active");
        QTest::newRow("Trail") << "Trail";
        QTest::newRow("TRAIL") << "TRAIL";
    }
    void open_prefers_the_exact_case() {
        QFETCH(QString, active);
        Fixture f;
        f.folder("TRAIL");
        f.folder("Trail");
        cx::activate_configuration(f.state, active.toStdString());
        TFOpenConf dialog(f.state, f.lang, f.prompter, nullptr);
        dialog.show();
        auto* list = child<QListWidget>(&dialog, "ListBox1");
        // Both spellings are listed, TRAIL first, whichever one is active.
        QCOMPARE(items(list), (QStringList{"TRAIL", "Trail"}));
        QCOMPARE(list->currentItem()->text(), active);
        // Return in the list keeps the current item, so Name_Conf still gives the active spelling.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(dialog.Name_Conf()), active);
    }

    void open_lists_visible_folders_and_preselects() {
        QFETCH(QString, active);
        QFETCH(QString, selected);
        Fixture f;
        // .hidden and readme.txt must be left out of the list.
        for (const char* n : {"beta", ".hidden", "Alpha", "gamma"}) f.folder(n);
        cx::save_file_atomically(f.state.Projects_Folder / "readme.txt", "");
        cx::activate_configuration(f.state, active.toStdString());
        TFOpenConf dialog(f.state, f.lang, f.prompter, nullptr);
        dialog.show();
        auto* list = child<QListWidget>(&dialog, "ListBox1");
        QCOMPARE(items(list), (QStringList{"Alpha", "beta", "gamma"}));
        QCOMPARE(list->currentItem()->text(), selected);
        // Name_Conf reports the current item even before any click.
        QCOMPARE(QString::fromStdString(dialog.Name_Conf()), selected);

        // A click chooses; the dialog itself changes no state.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QCOMPARE(dialog.Name_Conf(), std::string("gamma"));
        QTest::mouseClick(child<QAbstractButton>(&dialog, "Btn_OK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting leaves the active configuration as it was; the caller acts on Name_Conf.
        QCOMPARE(QString::fromStdString(f.state.Active_Conf_Name), active);
    }

    void open_follows_resizing() {
        Fixture f;
        TFOpenConf dialog(f.state, f.lang, f.prompter, nullptr);
        dialog.show();
        QCOMPARE(dialog.size(), QSize(377, 351));
        dialog.resize(500, 420);
        // With a 500 by 420 dialog the list is 468 wide and 280 tall, 16 in from each side, with
        // its top at 94.
        QCOMPARE(child(&dialog, "ListBox1")->geometry(), QRect(16, 94, 500 - 32, 420 - 40 - 6 - 94));
        // Cancel's right edge at 484 leaves 16 to the dialog's edge; OK sits at 256, so its right
        // edge is 8 left of Cancel.
        QCOMPARE(child(&dialog, "Btn_Cancel")->geometry(), QRect(500 - 16 - 110, 6, 110, 28));
        QCOMPARE(child(&dialog, "Btn_OK")->geometry(), QRect(500 - 16 - 110 - 8 - 110, 6, 110, 28));
    }

    // Through the main window: switching, and OK on an empty list.
    void open_project_in_the_main_window() {
        cx::test::TempDir dir;
        ScriptedPrompter prompter;
        cx::gui::test::RecordingLinkOpener links;
        // The internet access is given a RecordingLinkOpener rather than a real one.
        cx::gui::TFTrelmareFirmWare w(dir.path(), prompter, nullptr,
                                      cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
        fs::create_directories(dir.path() / "PROJECTS" / "One");
        fs::create_directories(dir.path() / "PROJECTS" / "Two");
        w.show();
        // Queues the dialog's steps before clicking Btn_Open, because the click blocks in the
        // modal dialog's loop, where the timer then fires. A row of -1 keeps the dialog's own
        // selection.
        const auto open_choosing = [&](int row) {
            QTimer::singleShot(0, [row] {
                QWidget* d = QApplication::activeModalWidget();
                QVERIFY(d && d->objectName() == QLatin1String("TFOpenConf"));
                auto* list = child<QListWidget>(d, "ListBox1");
                if (row >= 0) list->setCurrentRow(row);
                QTest::mouseClick(child<QAbstractButton>(d, "Btn_OK"), Qt::LeftButton);
            });
            QTest::mouseClick(child<QAbstractButton>(&w, "Btn_Open"), Qt::LeftButton);
        };

        // Row 1 is Two, since One lists first.
        open_choosing(1);
        QCOMPARE(w.state().Active_Conf_Name, std::string("Two"));
        // Document paths follow the newly opened folder.
        QCOMPARE(w.state().File_KNX_SetAccess, dir.path() / "PROJECTS" / "Two" / "KNX_SetAccess.xml");
        QCOMPARE(child<QLabel>(&w, "L_Name_Conf_L2")->text(), QStringLiteral("Two"));

        open_choosing(0);
        QCOMPARE(w.state().File_SDO_Server, dir.path() / "PROJECTS" / "One" / "SDO_Server_CANopen.xml");
        // The caption label keeps its fixed text while L_Name_Conf_L2 shows the name.
        QCOMPARE(child<QLabel>(&w, "L_Name_Conf")->text(), QStringLiteral("Opened Configuration of the Converter : "));

        // All configurations removed outside the program: OK activates nothing.
        fs::remove_all(dir.path() / "PROJECTS" / "One");
        fs::remove_all(dir.path() / "PROJECTS" / "Two");
        // The list is now empty; OK must neither activate anything nor show a message.
        open_choosing(-1);
        QVERIFY(!w.state().has_active_configuration());
        QCOMPARE(w.state().Active_Conf_Name, std::string());
        QCOMPARE(child<QLabel>(&w, "L_Name_Conf_L2")->text(),
                 QStringLiteral("Use Step1 to open or create new configuration"));
        QVERIFY(prompter.shown.empty());
    }

    void cancel_changes_nothing() {
        cx::test::TempDir dir;
        ScriptedPrompter prompter;
        cx::gui::test::RecordingLinkOpener links;
        cx::gui::TFTrelmareFirmWare w(dir.path(), prompter, nullptr,
                                      cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
        fs::create_directories(dir.path() / "PROJECTS" / "One");
        w.show();
        // Both dialogs are cancelled the same way; only the new dialog has a name field to type
        // into.
        for (const char* button : {"Btn_New", "Btn_Open"}) {
            QTimer::singleShot(0, [] {
                QWidget* d = QApplication::activeModalWidget();
                QVERIFY(d);
                if (auto* edit = d->findChild<QLineEdit*>("E_New_Proj")) QTest::keyClicks(edit, "Unwanted");
                QTest::mouseClick(child<QAbstractButton>(d, "Btn_Cancel"), Qt::LeftButton);
            });
            QTest::mouseClick(child<QAbstractButton>(&w, button), Qt::LeftButton);
            QVERIFY(!w.state().has_active_configuration());
        }
        // The typed name Unwanted never became a folder.
        QVERIFY(!fs::exists(dir.path() / "PROJECTS" / "Unwanted"));
    }
};

QTEST_MAIN(NewOpenConfTest)
#include "NewOpenConfTest.moc"
