/*
 * Tests VersionService against the loopback server. A service is built with a site and a bound in
 * milliseconds. Check_Version reports through a callback whether the answer names a newer version,
 * and fetch_answer hands over the raw body. The cases cover the accepted answer forms, the single
 * request sent, a server that never answers, a port with nothing listening, and when callbacks are
 * dropped.
 */
#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

#include <memory>
#include <optional>

#include "gui/shell/VersionService.h"
#include "support/LoopbackHttpServer.h"

using cx::gui::VersionService;
using cx::gui::test::LoopbackHttpServer;

namespace {

// Starts a check and waits for its result; nothing when none came within 20 s.
std::optional<bool> check(VersionService& service) {
    // An empty optional means no callback came within 20 s, which a QCOMPARE tells apart from a
    // false result; qWaitFor keeps the event loop running so the network work can finish.
    std::optional<bool> result;
    service.Check_Version(&service, [&](bool newer) { result = newer; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 20000);
    return result;
}

std::optional<QByteArray> fetch(VersionService& service) {
    std::optional<QByteArray> result;
    service.fetch_answer(&service, [&](const QByteArray& body) { result = body; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 20000);
    return result;
}

}  // namespace

class VersionServiceTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void sends_one_get_for_this_program();
    void silent_service_times_out();
    void unreachable_service_offers_nothing();
    void result_arrives_later_and_only_while_its_receiver_lives();
};

// Only status 200 with a trimmed, case-insensitive body of the form VER. d.ddd above 1.000 expects
// true. 10.000 and 2.1 expect false despite their values, and so do 404, 500 and a 302 whose
// Location header points elsewhere.
void VersionServiceTest::answers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("newer");

    QTest::newRow("newer") << 200 << QByteArray("VER. 1.001") << true;
    QTest::newRow("same") << 200 << QByteArray("VER. 1.000") << false;
    QTest::newRow("no update") << 200 << QByteArray("VER. 0.000") << false;
    QTest::newRow("no update small letters") << 200 << QByteArray("ver. 0.000") << false;
    QTest::newRow("newer small letters") << 200 << QByteArray("ver. 1.500") << true;
    QTest::newRow("line end and padding") << 200 << QByteArray("  VER. 2.000\r\n") << true;
    QTest::newRow("empty") << 200 << QByteArray() << false;
    QTest::newRow("two digits before point") << 200 << QByteArray("VER. 10.000") << false;
    QTest::newRow("three characters") << 200 << QByteArray("VER. 2.1") << false;
    QTest::newRow("no version") << 200 << QByteArray("<html>maintenance</html>") << false;
    QTest::newRow("error status") << 404 << QByteArray("VER. 9.999") << false;
    QTest::newRow("server error") << 500 << QByteArray("VER. 9.999") << false;
    QTest::newRow("redirect") << 302 << QByteArray("VER. 9.999") << false;
}

void VersionServiceTest::answers() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, newer);
    LoopbackHttpServer server;
    QVERIFY(server.listening());
    server.answer(status, body);
    VersionService service(nullptr, server.site(), 5000);
    QCOMPARE(check(service), std::optional<bool>(newer));
    // One request per check, so a poor answer is not asked again.
    QCOMPARE(server.requests.size(), 1);
}

void VersionServiceTest::sends_one_get_for_this_program() {
    LoopbackHttpServer server;
    server.answer(200, "VER. 1.001");
    VersionService service(nullptr, server.site(), 5000);
    QCOMPARE(fetch(service), std::optional<QByteArray>("VER. 1.001"));
    QCOMPARE(server.requests.size(), 1);
    const QList<QByteArray> lines = server.requests.first().split('\n');
    // Compares the request line up to its last space, dropping the protocol part: "GET /x
    // HTTP/1.1" becomes "GET /x". No header line may carry a cookie.
    QCOMPARE(lines.first().trimmed().left(lines.first().trimmed().lastIndexOf(' ')),
             QByteArray("GET /home/download/GetversionSW.asp?nomesw=CX4410"));
    for (const QByteArray& line : lines) QVERIFY2(!line.toLower().startsWith("cookie:"), line.constData());
}

// A service that accepts the connection and never answers gives no result within the bound, and
// then an empty one.
void VersionServiceTest::silent_service_times_out() {
    LoopbackHttpServer server;
    server.silent();
    VersionService service(nullptr, server.site(), 1000);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(fetch(service), std::optional<QByteArray>(QByteArray()));
    // Allows 100 ms under the 1000 ms bound.
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(server.requests.size(), 1);
    // A second check on the same silent server reports false, not nothing.
    QCOMPARE(check(service), std::optional<bool>(false));
}

void VersionServiceTest::unreachable_service_offers_nothing() {
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    VersionService service(nullptr, QStringLiteral("http://127.0.0.1:%1/").arg(port), 5000);
    QCOMPARE(check(service), std::optional<bool>(false));
}

// The call returns before the answer; a receiver that is gone, or a service closed meanwhile,
// hears nothing.
void VersionServiceTest::result_arrives_later_and_only_while_its_receiver_lives() {
    LoopbackHttpServer server;
    // The 300 ms delay keeps the answer back until after Check_Version has returned.
    server.answer(200, "VER. 1.001", 300);
    VersionService service(nullptr, server.site(), 5000);

    int calls = 0;
    service.Check_Version(&service, [&](bool newer) {
        QVERIFY(newer);
        ++calls;
    });
    QCOMPARE(calls, 0);
    auto receiver = std::make_unique<QObject>();
    int gone_calls = 0;
    // This receiver is destroyed while its request is pending; its callback must never run, even
    // after the answer is sent.
    service.Check_Version(receiver.get(), [&](bool) { ++gone_calls; });
    receiver.reset();
    QTRY_COMPARE(server.answered, 2);
    QTRY_COMPARE(calls, 1);
    // Waits a little longer to catch a late or repeated callback.
    QTest::qWait(100);
    QCOMPARE(calls, 1);
    QCOMPARE(gone_calls, 0);

    int closed_calls = 0;
    {
        VersionService closing(nullptr, server.site(), 5000);
        // Here the receiver outlives the call but the service does not: it is destroyed after its
        // request arrives and before the answer, which must then reach no one.
        closing.Check_Version(&service, [&](bool) { ++closed_calls; });
        QTRY_COMPARE(server.requests.size(), 3);
    }
    QTRY_COMPARE(server.answered, 3);
    QTest::qWait(100);
    QCOMPARE(closed_calls, 0);
}

QTEST_MAIN(VersionServiceTest)
#include "VersionServiceTest.moc"
