// A request to terminate closes the main window as the user would, so that its close event (which
// saves the settings) runs; a request that comes during start-up waits for the window.
#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <csignal>

#include "gui/shell/TerminateRequest.h"

namespace {

class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};

}  // namespace

class TerminateRequestTest : public QObject {
    Q_OBJECT
private slots:
    void request_during_start_up_closes_the_window_once_it_is_there() {
        cx::gui::catch_terminate_requests();
        ::raise(SIGTERM);   // before the window exists: kept, not fatal
        CountingWindow w;
        w.show();
        cx::gui::close_on_terminate_request(w);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.closes, 1);
    }
    void each_request_closes_through_the_close_event() {
        CountingWindow w;
        w.show();
        cx::gui::close_on_terminate_request(w);
        ::raise(SIGINT);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.closes, 1);
    }
};

QTEST_MAIN(TerminateRequestTest)
#include "TerminateRequestTest.moc"
