/*
 * Drives the TFBootTCP firmware update wizard through its widgets, found by object name, with
 * every collaborator replaced. The fakes are a temporary ShellState, a LangTable, a
 * ScriptedPrompter that records the messages shown, a FakePinger whose replies follow a Host value
 * and a FakeClock whose time moves only when the ping run pauses. Page 1 takes an address in four
 * fields and pings it; Next reaches page 2 only after the latest ping in this opening found the
 * device. Page 2 writes Ethernet_Update.xml and starts the updater, either through a
 * ProgramStarter the test supplies or, when none is given, by launching the updater file itself.
 */
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <functional>

#include "core/language/LangTable.h"
#include "core/language/OwnTexts.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "core/update/PingRun.h"
#include "core/update/UpdateJob.h"
#include "gui/update/TFBootTCP.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using cx::gui::TFBootTCP;
using cx::gui::test::ScriptedPrompter;

namespace {

// Time moves only when the run pauses; on_pause looks at the wizard meanwhile.
class FakeClock : public cx::PingClock {
public:
    std::int64_t now_ms() override { return now; }
    // Advancing by the pause length lets a timed run finish at once; on_pause runs after the move,
    // so it sees the wizard as it is between requests.
    void pause(std::chrono::milliseconds d) override {
        now += d.count();
        if (on_pause) on_pause();
    }
    std::int64_t now = 0;
    std::function<void()> on_pause;
};

// Answers gives every request a reply, Silent gives none, and Unusable makes send_request throw
// cx::Error.
enum class Host { Answers, Silent, Unusable };

class FakePinger : public cx::Pinger {
public:
    // Holds a reference, so a test can change the fixture's host between two pings.
    explicit FakePinger(Host& host) : host_(host) {}
    void send_request(const std::string& host) override {
        hosts.push_back(host);
        if (host_ == Host::Unusable) throw cx::Error("Cannot ping \"" + host + "\"");
    }
    bool reply_arrived(std::chrono::milliseconds) override { return host_ == Host::Answers; }
    // Every host string sent, in order, exactly as the wizard formatted it.
    std::vector<std::string> hosts;

private:
    Host& host_;
};

}  // namespace

// Needed so that Host can be a QTest data column.
Q_DECLARE_METATYPE(Host)

class BootTCPTest : public QObject {
    Q_OBJECT

    struct Fixture {
        cx::test::TempDir dir;
        // Rooted in the temporary folder, so files a test puts in dir.path() sit in the wizard's
        // program folder.
        cx::ShellState state{dir.path()};
        cx::LangTable lang;
        ScriptedPrompter prompter;
        Host host = Host::Answers;
        FakePinger* pinger = nullptr;
        FakeClock* clock = nullptr;
        // Declared last so it is destroyed first, while the state, texts, prompter and host it
        // refers to still exist; pinger and clock point into objects it owns.
        std::unique_ptr<TFBootTCP> wizard;

