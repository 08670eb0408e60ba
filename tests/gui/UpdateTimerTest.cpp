/*
 * Drives the main window's update check end to end. Each test saves the internet and update
 * options to a settings file in a temporary folder. It then builds the window over that file, with
 * a loopback HTTP server as the version service and a recording link opener, and inspects the
 * timer, the notice label and the settings file. The timer starts only when both options are on,
 * with a 60000 ms period. A tick that finds a newer version shows the notice as a link and moves
 * the period to 7200000 ms, and a pending answer never blocks the window.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "core/shell/FileSave.h"
#include "core/shell/Settings.h"
#include "core/shell/ShellState.h"
#include "gui/shell/TFSoftOptions.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/shell/UpdateTimer.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingLinkOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using cx::gui::TFTrelmareFirmWare;

namespace {

const QString Download = QStringLiteral("http://www.norvane.example/home/download/default.asp#GX4410");

// A main window over a settings file with the given internet options; its version service asks
// the loopback server and its links are recorded.
struct Window {
    cx::test::TempDir dir;
    cx::gui::test::ScriptedPrompter prompter;
    cx::gui::test::RecordingLinkOpener links;
    cx::gui::test::LoopbackHttpServer server;
    // Declared last, so it is destroyed first, before the folder, prompter, opener and server it
    // was given.
    std::unique_ptr<TFTrelmareFirmWare> w;

    // The options are saved before the window is built because the tests expect the timer state at
    // start to follow this file.
    Window(bool internet, bool update) {
        cx::ShellState remembered(dir.path());
        remembered.Enable_Internet = internet;
        remembered.Enable_Update = update;
        cx::Save_Setting(remembered);
        w = std::make_unique<TFTrelmareFirmWare>(dir.path(), prompter, nullptr,
                                                 cx::gui::InternetAccess{&links, server.site(), 1500});
    }
    template <class T = QWidget>
    T* find(const char* name) {
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        // Aborts the run instead of returning null, so callers use the result directly.
        if (!found) qFatal("no object %s", name);
        return found;
    }
    QTimer* timer() { return find<QTimer>("Timer_Update"); }
    // Calls the timer slot directly instead of waiting out the period.
    void tick() { find<cx::gui::UpdateTimer>("UpdateTimer")->Timer_UpdateTimer(); }
    std::string settings() { return cx::read_file(dir.path() / "Trelmar.xml"); }

    // Opens the options dialog from the main window and lets act work on it while it is shown.
    void with_options(const std::function<void(cx::gui::TFSoftOptions&)>& act) {
        // Queued before the click: the dialog runs modally in its own event loop, so this runs
        // while it is shown. The check on d comes last because a failing QVERIFY only returns from
        // the lambda, and the dialog must be closed first.
        QTimer::singleShot(0, [act] {
            auto* d = qobject_cast<cx::gui::TFSoftOptions*>(QApplication::activeModalWidget());
            if (d) {
                d->findChild<QTabWidget*>("PC_Options")->setCurrentIndex(1);
                act(*d);
            }
            // Closes whatever is still open, should a check in act have stopped early.
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
            QVERIFY(d);
        });
        QTest::mouseClick(find<QAbstractButton>("Btn_Opz"), Qt::LeftButton);
    }
};

void click(QWidget& dialog, const char* name) {
    auto* w = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY(w);
    // Clicks 6 pixels in from the left edge at mid height rather than at the centre; the QVERIFY
    // above only leaves this helper on failure.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

}  // namespace

class UpdateTimerTest : public QObject {
    Q_OBJECT
private slots:
    void enabled_at_start_only_with_both_options_data();
    void enabled_at_start_only_with_both_options();
    void ticks_show_or_hide_the_notice();
    void confirmed_options_decide_the_timer();
    void check_runs_while_the_window_works();
    void web_address_opens_the_home_page();
};

void UpdateTimerTest::enabled_at_start_only_with_both_options_data() {
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("active");
    QTest::newRow("both") << true << true << true;
    QTest::newRow("internet only") << true << false << false;
    QTest::newRow("update only") << false << true << false;
    QTest::newRow("neither") << false << false << false;
}

void UpdateTimerTest::enabled_at_start_only_with_both_options() {
    QFETCH(bool, internet);
    QFETCH(bool, update);
    QFETCH(bool, active);
    Window m(internet, update);
    QCOMPARE(m.timer()->isActive(), active);
    QCOMPARE(m.timer()->interval(), 60000);
    QVERIFY(m.find("LL_Update")->isHidden());
    // Nothing is asked at start; the first request waits for a tick.
    QVERIFY(m.server.requests.isEmpty());
}

void UpdateTimerTest::ticks_show_or_hide_the_notice() {
    Window m(true, true);
    auto* notice = m.find<QLabel>("LL_Update");
    QCOMPARE(notice->geometry(), QRect(208, 19, 294, 17));

    m.server.answer(200, "VER. 1.001");
    m.tick();
    // QTRY polls because the answer arrives through the event loop after tick returns.
    QTRY_VERIFY(!notice->isHidden());
    QCOMPARE(m.server.requests.size(), 1);
    QCOMPARE(notice->text(),
             "<a href=\"" + Download + "\">New Version Available. Click Here for more Details</a>");
    QVERIFY(m.timer()->isActive());
    QCOMPARE(m.timer()->interval(), 7200000);
    // Emitting the label's signal has the same effect as clicking the link; the window must pass
    // the address to the opener.
    emit notice->linkActivated(Download);
    QCOMPARE(m.links.opened, QStringList{Download});

    // A tick without a newer version hides the notice again; the two-hour period goes on.
    m.server.silent();
    // The silent server never answers, so this check ends only at the window's 1500 ms bound,
    // within the QTRY wait.
    m.tick();
    QTRY_VERIFY(notice->isHidden());
    QTRY_VERIFY(m.timer()->isActive());
    QCOMPARE(m.timer()->interval(), 7200000);
    // A check that found nothing raises no message.
    QVERIFY(m.prompter.shown.empty());
}

void UpdateTimerTest::confirmed_options_decide_the_timer() {
    Window m(false, false);
    QVERIFY(!m.timer()->isActive());

    // Cancel keeps everything as it was, ticks included.
    m.with_options([](cx::gui::TFSoftOptions& d) {
        click(d, "CB_En_Con");
        click(d, "CB_Update");
        click(d, "Btn_Cancel");
    });
    QVERIFY(!m.timer()->isActive());
    // Settings are matched as text, so the two elements must be adjacent and in this order.
    QVERIFY(m.settings().find("<enable_internet>0</enable_internet><enable_update>0</enable_update>") !=
            std::string::npos);

    m.with_options([](cx::gui::TFSoftOptions& d) {
        click(d, "CB_En_Con");
        click(d, "CB_Update");
        click(d, "Btn_OK");
    });
    // After OK with both ticked, the timer restarts at the one-minute period, not the two-hour
    // one.
    QVERIFY(m.timer()->isActive());
    QCOMPARE(m.timer()->interval(), 60000);
    QVERIFY(m.settings().find("<enable_internet>1</enable_internet><enable_update>1</enable_update>") !=
            std::string::npos);

    // Unticking the internet keeps "check at start" ticked, but the timer stops.
    m.with_options([](cx::gui::TFSoftOptions& d) {
        click(d, "CB_En_Con");
        click(d, "Btn_OK");
    });
    QVERIFY(!m.timer()->isActive());
    QVERIFY(m.settings().find("<enable_internet>0</enable_internet><enable_update>1</enable_update>") !=
            std::string::npos);
    QVERIFY(m.server.requests.isEmpty());
}

// A late answer holds nothing up: the window acts on a click at once, no second check is sent
// while one waits, and the answer is shown when it arrives. Options turned off meanwhile keep the
// timer off.
void UpdateTimerTest::check_runs_while_the_window_works() {
    Window m(true, true);
    m.w->show();
    auto* notice = m.find<QLabel>("LL_Update");
    // The answer is held 800 ms, long enough for the steps below to run before it arrives.
    m.server.answer(200, "VER. 1.001", 800);
    m.tick();
    QTRY_COMPARE(m.server.requests.size(), 1);
    // The timer stays stopped while a check is pending, and the next tick sends no second request,
    // as the count of one below shows.
    QVERIFY(!m.timer()->isActive());
    m.tick();

    QTest::mouseClick(m.find<QAbstractButton>("Btn_Prm_Gen"), Qt::LeftButton);
    QCOMPARE(m.prompter.texts(), QStringList{QStringLiteral("Error! Project not Valid")});
    // No answer yet proves the click was handled while the check was still waiting.
    QCOMPARE(m.server.answered, 0);
    QVERIFY(notice->isHidden());
    // One option is switched off while the answer is pending.
    m.find<cx::gui::UpdateTimer>("UpdateTimer")->apply_options(true, false);

    QTRY_VERIFY(!notice->isHidden());
    QCOMPARE(m.server.requests.size(), 1);
    // The notice and the two-hour period still follow the answer, but the timer is not restarted.
    QCOMPARE(m.timer()->interval(), 7200000);
    QVERIFY(!m.timer()->isActive());
}

void UpdateTimerTest::web_address_opens_the_home_page() {
    Window m(false, false);
    auto* web = m.find<QLabel>("L_Web_Address");
    QCOMPARE(web->pos(), QPoint(565, m.find("L_Step_8")->y()));
    QCOMPARE(web->text(), QStringLiteral("norvane.example"));
    QVERIFY(m.w->rect().contains(web->geometry()));
    QTest::mouseClick(web, Qt::LeftButton);
    QCOMPARE(m.links.opened, QStringList{"http://www.norvane.example/HOME/default.asp?frompg=CX4410"});
}

QTEST_MAIN(UpdateTimerTest)
#include "UpdateTimerTest.moc"
