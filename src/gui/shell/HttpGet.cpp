#include "gui/shell/HttpGet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace cx::gui {

namespace {

// The places of the module, first the installed one: an installed program must never take a
// module from a build tree that happens to exist on the same machine.
QStringList module_candidates() {
    const QString file = QStringLiteral(CX_HTTP_MODULE_FILE);
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/cx4410/") + file,
            QStringLiteral(CX_HTTP_MODULE_BUILD_PATH)};
}

// Loaded once and kept for the rest of the run: the getters it made run its code.
MakeHttpGet load_module(QString& why) {
    static MakeHttpGet make = nullptr;
    static QString failure;
    if (make || !failure.isEmpty()) {
        why = failure;
        return make;
    }
    QStringList reasons;
    for (const QString& path : module_candidates()) {
        if (!QFileInfo::exists(path)) continue;
        QLibrary module(path);
        auto found = reinterpret_cast<MakeHttpGet>(module.resolve(Make_Http_Get_Symbol));
        if (found) return make = found;
        reasons << module.errorString();
    }
    failure = reasons.isEmpty()
                  ? QStringLiteral("the network module is missing (looked for %1)").arg(module_candidates().join(QStringLiteral(", ")))
                  : reasons.join(QStringLiteral("; "));
    why = failure;
    return nullptr;
}

}  // namespace

std::unique_ptr<HttpGet> load_http_get(QString& why) {
    MakeHttpGet make = load_module(why);
    return std::unique_ptr<HttpGet>(make ? make() : nullptr);
}

}  // namespace cx::gui
