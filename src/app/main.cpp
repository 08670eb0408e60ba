#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    cx::gui::MessageBoxPrompter prompter;
    cx::gui::TFTrelmareFirmWare window(cx::gui::fspath(QCoreApplication::applicationDirPath()), prompter);
    window.show();
    // Start-up measurements: close (and so save the settings) as soon as the window is shown.
    if (std::getenv("CX4410_EXIT_AFTER_SHOW")) QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
