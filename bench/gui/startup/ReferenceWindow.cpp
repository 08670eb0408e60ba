// The references of the start-up benchmark: a minimal Qt Widgets program, linked with Qt Widgets
// alone, that shows an empty window, or with --label a window with one line of text (which pays
// the font loading that any window with text pays).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

#include "ShownReport.h"

int main(int argc, char** argv) {
    const bool with_label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QWidget w;
    if (with_label) {
        auto* label = new QLabel(QStringLiteral("Opened Configuration of the Converter : "), &w);
        label->move(16, 16);
    }
    w.show();
    cx::bench::report_when_shown(w);
    return app.exec();
}
