// The update runs under a real X server with real X input: clicks, keys and close requests made
// while the program waits (for the updater, for a ping, for the version service) must never take
// effect afterwards, and a wait that needs no freezing must not freeze the windows.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <X11/keysym.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

#include "core/shell/FileSave.h"
#include "core/shell/Settings.h"
#include "core/shell/ShellState.h"
#include "core/update/Pinger.h"
#include "gui/shell/TFNew_Project.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/shell/UpdateTimer.h"
#include "gui/update/TFBootTCP.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingLinkOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "x11/XSession.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using cx::gui::TFBootTCP;
using cx::gui::TFTrelmareFirmWare;

namespace {

std::string x_display;

// Every message Qt prints, so a test can tell that no modal loop was nested.
std::mutex messages_mutex;
QStringList messages;
QtMessageHandler test_log_handler = nullptr;

void record_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        std::lock_guard<std::mutex> lock(messages_mutex);
        messages << text;
    }
    if (test_log_handler) test_log_handler(type, context, text);
}

QStringList recorded_messages() {
    std::lock_guard<std::mutex> lock(messages_mutex);
    return messages;
}

// Runs f on the GUI thread (in whatever event loop it is in) and returns its result; throws when
// the GUI thread does not take it within 10 s.
template <class F>
auto on_gui(F f) -> decltype(f()) {
    using R = decltype(f());
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
    std::future<R> result = task->get_future();
    QMetaObject::invokeMethod(qApp, [task] { (*task)(); }, Qt::QueuedConnection);
    if (result.wait_for(10s) != std::future_status::ready)
        throw std::runtime_error("the GUI thread took no call for 10 s: it is frozen");
    return result.get();
}

// A gateway on loopback: while `answering` is set, each echo request is answered `delay` after
// it was sent; before, none is.
class TestPinger : public cx::Pinger {
public:
    TestPinger(std::atomic<bool>& answering, std::chrono::milliseconds delay, std::atomic<int>& requests)
        : answering_(answering), delay_(delay), requests_(requests) {}
    void send_request(const std::string&) override {
        ++requests_;
        sent_ = std::chrono::steady_clock::now();
    }
    bool reply_arrived(std::chrono::milliseconds) override {
        return answering_ && std::chrono::steady_clock::now() - sent_ >= delay_;
    }

private:
    std::atomic<bool>& answering_;
    std::chrono::milliseconds delay_;
    std::atomic<int>& requests_;
    std::chrono::steady_clock::time_point sent_;
};

// Counts the showings of the windows with one object name, made before or after the count
// began (the main window makes its dialogs on first use).
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QString name) : name_(std::move(name)) { qApp->installEventFilter(this); }
    int showings = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == name_) ++showings;
        return false;
    }

private:
    QString name_;
};

// A program folder with an active configuration and a fake updater that appends a line with
// its working folder to record.txt when it starts, runs until the test releases it (at most
// 30 s) and appends "end"; the main window on it, shown. Lives on the GUI thread; the
// thread-safe members say so.
struct Site {
    cx::test::TempDir dir;
    cx::gui::test::ScriptedPrompter prompter;
    cx::gui::test::RecordingLinkOpener links;
    cx::gui::test::LoopbackHttpServer server;
    std::atomic<bool> gateway_answers{true};  // thread-safe
    std::atomic<int> echo_requests{0};        // thread-safe
    std::unique_ptr<TFTrelmareFirmWare> w;
    ShowCounter new_dialog_shown{QStringLiteral("TFNew_Project")};

    Site() {
        cx::ShellState remembered(dir.path());
        remembered.Active_Conf_Name = "Plant";
        remembered.Last_IP_Address = "127.0.0.1";
        cx::Save_Setting(remembered);
        fs::create_directories(dir.path() / "PROJECTS" / "Plant" / "bin");
        const std::string record = (dir.path() / "record.txt").string();
        const std::string release = (dir.path() / "release").string();
        cx::save_file_atomically(dir.path() / "Ethernet_Update.exe",
                                 "#!/bin/sh\n"
                                 "echo \"start $(pwd)\" >> '" + record + "'\n"
                                 "i=0\n"
                                 "while [ ! -e '" + release + "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
                                 "rm -f '" + release + "'\n"
                                 "echo end >> '" + record + "'\n");
        fs::permissions(dir.path() / "Ethernet_Update.exe", fs::perms::owner_exec, fs::perm_options::add);

        w = std::make_unique<TFTrelmareFirmWare>(
            dir.path(), prompter, nullptr, cx::gui::InternetAccess{&links, server.site(), 20000},
            std::make_unique<TestPinger>(gateway_answers, 100ms, echo_requests));
        w->show();
    }

