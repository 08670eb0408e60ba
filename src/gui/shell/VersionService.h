#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace cx::gui {

// The maker's version service: one GET of the version query, waited for on the calling thread.
// The wait is bounded, so a service that accepts the connection and never answers cannot hold
// the program.
class VersionService : public QObject {
    Q_OBJECT
public:
    static constexpr int Default_Timeout_Ms = 10000;

    // site: the maker's web site (tests pass a loopback address); timeout_ms bounds the request.
    explicit VersionService(QObject* parent = nullptr, QString site = QString(),
                            int timeout_ms = Default_Timeout_Ms);

    // The body of the service's answer; empty on any failure: no connection, an error or
    // non-2xx status, a redirect, or no complete answer within the time-out.
    QByteArray fetch_answer();

    // True when the service offers a newer version than this program's. Any failure gives false;
    // nothing is shown.
    bool Check_Version();

    const QString& site() const { return site_; }

private:
    QNetworkAccessManager* http_;
    QString site_;
    int timeout_ms_;
};

}  // namespace cx::gui
