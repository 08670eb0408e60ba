#include "gui/shell/LinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace cx::gui {

void DesktopLinkOpener::open(const QString& link) {
    // Nothing to report when no browser answers.
    QDesktopServices::openUrl(QUrl(link));
}

}  // namespace cx::gui
