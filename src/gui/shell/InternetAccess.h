#pragma once
#include <QString>

#include "gui/shell/VersionService.h"

namespace cx::gui {

class LinkOpener;

// How the main window reaches the internet: where links are opened and which version service is
// asked. The defaults are the desktop's browser and the maker's site; tests pass a recording
// opener and a loopback service.
struct InternetAccess {
    LinkOpener* links = nullptr;  // must outlive the window; null: the desktop's browser
    QString version_site;         // empty: the maker's site
    int version_timeout_ms = VersionService::Default_Timeout_Ms;
};

}  // namespace cx::gui
