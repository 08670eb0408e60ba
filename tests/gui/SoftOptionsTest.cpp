/*
 * Drives the software options dialog through its controls, found by object name: paging through
 * language files, flag pictures, the confirmed language change, the internet and update boxes, and
 * the update check against a loopback HTTP server. The Options fixture builds a fresh program
 * folder, shell state, English table and recording services around one dialog, and its language
 * callback counts changes and reapplies the dialog's texts. The last test goes through the main
 * window to check that a chosen language reaches every window at once but reaches the saved
 * settings only when the dialog is closed with OK.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"
#include "core/shell/Settings.h"
#include "core/shell/ShellState.h"
#include "gui/shell/TFSoftOptions.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/shell/VersionService.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingLinkOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using cx::gui::TFSoftOptions;

namespace {

// CX_FIXTURES_DIR comes from the build; its options subfolder holds the .lng and .bmp files copied
// in by the tests.
const fs::path Fixtures = fs::path(CX_FIXTURES_DIR) / "options";

cx::LangTable english() {
    cx::LangTable t;
    t.Load_Default_Table();
    return t;
}

// A program folder with a LANGUAGE folder, the shell state, the table and the options dialog
// with its services; the version service asks the loopback server.
struct Options {
    // Members are built in declaration order: dir before state, which uses its path; server before
    // versions, which takes its site; and all of them before dialog, which is given references to
    // them.
    cx::test::TempDir dir;
    cx::ShellState state{dir.path()};
    cx::LangTable lang = english();
    cx::gui::test::ScriptedPrompter prompter;
    cx::gui::test::RecordingLinkOpener links;
    cx::gui::test::LoopbackHttpServer server;
    cx::gui::VersionService versions{nullptr, server.site(), 5000};
    int language_changes = 0;
    // The callback captures this, so the fixture must stay where it is. It counts each applied
    // language change and calls Set_Lang so the dialog's own texts follow the new table.
    TFSoftOptions dialog{state, lang, prompter, nullptr, versions, links, [this] {
                             ++language_changes;
                             dialog.Set_Lang();
                         }};

    // The body runs after the dialog is built, so the dialog exists before any language file does;
    // tests add files afterwards and the dialog lists them when shown.
    Options() { fs::create_directories(state.Language_Folder); }

    // Uses the fixture file when one exists. Otherwise it writes a one-line file that sets STR0 to
    // the name, with CRLF line ends.
    void add_language(const std::string& name) {
        const fs::path fixture = Fixtures / (name + ".lng");
        if (fs::exists(fixture))
            fs::copy_file(fixture, state.Language_Folder / (name + ".lng"));
        else
            std::ofstream(state.Language_Folder / (name + ".lng")) << "STR0 = " << name << "\r\n";
    }
    void add_fixture(const char* file) { fs::copy_file(Fixtures / file, state.Language_Folder / file); }

    // Looks a control up by object name. A missing control stops the run with qFatal and its name,
    // instead of a null dereference later.
    template <class W = QWidget>
    W* get(const char* name) {
        W* w = dialog.findChild<W*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    QString text_of(const char* name) { return get<QLabel>(name)->text(); }
    // Uses isHidden, not isVisible, so a control counts as shown by its own state even while the
    // dialog itself is hidden.
    bool shown(const char* name) { return !get(name)->isHidden(); }
    void click(const char* name) { QTest::mouseClick(get(name), Qt::LeftButton); }
    // Names of the visible slots, slot 1 first.
    QStringList slot_names() {
        QStringList names;
        // The dialog has six language slots, L_L1 to L_L6; hidden slots are skipped, so a short
        // last page gives a short list.
        for (int k = 1; k <= 6; ++k) {
            const QByteArray n = "L_L" + QByteArray::number(k);
            if (shown(n.constData())) names << text_of(n.constData());
        }
        return names;
    }
};

}  // namespace

class SoftOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void language_pages_data();
    void language_pages();
    void flags_own_then_default_then_none();
    void language_names_are_shown_as_they_are();
    void language_change_data();
    void language_change();
    void connection_options();
    void check_available_update_data();
    void check_available_update();
    void check_waits_without_blocking();
    void language_reaches_every_window_and_the_settings_only_on_ok();
};

void SoftOptionsTest::language_pages_data() {
    QTest::addColumn<int>("files");
    // The clicks column is a string of N and P, one button click per letter, applied in order.
    QTest::addColumn<QString>("clicks");  // N: Next, P: Previous
    QTest::addColumn<QString>("page_line");
    QTest::addColumn<bool>("prev");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QStringList>("names");

    const QStringList first_six = {"Lang1", "Lang2", "Lang3", "Lang4", "Lang5", "Lang6"};
    // Six slots per page, so seven files make two pages and the seventh is alone on page 2.
    QTest::newRow("seven files, page 1") << 7 << "" << "Page 1 / 2" << false << true << first_six;
    QTest::newRow("seven files, page 2") << 7 << "N" << "Page 2 / 2" << true << false << QStringList{"Lang7"};
    QTest::newRow("next stops at the last page") << 7 << "NN" << "Page 2 / 2" << true << false
                                                 << QStringList{"Lang7"};
    QTest::newRow("previous goes back") << 7 << "NP" << "Page 1 / 2" << false << true << first_six;
    QTest::newRow("six files, one page") << 6 << "" << "Page 1 / 1" << false << false << first_six;
    // With no file at all, the page line reads 0 / 0 and both buttons are hidden.
    QTest::newRow("no language file") << 0 << "" << "Page 0 / 0" << false << false << QStringList{};
}

void SoftOptionsTest::language_pages() {
    QFETCH(int, files);
    QFETCH(QString, clicks);
    QFETCH(QString, page_line);
    QFETCH(bool, prev);
    QFETCH(bool, next);
    QFETCH(QStringList, names);

    Options o;
    // Files are added from the highest number down, so the expected order Lang1 first cannot come
    // from the order of creation.
    for (int i = files; i >= 1; --i) o.add_language("Lang" + std::to_string(i));
    o.dialog.show();
    for (QChar c : clicks) o.click(c == 'N' ? "Btn_Next" : "Btn_Prev");

    QCOMPARE(o.text_of("L_Page_Lang"), page_line);
    QCOMPARE(o.shown("Btn_Prev"), prev);
    QCOMPARE(o.shown("Btn_Next"), next);
    QCOMPARE(o.slot_names(), names);
    // Paging never changes the selection; the default language stays selected.
    QCOMPARE(o.text_of("L_Sel_Lang"), QStringLiteral("Selected Language : English"));
}

void SoftOptionsTest::flags_own_then_default_then_none() {
    Options o;
    for (const char* name : {"Deutsch", "English", "Francais"}) o.add_language(name);
    // Deutsch gets its own flag picture; English and Francais have none, so they take
    // DefaultFlag.bmp.
    o.add_fixture("Deutsch.bmp");
    o.add_fixture("DefaultFlag.bmp");
    o.dialog.show();

    const auto flag_colour = [&](const char* picture) {
        // Reads the colour at pixel (4, 4) of the label's pixmap, inside the flag, to tell which
        // picture was loaded.
        return o.get<QLabel>(picture)->pixmap().toImage().pixelColor(4, 4);
    };
    QCOMPARE(o.slot_names(), (QStringList{"Deutsch", "English", "Francais"}));
    QVERIFY(o.shown("I_L1") && o.shown("I_L2") && o.shown("I_L3"));
    // The red sample is from Deutsch.bmp, and the blue one is the default flag used by the other
    // two slots.
    QCOMPARE(flag_colour("I_L1"), QColor(200, 0, 0));
    QCOMPARE(flag_colour("I_L2"), QColor(0, 0, 200));
    QCOMPARE(flag_colour("I_L3"), QColor(0, 0, 200));
    // The colour of the bottom-left pixel is see-through.
    QCOMPARE(o.get<QLabel>("I_L1")->pixmap().toImage().pixelColor(0, 7).alpha(), 0);

    // Without DefaultFlag.bmp a language without its own picture shows its name alone.
    o.dialog.hide();
    // Hiding and showing again makes the dialog reread the folder, so the removed default flag
    // leaves the second and third slots without a picture.
    fs::remove(o.state.Language_Folder / "DefaultFlag.bmp");
    o.dialog.show();
    QVERIFY(o.shown("I_L1"));
    QVERIFY(!o.shown("I_L2") && !o.shown("I_L3"));
    QCOMPARE(o.slot_names(), (QStringList{"Deutsch", "English", "Francais"}));
}

void SoftOptionsTest::language_names_are_shown_as_they_are() {
    Options o;
    o.add_language("<u>Deutsch");
    o.state.Language_Name = "<u>Deutsch";
    o.dialog.show();
    for (const char* label : {"L_L1", "L_Sel_Lang"}) {
        QVERIFY(o.text_of(label).endsWith(QStringLiteral("<u>Deutsch")));
        // PlainText makes the label show the markup characters literally instead of rendering
        // them.
        QCOMPARE(o.get<QLabel>(label)->textFormat(), Qt::PlainText);
    }
}

void SoftOptionsTest::language_change_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("close_with");
    QTest::addColumn<QString>("remembered");

    // Answering no keeps English even when the dialog is closed with OK; after yes, only OK keeps
    // the new language.
    QTest::newRow("no") << false << "Btn_OK" << "English";
    QTest::newRow("yes, then cancel") << true << "Btn_Cancel" << "English";
    QTest::newRow("yes, then OK") << true << "Btn_OK" << "Deutsch";
}

void SoftOptionsTest::language_change() {
    QFETCH(bool, yes);
    QFETCH(QString, close_with);
    QFETCH(QString, remembered);

    Options o;
    // Deutsch is the seventh file, alone on page 2.
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "Deutsch"}) o.add_language(name);
    o.dialog.show();
    o.click("Btn_Next");
    QCOMPARE(o.slot_names(), QStringList{"Deutsch"});

    // The scripted prompter gives this answer to the yes/no question about the change.
    o.prompter.answers = {yes};
    // Yes clicks the picture and no clicks the name, so both click targets are covered.
    o.click(yes ? "I_L1" : "L_L1");  // picture and name both choose
    QCOMPARE(o.prompter.texts(),
             QStringList{"Do you want to change the Language from English to Deutsch?"});
    // The shell's language changes only on OK.
    QCOMPARE(o.state.Language_Name, std::string("English"));

    if (yes) {
        // A change that was confirmed is applied at once through the callback, so the dialog
        // already speaks German while it is open.
        QCOMPARE(o.language_changes, 1);
        QCOMPARE(o.dialog.windowTitle(), QStringLiteral("Software-Optionen"));
        QCOMPARE(o.get<QPushButton>("Btn_Cancel")->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(o.text_of("L_Sel_Lang"), QStringLiteral("Gewählte Sprache : Deutsch"));
        // Same page, in the new language.
        QCOMPARE(o.text_of("L_Page_Lang"), QStringLiteral("Seite 2 von 2"));
        QVERIFY(o.shown("Btn_Prev"));
    } else {
        QCOMPARE(o.language_changes, 0);
        QCOMPARE(o.dialog.windowTitle(), QStringLiteral("Software Options"));
        // A refused change leaves the shared table in English too, not only the dialog's texts.
        QCOMPARE(o.lang.text(38), std::string("Software Options"));
        QCOMPARE(o.text_of("L_Sel_Lang"), QStringLiteral("Selected Language : English"));
    }

    // The row names the closing button by object name, so it is converted to a C string for the
    // lookup.
    o.click(close_with.toLatin1().constData());
    QCOMPARE(o.dialog.result(), close_with == "Btn_OK" ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(QString::fromStdString(o.state.Language_Name), remembered);

    // The next showing starts from the remembered language.
    o.dialog.show();
    // Showing the dialog again after a Cancel or a refusal starts from English; after OK it starts
    // from Deutsch.
    QCOMPARE(o.text_of("L_Sel_Lang").endsWith(remembered), true);
}

void SoftOptionsTest::connection_options() {
    Options o;
    // Both options start ticked, so the update box and the check button start enabled.
    o.state.Enable_Internet = true;
    o.state.Enable_Update = true;
    o.dialog.show();
    auto* internet = o.get<QCheckBox>("CB_En_Con");
    auto* update = o.get<QCheckBox>("CB_Update");
    auto* check = o.get<QPushButton>("Btn_Check_Update");
    QVERIFY(internet->isChecked() && update->isChecked());
    QVERIFY(update->isEnabled() && check->isEnabled());

    // Unticking the internet disables the rest but keeps the tick of "check at start".
    o.get<QTabWidget>("PC_Options")->setCurrentIndex(1);
    // Clicks six pixels from the left edge, at half height, to hit the box itself.
    QTest::mouseClick(internet, Qt::LeftButton, {}, QPoint(6, internet->height() / 2));
    QVERIFY(!internet->isChecked());
    QVERIFY(update->isChecked());
    QVERIFY(!update->isEnabled());
    QVERIFY(!check->isEnabled());

    // OK stores what the boxes show: internet off, and the update tick kept even though it is
    // disabled.
    o.click("Btn_OK");
    QCOMPARE(o.state.Enable_Internet, false);
    QCOMPARE(o.state.Enable_Update, true);

    // The immediate check follows the boxes on screen, not the stored options.
    o.dialog.show();
    o.get<QTabWidget>("PC_Options")->setCurrentIndex(1);
    QVERIFY(!check->isEnabled());
    QTest::mouseClick(internet, Qt::LeftButton, {}, QPoint(6, internet->height() / 2));
    QVERIFY(update->isEnabled() && check->isEnabled());
    // Unticking the update box leaves it enabled, because the internet is on, but disables the
    // immediate check.
    QTest::mouseClick(update, Qt::LeftButton, {}, QPoint(6, update->height() / 2));
    QVERIFY(update->isEnabled() && !check->isEnabled());

    // Cancel keeps the stored options.
    o.click("Btn_Cancel");
    QCOMPARE(o.state.Enable_Internet, false);
    QCOMPARE(o.state.Enable_Update, true);
}

void SoftOptionsTest::check_available_update_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("newer");
    // Each row gives the body the server sends and whether it must be read as a newer version; the
    // last body counts as no update.
    QTest::newRow("newer") << QByteArray("VER. 1.001") << true;
    QTest::newRow("none") << QByteArray("VER. 0.000") << false;
    QTest::newRow("unreadable") << QByteArray("VER. 10.000") << false;
}

void SoftOptionsTest::check_available_update() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, newer);

    Options o;
    o.state.Enable_Internet = true;
    o.state.Enable_Update = true;
    // Every request to the loopback server gets status 200 and this body.
    o.server.answer(200, answer);
    o.dialog.show();
    o.get<QTabWidget>("PC_Options")->setCurrentIndex(1);
    // The result label stays hidden until a check is started.
    QVERIFY(!o.shown("LL_Check_Update"));

    o.click("Btn_Check_Update");
    auto* result = o.get<QLabel>("LL_Check_Update");
    // The dialog says that it is checking until the answer arrives.
    QVERIFY(o.shown("LL_Check_Update"));
    QCOMPARE(result->text(), QStringLiteral("Checking for a newer version..."));
    // QTRY_VERIFY keeps the event loop running until the answer replaces the waiting text; a
    // blocking request would have stopped the label from ever showing that text.
    QTRY_VERIFY(result->text() != QStringLiteral("Checking for a newer version..."));
    QCOMPARE(o.server.requests.size(), 1);
    QVERIFY(o.shown("LL_Check_Update"));
    const QString download = QStringLiteral("http://www.norvane.example/home/download/default.asp#GX4410");
    if (newer) {
        // A newer version is shown as a link whose target is the download page.
        QCOMPARE(result->text(), "<a href=\"" + download + "\">New Version Available. Click Here for more Details</a>");
        // Emitting linkActivated stands for a click on the link, and the recording opener keeps
        // the target instead of opening it.
        emit result->linkActivated(download);
        QCOMPARE(o.links.opened, QStringList{download});
    } else {
        QCOMPARE(result->text(), QStringLiteral("No Update Available"));
    }
    QVERIFY(o.prompter.shown.empty());

    // Every showing starts without a result.
    o.dialog.hide();
    o.dialog.show();
    QVERIFY(!o.shown("LL_Check_Update"));
}

// A slow service holds nothing up: the dialog takes clicks while the check waits, a second click
// sends no second request, and an answer that arrives after the dialog was shown again is not
// shown as the result of the new showing.
void SoftOptionsTest::check_waits_without_blocking() {
    Options o;
    o.state.Enable_Internet = true;
    o.state.Enable_Update = true;
    // The answer is sent late, so the clicks below happen while the request is still open.
    o.server.answer(200, "VER. 1.001", 600);
    o.dialog.show();
    o.get<QTabWidget>("PC_Options")->setCurrentIndex(1);
    auto* result = o.get<QLabel>("LL_Check_Update");

    o.click("Btn_Check_Update");
    // Waits until the request has reached the server before clicking again, so the second click
    // really happens while it is pending.
    QTRY_COMPARE(o.server.requests.size(), 1);
    o.click("Btn_Check_Update");
    // The box toggles during the wait, which shows that the event loop is not blocked; answered
    // stays 0 because the reply has not been sent yet.
    o.click("CB_Update");  // acts at once
    QVERIFY(!o.get<QCheckBox>("CB_Update")->isChecked());
    QCOMPARE(o.server.answered, 0);
    // Ticks the box again so the check button is enabled for the later click.
    o.click("CB_Update");
    QTRY_COMPARE(result->text(), "<a href=\"" + QStringLiteral("http://www.norvane.example/home/download/default.asp#GX4410") +
                                     "\">New Version Available. Click Here for more Details</a>");
    // The second click while waiting did not send a second request.
    QCOMPARE(o.server.requests.size(), 1);

    o.click("Btn_Check_Update");
    // A new check after the first answer sends a second request; the dialog is hidden and shown
    // again before that answer arrives.
    QTRY_COMPARE(o.server.requests.size(), 2);
    o.dialog.hide();
    o.dialog.show();
    QTRY_COMPARE(o.server.answered, 2);
    // A short extra wait lets any late handler for the stale answer run before the label is
    // checked.
    QTest::qWait(50);
    QVERIFY(!o.shown("LL_Check_Update"));
    QVERIFY(o.prompter.shown.empty());
}

void SoftOptionsTest::language_reaches_every_window_and_the_settings_only_on_ok() {
    cx::test::TempDir dir;
    {
        // The remembered settings name English, and the folder holds a German file from the
        // fixtures and a minimal English one. The scope ends before the main window reads the same
        // folder.
        cx::ShellState remembered(dir.path());
        fs::create_directories(remembered.Language_Folder);
        fs::copy_file(Fixtures / "Deutsch.lng", remembered.Language_Folder / "Deutsch.lng");
        std::ofstream(remembered.Language_Folder / "English.lng") << "STR0 = Begin\r\n";
        cx::Save_Setting(remembered);
    }
    cx::gui::test::ScriptedPrompter prompter;
    cx::gui::test::RecordingLinkOpener links;
    cx::gui::TFTrelmareFirmWare w(dir.path(), prompter, nullptr, cx::gui::InternetAccess{&links, {}, 1000});
    auto* new_button = w.findChild<QAbstractButton*>("Btn_New");
    const auto settings_language = [&] {
        const std::string xml = cx::read_file(dir.path() / "Trelmar.xml");
        // 10 is the length of the "<language>" tag, so from points at the first character of the
        // value; the substring stops at the closing tag.
        const size_t from = xml.find("<language>") + 10;
        return xml.substr(from, xml.find("</language>") - from);
    };
    // Picks Deutsch (slot 1 of the sorted list), checks that every window speaks it at once,
    // then closes with the given button.
    const auto choose_deutsch = [&](const char* close_with) {
        prompter.answers = {true};
        QTimer::singleShot(0, [&, close_with] {
            auto* d = qobject_cast<TFSoftOptions*>(QApplication::activeModalWidget());
            if (d) {
                QTest::mouseClick(d->findChild<QWidget*>("L_L1"), Qt::LeftButton);
                QCOMPARE(new_button->text(), QStringLiteral("Neue Konfiguration"));
                QCOMPARE(d->windowTitle(), QStringLiteral("Software-Optionen"));
                QTest::mouseClick(d->findChild<QWidget*>(close_with), Qt::LeftButton);
            }
            // Rejects whatever dialog is still modal, so the options click always returns even if
            // the lookup or the close failed.
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
            // A failing QVERIFY returns only from this lambda, so it comes after the cleanup and
            // leaves no dialog open.
            QVERIFY(d);
        });
        QTest::mouseClick(w.findChild<QAbstractButton*>("Btn_Opz"), Qt::LeftButton);
    };

    choose_deutsch("Btn_Cancel");
    // The new language stays on screen; the settings keep the old one.
    QCOMPARE(new_button->text(), QStringLiteral("Neue Konfiguration"));
    // After Cancel the screen keeps German, but the settings file and the shell state keep
    // English.
    QCOMPARE(settings_language(), std::string("English"));
    QCOMPARE(w.state().Language_Name, std::string("English"));

    choose_deutsch("Btn_OK");
    QCOMPARE(settings_language(), std::string("Deutsch"));
    QCOMPARE(w.state().Language_Name, std::string("Deutsch"));
    // The second question came in the language left on screen, from the remembered one.
    QCOMPARE(prompter.texts(),
             (QStringList{"Do you want to change the Language from English to Deutsch?",
                          "Sprache wechseln von English nach Deutsch ?"}));
}

QTEST_MAIN(SoftOptionsTest)
#include "SoftOptionsTest.moc"
