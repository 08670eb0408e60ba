#include <QApplication>

#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    cx::gui::MessageBoxPrompter prompter;
    cx::gui::TFTrelmareFirmWare window(cx::gui::fspath(QCoreApplication::applicationDirPath()), prompter);
    window.show();
    return app.exec();
}
