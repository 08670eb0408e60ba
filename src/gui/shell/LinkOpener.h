#pragma once
#include <QString>

namespace cx::gui {

// Opens a web link with the desktop's browser. The windows get it by reference so that tests
// record links instead of starting a browser.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QString& link) = 0;
};

class DesktopLinkOpener : public LinkOpener {
public:
    void open(const QString& link) override;
};

}  // namespace cx::gui
