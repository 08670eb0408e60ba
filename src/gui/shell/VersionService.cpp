/*
 * Fetches the version answer from the maker's site and turns it into a yes or no on whether a
 * newer version is offered. The first fetch_answer loads the HttpGet module and keeps it in http_
 * for every later check. Check_Version wraps fetch_answer and compares the answer body with
 * Program_Version.
 */
#include "gui/shell/VersionService.h"

#include "core/shell/MakerAddresses.h"
#include "core/shell/Product.h"
#include "core/shell/Version.h"

#include <QTimer>

#include "gui/shell/HttpGet.h"

namespace cx::gui {

VersionService::VersionService(QObject* parent, QString site, int timeout_ms)
    : QObject(parent),
      site_(site.isEmpty() ? QString::fromUtf8(Maker_Site) : std::move(site)),
      timeout_ms_(timeout_ms) {}

VersionService::~VersionService() = default;

void VersionService::fetch_answer(QObject* context, std::function<void(const QByteArray&)> done) {
    if (!http_) {
        QString why;
        http_ = load_http_get(why);
        if (!http_) {
            // Shared by all instances: the warning is printed once per process, while http_ stays
            // null and each later check tries the load again.
            static bool told = false;
            if (!told) qWarning("cx4410: no version check: %s", qUtf8Printable(why));
            told = true;
            // Later, like any other failure.
            QTimer::singleShot(0, context, [done = std::move(done)] { done(QByteArray()); });
            return;
        }
    }
    http_->get(QString::fromStdString(version_query_link(site_.toStdString())), timeout_ms_, context,
               std::move(done));
}

void VersionService::Check_Version(QObject* context, std::function<void(bool)> done) {
    // An empty body from any failure is passed on as well; newer_version_offered receives it like
    // any other answer.
    fetch_answer(context, [done = std::move(done)](const QByteArray& answer) {
        done(newer_version_offered(std::string_view(answer.constData(), static_cast<size_t>(answer.size())),
                                   Program_Version));
    });
}

}  // namespace cx::gui
