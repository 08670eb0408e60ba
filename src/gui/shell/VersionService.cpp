#include "gui/shell/VersionService.h"

#include "core/shell/MakerAddresses.h"
#include "core/shell/Product.h"
#include "core/shell/Version.h"

#include <QEventLoop>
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

QByteArray VersionService::fetch_answer() {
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
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeout_ms_);
    // The window stays as blocked as the user expects from a synchronous check: no input is
    // handled until the answer or the time-out.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    QByteArray body;
    if (!reply->isFinished()) {
        reply->abort();
    } else if (reply->error() == QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 200 && status < 300) body = reply->readAll();
    }
    reply->deleteLater();
    return body;
}

bool VersionService::Check_Version() {
    const QByteArray answer = fetch_answer();
    return newer_version_offered(std::string_view(answer.constData(), static_cast<size_t>(answer.size())),
                                 Program_Version);
}

}  // namespace cx::gui
