#include "gui/shell/VersionService.h"

#include "core/shell/MakerAddresses.h"
#include "core/shell/Product.h"
#include "core/shell/Version.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace cx::gui {

VersionService::VersionService(QObject* parent, QString site, int timeout_ms)
    : QObject(parent),
      http_(new QNetworkAccessManager(this)),
      site_(site.isEmpty() ? QString::fromUtf8(Maker_Site) : std::move(site)),
      timeout_ms_(timeout_ms) {}

VersionService::~VersionService() {
    // The replies die with the manager; none may report to a caller on the way.
    for (QNetworkReply* reply : http_->findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

void VersionService::fetch_answer(QObject* context, std::function<void(const QByteArray&)> done) {
    QNetworkRequest request(QUrl(QString::fromStdString(version_query_link(site_.toStdString()))));
    // A plain one-shot request: no cookies, no cache, no redirects, no HTTP/2, no kept connection.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Connection", "close");

    QNetworkReply* reply = http_->get(request);
    // The bound covers the whole exchange, not only silence between two packets.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(timeout_ms_);

    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        QByteArray body;
        if (reply->error() == QNetworkReply::NoError) {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status >= 200 && status < 300) body = reply->readAll();
        }
        done(body);
    });
}

void VersionService::Check_Version(QObject* context, std::function<void(bool)> done) {
    fetch_answer(context, [done = std::move(done)](const QByteArray& answer) {
        done(newer_version_offered(std::string_view(answer.constData(), static_cast<size_t>(answer.size())),
                                   Program_Version));
    });
}

}  // namespace cx::gui