    // The wizard and the dialog, null until first opened.
    TFBootTCP* wizard() const { return w->findChild<TFBootTCP*>(); }
    cx::gui::TFNew_Project* new_dialog() const { return w->findChild<cx::gui::TFNew_Project*>(); }
    bool new_dialog_open() const { return new_dialog() && new_dialog()->isVisible(); }
    QWidget* main_control(const char* name) const {
        return w->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    QWidget* wizard_control(const char* name) const {
        return wizard()->findChild<QWidget*>(QString::fromLatin1(name));
    }
    QString wizard_text(const char* label) const {
        return static_cast<QLabel*>(wizard_control(label))->text();
    }

    // Lines of the record that begin with "start" (thread-safe: reads the file).
    std::vector<std::string> starts() const {
        std::vector<std::string> found;
        std::ifstream in(dir.path() / "record.txt");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("start", 0) == 0) found.push_back(line);
        return found;
    }
    // Lets the running updater end (thread-safe).
    void release_updater() const { std::ofstream(dir.path() / "release") << "go\n"; }
};

// The user: real input from a thread of its own, looking at the windows through the GUI thread.
class User {
public:
    explicit User(Site& site) : site_(site), input_(x_display) {}

    // Clicks the middle of a widget once it is on the screen (a window just shown may take a
    // moment on a busy machine).
    void click(std::function<QWidget*()> find, const char* what) {
        using Target = std::optional<std::tuple<unsigned long, int, int>>;
        Target target;
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!(target = on_gui([&]() -> Target {
                   QWidget* w = find();
                   if (!w || !w->isVisible() || !w->window()->windowHandle() ||
                       !w->window()->windowHandle()->isExposed())
                       return std::nullopt;
                   const QPoint p = w->mapTo(w->window(), w->rect().center());
                   return std::tuple<unsigned long, int, int>(w->window()->winId(), p.x(), p.y());
               }))) {
            if (std::chrono::steady_clock::now() > end) throw std::runtime_error(std::string(what) + " is not on the screen");
            std::this_thread::sleep_for(20ms);
        }
        const auto [window, x, y] = *target;
        input_.click(window, x, y);
    }
    void click_main(const char* name) {
        click([this, name] { return site_.main_control(name); }, name);
    }
    void click_wizard(const char* name) {
        click([this, name] { return site_.wizard_control(name); }, name);
    }
    void key(unsigned long keysym) { input_.key(keysym); }
    void close_request(std::function<QWidget*()> find) {
        const unsigned long window = on_gui([&] { return static_cast<unsigned long>(find()->winId()); });
        input_.close_request(window);
    }
    void close_wizard() {
        close_request([this] { return static_cast<QWidget*>(site_.wizard()); });
    }

    // Waits until cond (run on the GUI thread) holds.
    void wait_until(const char* what, const std::function<bool()>& cond, std::chrono::milliseconds limit = 20s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!on_gui(cond)) {
            if (std::chrono::steady_clock::now() > end) throw std::runtime_error(std::string("no ") + what);
            std::this_thread::sleep_for(20ms);
        }
    }
    void check(const std::function<bool()>& cond, const std::string& what) {
        if (!on_gui(cond)) throw std::runtime_error(what);
    }
    // Time for anything held back to come out; a replayed click starts the updater within
    // milliseconds.
    static void linger() { std::this_thread::sleep_for(800ms); }
    // Time for the program to take in input sent during a wait before the wait ends.
    static void settle() { std::this_thread::sleep_for(300ms); }

    // Update Device, then a ping that finds the gateway and Next.
    void open_wizard_on_page_2() {
        click_main("Btn_CreateBin");
        wait_until("wizard", [this] { return site_.wizard() && site_.wizard()->isVisible() && site_.wizard()->windowHandle()->isExposed(); });
        click_wizard("Btn_Ping");
        wait_until("ping outcome", [this] { return site_.wizard_text("LPing") == "Device Found!"; });
        click_wizard("Btn_Next");
        wait_until("page 2", [this] { return site_.wizard_control("Btn_Update")->isVisible(); });
    }

private:
    Site& site_;
    cx::gui::test::XInput input_;
};