        // An empty starter, the default, makes the wizard launch the updater file itself, while a
        // test that passes one sees the call instead. Pinger and clock are handed over as
        // unique_ptr, and raw pointers are kept to inspect them.
        explicit Fixture(TFBootTCP::ProgramStarter starter = {}) {
            lang.Load_Default_Table();
            state.Active_Conf_Folder = state.Projects_Folder / "Plant";
            state.Set_Files();
            auto p = std::make_unique<FakePinger>(host);
            pinger = p.get();
            auto c = std::make_unique<FakeClock>();
            clock = c.get();
            wizard = std::make_unique<TFBootTCP>(state, lang, prompter, nullptr, std::move(starter),
                                                 std::move(p), std::move(c));
        }
        // Opens the wizard and goes to page 2 with a ping that finds the gateway.
        void to_page_2() {
            wizard->show();
            // The fake pinger answers by default, so this ping succeeds and Next is accepted.
            click("Btn_Ping");
            click("Btn_Next");
            QVERIFY(on_page_2());
        }
        template <class T = QWidget>
        T* w(const char* name) {
            T* found = wizard->findChild<T*>(QString::fromLatin1(name));
            if (!found) qFatal("no widget %s", name);
            return found;
        }
        // The octet fields are named E_IP1 to E_IP4, so i is 1-based.
        QString field(int i) { return w<QLineEdit>(qPrintable(QStringLiteral("E_IP%1").arg(i)))->text(); }
        // Fills E_IP1 to E_IP4 from the first four entries, so the list needs at least four.
        void type_address(const QStringList& octets) {
            for (int i = 0; i < 4; ++i)
                w<QLineEdit>(qPrintable(QStringLiteral("E_IP%1").arg(i + 1)))->setText(octets[i]);
        }
        void click(const char* name) { QTest::mouseClick(w<QPushButton>(name), Qt::LeftButton); }
        // Page 2 is recognised by Execute being visible while Next is hidden.
        bool on_page_2() { return w("Btn_Update")->isVisible() && !w("Btn_Next")->isVisible(); }
    };

private slots:
    void layout_and_texts() {
        Fixture f;
        f.wizard->show();
        // The fixed size and geometries below pin the page 1 layout; Next sits in the bottom
        // panel, at coordinates relative to it.
        QCOMPARE(f.wizard->size(), QSize(350, 233));
        QCOMPARE(f.wizard->windowTitle(), QStringLiteral("Update Firmware from Etherner (UDP)"));
        QCOMPARE(f.w<QLabel>("L_SW_Desc")->text(), QStringLiteral("Update Firmware from Etherner (UDP)"));
        QCOMPARE(f.w<QLabel>("L_IP_Address")->text(), QStringLiteral("Insert the IP Address of  GX4410"));
        QCOMPARE(f.w("E_IP3")->geometry().topLeft(), QPoint(147, 97));
        QCOMPARE(f.w("Btn_Ping")->geometry(), QRect(35, 155, 110, 28));
        QCOMPARE(f.w("Btn_Next")->geometry(), QRect(134, 6, 110, 28));
        QCOMPARE(f.w("Btn_Next")->parentWidget(), f.wizard->bottom_panel());
        QCOMPARE(f.w("Btn_Update")->geometry(), QRect(16, 6, 228, 28));
        QCOMPARE(f.w<QPushButton>("Btn_Update")->text(), QStringLiteral("Execute update firmware"));
        QCOMPARE(f.w<QCheckBox>("CB_Read_Conf")->text(), QStringLiteral("Read Configuration when finish"));
        QVERIFY(f.w("Btn_Cancel")->isVisible());
        QVERIFY(!f.w("CB_Firmware")->isVisible());
        QVERIFY(f.w<QLabel>("LPing")->text().isEmpty());
        // All four option boxes start ticked, including CB_Firmware, which page 1 hides.
        for (const char* cb : {"CB_Firmware", "CB_Read_Firm", "CB_Conf", "CB_Read_Conf"})
            QVERIFY2(f.w<QCheckBox>(cb)->isChecked(), cb);

        // Set_Lang updates the Ping button at once, but the address label, built from text 58,
        // changes only when the wizard is shown again.
        f.lang.set(60, "Anpingen");
        f.lang.set(58, "Adresse des ");
        f.wizard->Set_Lang();
        QCOMPARE(f.w<QPushButton>("Btn_Ping")->text(), QStringLiteral("Anpingen"));
        f.wizard->hide();
        f.wizard->show();
        QCOMPARE(f.w<QLabel>("L_IP_Address")->text(), QStringLiteral("Adresse des  GX4410"));
    }

