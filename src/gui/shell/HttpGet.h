#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

namespace cx::gui {

// One plain HTTP GET per call. The implementation lives in a module of its own that is loaded on
// the first request, so the program starts without loading the network library.
class HttpGet {
public:
    virtual ~HttpGet() = default;

    // Sends a GET of url. done gets the body of a 2xx answer, or an empty body on any failure:
    // no connection, an error or non-2xx status, a redirect, or no complete answer within
    // timeout_ms. done runs later on this thread, once, unless context is destroyed first.
    // Requests still running when the object is destroyed end without calling back.
    virtual void get(const QString& url, int timeout_ms, QObject* context,
                     std::function<void(const QByteArray&)> done) = 0;
};

// The module's one exported function: a new HttpGet owned by the caller.
using MakeHttpGet = HttpGet* (*)();
inline constexpr char Make_Http_Get_Symbol[] = "cx_make_http_get";

// Loads the module from the first of paths that exists and makes a getter; null with the reason
// in why when none exists, or the first that exists is no loadable module or lacks the factory.
std::unique_ptr<HttpGet> load_http_get_from(const QStringList& paths, QString& why);

// The same from the installed place (<prefix>/lib/cx4410 beside <prefix>/bin), then from the
// build tree. Needs the QCoreApplication.
std::unique_ptr<HttpGet> load_http_get(QString& why);

}  // namespace cx::gui
