#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace cx::gui {

class HttpGet;

// The maker's version service: one GET of the version query per check. A check never blocks the
// calling thread: it returns at once and its result arrives later through the event loop, at the
// latest when the time-out has passed, so a service that accepts the connection and never
// answers holds nothing up. The network is not touched, nor its library loaded, before the first
// check.
class VersionService : public QObject {
    Q_OBJECT
public:
    static constexpr int Default_Timeout_Ms = 10000;

    // site: the maker's web site (tests pass a loopback address); timeout_ms bounds each request.
    explicit VersionService(QObject* parent = nullptr, QString site = QString(),
                            int timeout_ms = Default_Timeout_Ms);
    // Checks still running end without calling back.
    ~VersionService() override;

    // Sends the version query. done gets the body of the answer, or an empty body on any failure:
    // no connection, an error or non-2xx status, a redirect, no complete answer within the
    // time-out, or a network module that cannot be loaded (said once on the log). done runs
    // later on this thread, once, unless context is destroyed first.
    void fetch_answer(QObject* context, std::function<void(const QByteArray&)> done);

    // Sends the version query; done(true) when the service offers a newer version than this
    // program's. Any failure gives false; nothing is shown. Same calling rules as fetch_answer.
    void Check_Version(QObject* context, std::function<void(bool)> done);

    const QString& site() const { return site_; }

private:
    std::unique_ptr<HttpGet> http_;
    QString site_;
    int timeout_ms_;
};

}  // namespace cx::gui
