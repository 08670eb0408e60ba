#include "gui/shell/HttpGet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace cx::gui {

std::unique_ptr<HttpGet> load_http_get_from(const QStringList& paths, QString& why) {
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path)) continue;
        // Never unloaded: the getters it makes run its code.
        QLibrary module(path);
        if (!module.load()) {
            why = module.errorString();
            return nullptr;
        }
        const auto make = reinterpret_cast<MakeHttpGet>(module.resolve(Make_Http_Get_Symbol));
        if (!make) {
            module.unload();
            why = QStringLiteral("%1 has no %2").arg(path, QLatin1String(Make_Http_Get_Symbol));
            return nullptr;
        }
        return std::unique_ptr<HttpGet>(make());
    }
    why = QStringLiteral("the network module is missing (looked for %1)").arg(paths.join(QStringLiteral(", ")));
    return nullptr;
}

std::unique_ptr<HttpGet> load_http_get(QString& why) {
    // The installed place first: an installed program must never take a module from a build
    // tree that happens to exist on the same machine.
    const QString file = QStringLiteral(CX_HTTP_MODULE_FILE);
    return load_http_get_from({QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/cx4410/") + file,
                               QStringLiteral(CX_HTTP_MODULE_BUILD_PATH)},
                              why);
}

}  // namespace cx::gui
