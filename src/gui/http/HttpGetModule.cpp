// The network half of the version check, built as a module of its own: linking Qt Network into
// the program would load it, and its dependencies, at every start.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "gui/shell/HttpGet.h"

namespace {

class NetworkHttpGet final : public cx::gui::HttpGet {
public:
    ~NetworkHttpGet() override {
        // The replies die with the manager; none may report to a caller on the way.
        for (QNetworkReply* reply : http_.findChildren<QNetworkReply*>()) {
            reply->disconnect();
            reply->abort();
        }
    }

    void get(const QString& url, int timeout_ms, QObject* context,
             std::function<void(const QByteArray&)> done) override {
        QNetworkRequest request{QUrl(url)};
        // A plain one-shot request: no cookies, no cache, no redirects, no HTTP/2, no kept connection.
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setRawHeader("Connection", "close");

        QNetworkReply* reply = http_.get(request);
        // The bound covers the whole exchange, not only silence between two packets.
        auto* deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
        deadline->start(timeout_ms);

        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
            QByteArray body;
            if (reply->error() == QNetworkReply::NoError) {
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (status >= 200 && status < 300) body = reply->readAll();
            }
            done(body);
        });
    }

private:
    QNetworkAccessManager http_;
};

}  // namespace

extern "C" Q_DECL_EXPORT cx::gui::HttpGet* cx_make_http_get() { return new NetworkHttpGet; }
