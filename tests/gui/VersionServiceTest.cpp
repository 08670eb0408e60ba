#include <QTcpServer>
#include <QtTest>

#include "gui/shell/VersionService.h"
#include "support/LoopbackHttpServer.h"

using cx::gui::VersionService;
using cx::gui::test::LoopbackHttpServer;

class VersionServiceTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void sends_one_get_for_this_program();
    void silent_service_times_out();
    void unreachable_service_offers_nothing();
};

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
    QCOMPARE(service.Check_Version(), newer);
    QCOMPARE(server.requests.size(), 1);
}

void VersionServiceTest::sends_one_get_for_this_program() {
    LoopbackHttpServer server;
    server.answer(200, "VER. 1.001");
    VersionService service(nullptr, server.site(), 5000);
    QCOMPARE(service.fetch_answer(), QByteArray("VER. 1.001"));
    QCOMPARE(server.requests.size(), 1);
    const QList<QByteArray> lines = server.requests.first().split('\n');
    QCOMPARE(lines.first().trimmed().left(lines.first().trimmed().lastIndexOf(' ')),
             QByteArray("GET /home/download/GetversionSW.asp?nomesw=CX4410"));
    for (const QByteArray& line : lines) QVERIFY2(!line.toLower().startsWith("cookie:"), line.constData());
}

// A service that accepts the connection and never answers must not hold the program.
void VersionServiceTest::silent_service_times_out() {
    LoopbackHttpServer server;
    server.silent();
    VersionService service(nullptr, server.site(), 1000);
    QCOMPARE(service.fetch_answer(), QByteArray());
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(!service.Check_Version());
}

void VersionServiceTest::unreachable_service_offers_nothing() {
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    VersionService service(nullptr, QStringLiteral("http://127.0.0.1:%1/").arg(port), 5000);
    QVERIFY(!service.Check_Version());
}

QTEST_MAIN(VersionServiceTest)
#include "VersionServiceTest.moc"
