#pragma once
#include "gui/shell/LinkOpener.h"

#include <QStringList>

namespace cx::gui::test {

// Records the links a window asks to open instead of starting a browser.
class RecordingLinkOpener : public LinkOpener {
public:
    void open(const QString& link) override { opened << link; }
    QStringList opened;
};

}  // namespace cx::gui::test