    void opening_fills_the_remembered_address_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QStringList>("fields");
        // Blanks around octets are dropped. An address with three parts, an octet above 255 or no
        // text leaves the fields as they were, here their initial zeros.
        QTest::newRow("default") << "192.168.2.205" << QStringList{"192", "168", "2", "205"};
        QTest::newRow("blanks") << " 10 . 0.0 .7 " << QStringList{"10", "0", "0", "7"};
        QTest::newRow("three parts") << "10.0.7" << QStringList{"0", "0", "0", "0"};
        QTest::newRow("octet above 255") << "10.0.0.256" << QStringList{"0", "0", "0", "0"};
        QTest::newRow("empty") << "" << QStringList{"0", "0", "0", "0"};
    }
    void opening_fills_the_remembered_address() {
        QFETCH(QString, remembered);
        QFETCH(QStringList, fields);
        Fixture f;
        f.state.Last_IP_Address = remembered.toStdString();
        f.wizard->show();
        for (int i = 0; i < 4; ++i) QCOMPARE(f.field(i + 1), fields[i]);
    }

    // A later opening with an unusable address keeps what the fields held, including an edit made
    // while the wizard was hidden.
    void invalid_remembered_address_keeps_the_fields_of_the_last_opening() {
        Fixture f;
        f.state.Last_IP_Address = "127.0.0.1";
        f.wizard->show();
        f.wizard->hide();
        f.state.Last_IP_Address = "127.0.0";
        f.w<QLineEdit>("E_IP4")->setText("9");
        f.wizard->show();
        QCOMPARE(f.field(1), QStringLiteral("127"));
        QCOMPARE(f.field(4), QStringLiteral("9"));
    }

    // Next needs a successful ping in this opening; without one it shows an error, and
    // Last_IP_Address keeps its initial value.
    void next_before_any_ping_is_refused() {
        Fixture f;
        f.wizard->show();
        f.click("Btn_Next");
        QCOMPARE(f.prompter.texts(), QStringList{"Device not found in network"});
        QCOMPARE(f.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
        QVERIFY(!f.on_page_2());
        QCOMPARE(f.state.Last_IP_Address, std::string("192.168.2.205"));
    }

    void ping_outcome_data() {
        QTest::addColumn<Host>("host");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("requests");
        // The request count is how many pings the run sends before it decides under the fake
        // clock: two when answered, 25 before it gives up on silence, and one when sending throws.
        QTest::newRow("answers") << Host::Answers << "Device Found!" << QColor(0, 128, 0) << 2;
        QTest::newRow("silent") << Host::Silent << "Device Not Found!" << QColor(255, 0, 0) << 25;
        QTest::newRow("unusable") << Host::Unusable << "Error!!! Check the Ip Address" << QColor(255, 0, 0) << 1;
    }
    void ping_outcome() {
        QFETCH(Host, host);
        QFETCH(QString, shown);
        QFETCH(QColor, colour);
        QFETCH(int, requests);
        Fixture f;
        f.host = host;
        f.state.Last_IP_Address = "127.0.0.1";
        f.wizard->show();
        f.w<QLineEdit>("E_IP2")->setText(" 0");  // sent as typed
        f.w<QLabel>("LPing")->setText(QStringLiteral("Device Found!"));  // an earlier outcome
        QStringList during;
        // Records the status line at each pause of the run.
        f.clock->on_pause = [&] { during << f.w<QLabel>("LPing")->text(); };
        f.click("Btn_Ping");
        // Until the run decides, the page says that it pings, not what an earlier run found.
        if (host == Host::Silent) {
            QVERIFY(!during.isEmpty());
            QCOMPARE(during.front(), QStringLiteral("Pinging the device..."));
            QCOMPARE(during.back(), QStringLiteral("Pinging the device..."));
        }
        QCOMPARE(f.w<QLabel>("LPing")->text(), shown);
        QCOMPARE(f.w<QLabel>("LPing")->palette().color(QPalette::WindowText), colour);
        QCOMPARE(int(f.pinger->hosts.size()), requests);
        // The fields are joined with dots without trimming, so the blank typed in E_IP2 reaches
        // the pinger and, on Next, Last_IP_Address.
        QCOMPARE(f.pinger->hosts.front(), std::string("127. 0.0.1"));

        f.click("Btn_Next");
        if (host == Host::Answers) {
            QVERIFY(f.prompter.shown.empty());
            QVERIFY(f.on_page_2());
            QCOMPARE(f.state.Last_IP_Address, std::string("127. 0.0.1"));
        } else {
            QCOMPARE(f.prompter.last(), QStringLiteral("Device not found in network"));
            QVERIFY(!f.on_page_2());
        }
    }

    void a_failed_ping_after_a_found_one_refuses_next() {
        Fixture f;
        f.wizard->show();
        f.click("Btn_Ping");
        // The pinger reads the host through its reference, so this second ping goes unanswered and
        // replaces the earlier success.
        f.host = Host::Silent;
        f.click("Btn_Ping");
        f.click("Btn_Next");
        QCOMPARE(f.prompter.last(), QStringLiteral("Device not found in network"));
    }

    void reopening_starts_on_page1_and_forgets_the_ping() {
        Fixture f;
        f.wizard->show();
        f.click("Btn_Ping");
        f.w<QLineEdit>("E_IP4")->setText("77");  // editing after the ping keeps it valid
        f.click("Btn_Next");
        QVERIFY(f.on_page_2());
        // Next stores the address as the fields read now, not as it was pinged.
        QCOMPARE(f.state.Last_IP_Address, std::string("192.168.2.77"));
        f.w<QCheckBox>("CB_Read_Firm")->setChecked(false);
        f.wizard->hide();

        // Showing the wizard again returns it to page 1, clears LPing and forgets the ping, while
        // the fields and option boxes keep their values.
        f.wizard->show();
        QVERIFY(!f.on_page_2());
        QVERIFY(f.w<QLabel>("LPing")->text().isEmpty());
        QCOMPARE(f.field(4), QStringLiteral("77"));
        f.click("Btn_Next");
        QCOMPARE(f.prompter.last(), QStringLiteral("Device not found in network"));
        QVERIFY(!f.w<QCheckBox>("CB_Read_Firm")->isChecked());  // kept between openings
    }

    void cancel_closes_the_wizard() {
        Fixture f;
        f.wizard->show();
        // QDialog::finished carries the result code, and Cancel must reject.
        QSignalSpy finished(f.wizard.get(), &QDialog::finished);
        f.click("Btn_Cancel");
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.front().front().toInt(), int(QDialog::Rejected));
        QVERIFY(!f.wizard->isVisible());
    }

    void dot_moves_to_the_next_octet_field() {
        Fixture f;
        f.wizard->show();
        // Keys reach the focus widget only in an active window, so the test waits for activation
        // before typing.
        QApplication::setActiveWindow(f.wizard.get());
        QVERIFY(QTest::qWaitForWindowActive(f.wizard.get()));
        // The fields are cleared so that the typed text alone fills them.
        for (int i = 1; i <= 4; ++i) f.w<QLineEdit>(qPrintable(QStringLiteral("E_IP%1").arg(i)))->clear();
        f.w("E_IP1")->setFocus();
        // Typed as a user would: each key goes to the field that has the focus.
        for (char c : std::string("10.1.2.3.")) QTest::keyClick(QApplication::focusWidget(), c);
        // A dot in E_IP1 to E_IP3 moves the focus on and is not kept; E_IP4 has no next field, so
        // it keeps the dot.
        QCOMPARE(f.field(1), QStringLiteral("10"));
        QCOMPARE(f.field(2), QStringLiteral("1"));
        QCOMPARE(f.field(3), QStringLiteral("2"));
        QCOMPARE(f.field(4), QStringLiteral("3."));  // the last field takes any text
        QCOMPARE(QApplication::focusWidget(), f.w("E_IP4"));

        // A field that cannot take the focus: the dot is still discarded.
        f.w("E_IP2")->setEnabled(false);
        // With E_IP2 disabled, the dot cannot move the focus, yet it is still dropped and E_IP1
        // keeps the focus.
        f.w("E_IP1")->setFocus();
        QTest::keyClicks(f.w("E_IP1"), ".");
        QCOMPARE(f.field(1), QStringLiteral("10"));
        QCOMPARE(QApplication::focusWidget(), f.w("E_IP1"));
    }

    // The updater is a script standing in for the real one: it records its arguments, its
    // working folder and the job it found there. The wizard is started from another folder.
    void execute_writes_the_job_and_runs_the_updater() {
        Fixture f;
        const std::filesystem::path program = f.dir.path();
        // The script appends its argument count to runs.txt, records its working folder and copies
        // the job it finds under a name numbered by run. It then sleeps 0.3 s, so the 100 ms timer
        // below fires while it runs.
        cx::save_file_atomically(program / "Ethernet_Update.exe",
                                 "#!/bin/sh\n"
                                 "echo \"$#\" >> runs.txt\n"
                                 "pwd > folder.txt\n"
                                 "cp Ethernet_Update.xml \"seen-$(wc -l < runs.txt | tr -d ' ').xml\"\n"
                                 "sleep 0.3\n");
        // The owner exec bit is added so the script can be launched; the not-executable case
        // further down leaves it off.
        std::filesystem::permissions(program / "Ethernet_Update.exe", std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
        const std::filesystem::path elsewhere = program / "PROJECTS";
        std::filesystem::create_directories(elsewhere);
        // The current folder is moved elsewhere, and Back restores it when the test returns, even
        // after a failed QCOMPARE, so the updater's working folder is seen not to follow it.
        const std::filesystem::path started_in = std::filesystem::current_path();
        std::filesystem::current_path(elsewhere);
        struct Back {
            std::filesystem::path to;
            ~Back() { std::filesystem::current_path(to); }
        } back{started_in};

        f.state.Last_IP_Address = "127.0.0.1";
        f.to_page_2();
        f.w<QCheckBox>("CB_Conf")->setChecked(false);
        // While the updater runs the wizard says so and the cursor is busy.
        QString status_during;
        Qt::CursorShape cursor_during = Qt::ArrowCursor;
        // The timer fires while the updater runs, so it captures the status line and the override
        // cursor in the middle of the run.
        QTimer::singleShot(100, f.wizard.get(), [&] {
            status_during = f.w<QLabel>("L_Update_Status")->text();
            if (const QCursor* c = QGuiApplication::overrideCursor()) cursor_during = c->shape();
        });
        f.click("Btn_Update");
        QCOMPARE(status_during, QStringLiteral("Updater running..."));
        QCOMPARE(cursor_during, Qt::WaitCursor);
        // The wait cursor is removed once the run ends.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(f.prompter.texts(), QStringList{"The updater finished."});
        QCOMPARE(f.prompter.shown.front().kind, ScriptedPrompter::Shown::Inform);
        QCOMPARE(f.w<QLabel>("L_Update_Status")->text(), QStringLiteral("Updater finished"));
        // pwd prints the resolved path, hence canonical: the updater runs in the program folder,
        // not in the test's current folder.
        QCOMPARE(cx::read_file(program / "folder.txt"), std::filesystem::canonical(program).string() + "\n");
        QVERIFY(f.on_page_2());

        // Differs from the job expected below only in the fourth flag, the one that CB_Conf
        // cleared.
        const cx::UpdateJob firmware_only{"127.0.0.1", true, true, false, true};
        QCOMPARE(cx::read_file(program / "seen-1.xml"),
                 cx::job_description(firmware_only, f.state.Master_Folder, f.state.Active_Conf_Folder));

        // Again, with both operations: the job is rewritten and the updater runs again.
        f.w<QCheckBox>("CB_Conf")->setChecked(true);
        f.click("Btn_Update");
        // Two runs, each with no arguments: the job reaches the updater only through the XML file.
        QCOMPARE(cx::read_file(program / "runs.txt"), std::string("0\n0\n"));  // no arguments
        const cx::UpdateJob both{"127.0.0.1", true, true, true, true};
        QCOMPARE(cx::read_file(program / "seen-2.xml"),
                 cx::job_description(both, f.state.Master_Folder, f.state.Active_Conf_Folder));
        QVERIFY(f.on_page_2());
        // One message per run.
        QCOMPARE(f.prompter.shown.size(), size_t(2));
    }

    // How a run ended is shown in the status line and as a message: an error unless it went well.
    void outcome_is_reported_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        using O = cx::ProgramRun::Outcome;
        using K = ScriptedPrompter::Shown;
        // Exit status 0 is the only ended run reported as success; 137 is treated like any other
        // non-zero status.
        QTest::newRow("finished") << int(O::Ended) << 0 << int(K::Inform) << "Updater finished"
                                  << "The updater finished.";
        QTest::newRow("error status") << int(O::Ended) << 3 << int(K::Error) << "Updater error status 3"
                                      << "The updater ended with the error status 3";
        QTest::newRow("killed") << int(O::Ended) << 137 << int(K::Error) << "Updater error status 137"
                                << "The updater ended with the error status 137";
        // A run still going is reported as information, not as an error.
        QTest::newRow("still running")
            << int(O::StillRunning) << -1 << int(K::Inform) << "Updater still running"
            << "The updater is still running after 150 seconds; it was left to finish.";
        // The starter's error text is appended to the fixed message on its own line.
        QTest::newRow("not started") << int(O::NotLaunched) << -1 << int(K::Error) << "Updater not started"
                                     << "The updater could not be started.\nCannot start it: gone";
    }
    void outcome_is_reported() {
        QFETCH(int, outcome);
        QFETCH(int, exit_code);
        QFETCH(int, kind);
        QFETCH(QString, status);
        QFETCH(QString, message);
        std::filesystem::path folder;
        QString status_during;
        // The starter lambda needs the fixture, which does not yet exist while the lambda is
        // built, so it reads it through this pointer, set before any click can call it.
        Fixture* fixture = nullptr;
        Fixture f([&](const std::filesystem::path&, const std::vector<std::string>&, const std::filesystem::path& work) {
            folder = work;
            status_during = fixture->w<QLabel>("L_Update_Status")->text();
            return cx::ProgramRun{cx::ProgramRun::Outcome(outcome), exit_code, "Cannot start it: gone"};
        });
        fixture = &f;
        f.to_page_2();
        f.click("Btn_Update");
        // The updater is started with the program folder as its working folder.
        QCOMPARE(folder, f.state.Program_Folder);
        QCOMPARE(status_during, QStringLiteral("Updater running..."));
        auto* line = f.w<QLabel>("L_Update_Status");
        QCOMPARE(line->text(), status);
        // The status line shows the short form, while its tooltip holds the whole message.
        QCOMPARE(line->toolTip(), message);
        QVERIFY(f.wizard->bottom_panel()->rect().contains(line->geometry()));
        QVERIFY(!line->geometry().intersects(f.w("Btn_Update")->geometry()));
        QCOMPARE(f.prompter.shown.size(), size_t(1));
        QCOMPARE(int(f.prompter.shown.front().kind), kind);
        QCOMPARE(f.prompter.last(), message);
        // A new opening starts without the last outcome.
        f.wizard->hide();
        f.wizard->show();
        QVERIFY(line->text().isEmpty());
    }

    // Every status of the status line, in English and in every shipped language, shows whole in
    // its place beside Execute: no word wider than the line, no more lines than it holds.
    void status_line_fits_in_every_shipped_language() {
        Fixture f;
        f.to_page_2();
        auto* line = f.w<QLabel>("L_Update_Status");
        const QFontMetrics metrics(line->font());
        const std::filesystem::path languages = std::filesystem::path(CX_DATA_DIR) / "languages";
        QStringList checked, misfits;
        for (const auto& entry : std::filesystem::directory_iterator(languages)) {
            if (entry.path().extension() != ".lng") continue;
            // Reloading the defaults before each file keeps one language's texts from filling gaps
            // in the next.
            f.lang.Load_Default_Table();
            QVERIFY(f.lang.Parse_Language_File(entry.path()));
            for (const int n : {cx::Text_Status_Running, cx::Text_Status_Finished, cx::Text_Status_Failed,
                                cx::Text_Status_Still_Running, cx::Text_Status_Not_Started}) {
                QString text = QString::fromStdString(f.lang.text(n));
                // The failed status is followed by an exit code, so a three-digit one, 137 as in
                // the killed case, is appended before measuring.
                if (n == cx::Text_Status_Failed) text += QStringLiteral("137");
                line->setText(text);
                const QString where = QString::fromStdString(entry.path().filename().string()) + ": " + text;
                // The wrapped text must fit the label's height at its current width, and no single
                // word may be wider than the line, since word wrap cannot break a word.
                bool fits = line->heightForWidth(line->width()) <= line->height();
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    fits = fits && metrics.horizontalAdvance(word) <= line->width();
                // Misfits are gathered so that one failure lists every language and text at once.
                if (!fits) misfits << where;
                checked << text;
            }
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
        // Five statuses per language file.
        QVERIFY(checked.size() >= 25);  // English and the four translations
    }

    void updater_that_cannot_be_started_is_reported_data() {
        QTest::addColumn<bool>("present");
        // A missing file fails at launch, and so does a file saved without the exec bit.
        QTest::newRow("missing") << false;
        QTest::newRow("not executable") << true;
    }
    void updater_that_cannot_be_started_is_reported() {
        QFETCH(bool, present);
        Fixture f;
        const std::filesystem::path updater = f.dir.path() / "Ethernet_Update.exe";
        if (present) cx::save_file_atomically(updater, "#!/bin/sh\nexit 0\n");
        f.wizard->show();
        f.click("Btn_Ping");
        f.click("Btn_Next");
        f.click("Btn_Update");
        QCOMPARE(f.prompter.shown.size(), size_t(1));
        QCOMPARE(f.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
        QVERIFY2(f.prompter.last().contains(QString::fromStdString(cx::path_text(updater))),
                 qPrintable(f.prompter.last()));
        QCOMPARE(f.w<QLabel>("L_Update_Status")->text(), QStringLiteral("Updater not started"));
        // The job file is written before the launch is tried, so it exists even when starting
        // fails.
        QVERIFY(std::filesystem::exists(f.dir.path() / "Ethernet_Update.xml"));
        QVERIFY(f.on_page_2());
    }

    void job_that_cannot_be_written_is_reported_and_nothing_starts() {
        bool started = false;
        Fixture f([&](const std::filesystem::path&, const std::vector<std::string>&, const std::filesystem::path&) {
            started = true;
            return cx::ProgramRun{cx::ProgramRun::Outcome::Ended, 0, {}};
        });
        // A folder in place of Ethernet_Update.xml makes writing the job fail, and the starter
        // must then never be called.
        std::filesystem::create_directory(f.dir.path() / "Ethernet_Update.xml");
        f.wizard->show();
        f.click("Btn_Ping");
        f.click("Btn_Next");
        f.click("Btn_Update");
        QVERIFY(!started);
        QVERIFY(f.prompter.last().contains(QStringLiteral("Ethernet_Update.xml")));
    }

    // The real pinger: loopback only.
    void real_ping_finds_loopback() {
        // Built without a starter, pinger or clock, so the wizard uses the real pinger, here on
        // the loopback address.
        cx::test::TempDir dir;
        cx::ShellState state(dir.path());
        state.Last_IP_Address = "127.0.0.1";
        cx::LangTable lang;
        lang.Load_Default_Table();
        ScriptedPrompter prompter;
        TFBootTCP wizard(state, lang, prompter, nullptr);
        wizard.show();
        QTest::mouseClick(wizard.findChild<QPushButton*>("Btn_Ping"), Qt::LeftButton);
        auto* lping = wizard.findChild<QLabel*>("LPing");
        // Where sending ICMP is refused, the wizard shows its error with the reason in LPing's
        // tooltip, and the test is skipped rather than failed.
        if (lping->text() == QStringLiteral("Error!!! Check the Ip Address"))
            QSKIP(qPrintable("ICMP is not permitted here: " + lping->toolTip()));
        QCOMPARE(lping->text(), QStringLiteral("Device Found!"));
        QVERIFY(wizard.Esegui_Ping());
    }
};

QTEST_MAIN(BootTCPTest)
#include "BootTCPTest.moc"
