#include <QLibraryInfo>
#include <QtTest>

#include "core/shell/FileSave.h"
#include "gui/shell/HttpGet.h"
#include "support/TempDir.h"

using cx::gui::load_http_get_from;

// The version check's network module: taken from the first place where it exists; every way of
// not getting it is a null getter with a reason, never a crash.
class HttpGetTest : public QObject {
    Q_OBJECT
private slots:
    void loads_from_the_first_place_that_exists() {
        QString why;
        const auto get = load_http_get_from(
            {QStringLiteral("/nonexistent/libcx4410-http.so"), QStringLiteral(CX_HTTP_MODULE_BUILD_PATH)}, why);
        QVERIFY2(get, qPrintable(why));
    }

    void refusals() {
        cx::test::TempDir dir;
        cx::save_file_atomically(dir.path() / "not-a-module.so", "plain text\n");
        const QString text_file = QString::fromStdString((dir.path() / "not-a-module.so").string());
        struct Case {
            const char* name;
            QString path;
            QString reason;  // a part of the reason
        };
        const Case cases[] = {
            {"missing", QStringLiteral("/nonexistent/libcx4410-http.so"), QStringLiteral("/nonexistent/libcx4410-http.so")},
            {"not a library", text_file, text_file},
            {"a library without the factory",
             QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6"),
             QStringLiteral("cx_make_http_get")},
        };
        for (const Case& c : cases) {
            QString why;
            QVERIFY2(!load_http_get_from({c.path}, why), c.name);
            QVERIFY2(why.contains(c.reason), qPrintable(QString::fromLatin1(c.name) + ": " + why));
        }
        // A place that exists but fails ends the search: no other module is taken instead.
        QString why;
        QVERIFY(!load_http_get_from({text_file, QStringLiteral(CX_HTTP_MODULE_BUILD_PATH)}, why));
    }
};

QTEST_MAIN(HttpGetTest)
#include "HttpGetTest.moc"