// Runs the user's script beside the GUI thread, which stays in its event loops meanwhile.
// Returns what went wrong, empty when nothing did. Whatever is left open is closed at the end.
QString act(Site& site, const std::function<void(User&)>& script) {
    std::atomic<bool> done{false};
    std::string failure;
    std::thread user([&] {
        try {
            User u(site);
            script(u);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        try {
            on_gui([] {
                for (int i = 0; i < 5; ++i) {
                    QWidget* m = QApplication::activeModalWidget();
                    if (!m) break;
                    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                    else m->close();
                }
                return 0;
            });
        } catch (const std::exception&) {
        }
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done.load(); }, 240000);
    user.join();
    return QString::fromStdString(failure);
}

bool nested_modal_loop() {
    for (const QString& m : recorded_messages())
        if (m.contains(QStringLiteral("Recursive call"))) return true;
    return false;
}

}  // namespace

class UpdateRunXTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        test_log_handler = qInstallMessageHandler(record_message);
    }
    void cleanupTestCase() { qInstallMessageHandler(test_log_handler); }
    void init() {
        std::lock_guard<std::mutex> lock(messages_mutex);
        messages.clear();
    }

    // Execute clicked again, a main-window step button clicked and Escape typed while the updater
    // runs: nothing of it happens then or later. The wizard shows that it waits, then the outcome;
    // afterwards Execute works again, and again nothing is replayed after that run.
    void inputDuringTheUpdaterRunIsDropped() {
        Site s;
        const QString failure = act(s, [&](User& u) {
            u.open_wizard_on_page_2();
            u.click_wizard("Btn_Update");
            u.wait_until("updater start", [&] { return s.starts().size() == 1; });
            u.click_wizard("Btn_Update");
            u.click_main("Btn_New");
            u.key(XK_Escape);
            u.check([&] { return s.wizard_text("L_Update_Status") == "Updater running..."; },
                    "no status line during the run");
            u.check([] { return QGuiApplication::overrideCursor() &&
                                QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor; },
                    "no busy cursor during the run");
            User::settle();
            s.release_updater();
            u.wait_until("outcome", [&] { return s.prompter.shown.size() == 1; });
            User::linger();
            u.check([&] { return s.starts().size() == 1; }, "the updater was started again after the run");
            u.check([&] { return s.wizard()->isVisible() && s.wizard_control("Btn_Update")->isVisible(); },
                    "the wizard closed or left page 2");
            u.check([&] { return !s.new_dialog_open() && s.new_dialog_shown.showings == 0; },
                    "a dialog opened after the run");
            u.check([&] { return s.wizard_text("L_Update_Status") == "Updater finished"; },
                    "no outcome in the status line");
            u.check([] { return !QGuiApplication::overrideCursor(); }, "the busy cursor stayed");

            u.click_wizard("Btn_Update");
            u.wait_until("second start", [&] { return s.starts().size() == 2; });
            s.release_updater();
            u.wait_until("second outcome", [&] { return s.prompter.shown.size() == 2; });
            User::linger();
            u.check([&] { return s.starts().size() == 2; }, "the second run did not start exactly once");
            u.close_wizard();
            u.wait_until("wizard closed", [&] { return !s.wizard()->isVisible(); });
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(s.prompter.texts(), QStringList({"The updater finished.", "The updater finished."}));
        const std::string in_program_folder = "start " + fs::canonical(s.dir.path()).string();
        for (const std::string& start : s.starts()) QCOMPARE(start, in_program_folder);
        QVERIFY(!nested_modal_loop());
    }

    // The wizard's close box and a main-window click during the run: the wizard stays open, no
    // dialog opens later, and the next Execute runs the updater instead of closing the wizard.
    void closeRequestDuringTheUpdaterRunIsDropped() {
        Site s;
        const QString failure = act(s, [&](User& u) {
            u.open_wizard_on_page_2();
            u.click_wizard("Btn_Update");
            u.wait_until("updater start", [&] { return s.starts().size() == 1; });
            u.close_wizard();
            u.click_main("Btn_New");
            User::settle();
            s.release_updater();
            u.wait_until("outcome", [&] { return s.prompter.shown.size() == 1; });
            User::linger();
            u.check([&] { return s.wizard()->isVisible(); }, "the close request during the run closed the wizard later");
            u.check([&] { return !s.new_dialog_open() && s.new_dialog_shown.showings == 0; },
                    "the click during the run opened a dialog later");

            u.click_wizard("Btn_Update");
            u.wait_until("second start", [&] { return s.starts().size() == 2; });
            u.check([&] { return s.wizard()->isVisible(); }, "Execute closed the wizard");
            s.release_updater();
            u.wait_until("second outcome", [&] { return s.prompter.shown.size() == 2; });
            // Closing works again once nothing runs.
            u.close_wizard();
            u.wait_until("wizard closed", [&] { return !s.wizard()->isVisible(); });
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(s.starts().size(), size_t(2));
        QVERIFY(!nested_modal_loop());
    }

    // During a ping run: Cancel, the close box, Update Device on the main window, Ping again and
    // Escape are ignored; the run ends as one run, the wizard stays open and nothing is compiled
    // again.
    void inputDuringThePingRunIsIgnored() {
        Site s;
        s.gateway_answers = false;  // silent until the input is made
        const fs::path image = s.dir.path() / "PROJECTS" / "Plant" / "bin" / "bank.bin";
        const QString failure = act(s, [&](User& u) {
            u.click_main("Btn_CreateBin");
            u.wait_until("wizard", [&] { return s.wizard() && s.wizard()->isVisible() && s.wizard()->windowHandle()->isExposed(); });
            struct stat st {};
            if (::stat(image.c_str(), &st) != 0) throw std::runtime_error("no configuration image");
            const ino_t first_image = st.st_ino;

            u.click_wizard("Btn_Ping");
            u.wait_until("ping run", [&] { return s.echo_requests >= 1; });
            u.check([&] { return s.wizard_text("LPing") == "Pinging the device..."; }, "no pinging text");
            u.check([] { return QGuiApplication::overrideCursor() &&
                                QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor; },
                    "no busy cursor during the ping");
            u.click_wizard("Btn_Cancel");
            u.close_wizard();
            u.click_main("Btn_CreateBin");
            u.click_wizard("Btn_Ping");
            u.key(XK_Escape);
            User::settle();
            u.check([&] { return s.wizard_text("LPing") == "Pinging the device..."; },
                    "the ping run ended before the input was made");
            s.gateway_answers = true;
            u.wait_until("ping outcome", [&] { return s.wizard_text("LPing") == "Device Found!"; });
            const int requests = s.echo_requests;
            User::linger();
            u.check([&] { return s.wizard()->isVisible(); }, "the wizard closed");
            u.check([&] { return s.wizard_text("LPing") == "Device Found!" && s.echo_requests == requests; },
                    "the ping ran again");
            if (::stat(image.c_str(), &st) != 0 || st.st_ino != first_image)
                throw std::runtime_error("the configuration image was written again");

            // Input works again: Next goes to page 2.
            u.click_wizard("Btn_Next");
            u.wait_until("page 2", [&] { return s.wizard_control("Btn_Update")->isVisible(); });
            u.close_wizard();
            u.wait_until("wizard closed", [&] { return !s.wizard()->isVisible(); });
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(!nested_modal_loop());
        QVERIFY(s.prompter.shown.empty());
    }

    // A click while the version service takes its time opens the dialog at once; the answer is
    // shown when it arrives.
    void versionCheckLeavesTheWindowWorking() {
        Site s;
        s.server.answer(200, "VER. 1.001", -1);  // held until released
        int answered_when_open = -1;
        const QString failure = act(s, [&](User& u) {
            u.wait_until("main window", [&] { return s.w->windowHandle()->isExposed(); });
            on_gui([&] {
                s.w->findChild<cx::gui::UpdateTimer*>()->Timer_UpdateTimer();
                return 0;
            });
            u.wait_until("version query", [&] { return s.server.requests.size() == 1; });
            u.click_main("Btn_New");
            u.wait_until("New Configuration dialog", [&] { return s.new_dialog_open(); });
            answered_when_open = on_gui([&] { return s.server.answered; });
            u.close_request([&] { return static_cast<QWidget*>(s.new_dialog()); });
            u.wait_until("dialog closed", [&] { return !s.new_dialog_open(); });
            on_gui([&] {
                s.server.release();
                return 0;
            });
            u.wait_until("new-version notice", [&] { return !s.w->findChild<QLabel*>("LL_Update")->isHidden(); });
            User::linger();
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(answered_when_open, 0);
        QCOMPARE(s.new_dialog_shown.showings, 1);
        auto* timer = s.w->findChild<QTimer*>("Timer_Update");
        QVERIFY(!timer->isActive());  // the options are off in this folder
        QCOMPARE(timer->interval(), 7200000);
        QVERIFY(s.prompter.shown.empty());
    }
};

int main(int argc, char** argv) {
    std::unique_ptr<cx::gui::test::XServer> server;
    try {
        server = std::make_unique<cx::gui::test::XServer>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAIL: %s\n", e.what());
        return 1;
    }
    x_display = server->display();
    qputenv("DISPLAY", QByteArray::fromStdString(x_display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status = 0;
    {
        QApplication app(argc, argv);
        UpdateRunXTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "UpdateRunXTest.moc"
