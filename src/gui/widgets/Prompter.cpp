#include "gui/widgets/Prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace cx::gui {

namespace {
QWidget* owner() { return QApplication::activeWindow(); }
}  // namespace

void MessageBoxPrompter::error(const QString& text) {
    QMessageBox::critical(owner(), QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

bool MessageBoxPrompter::confirm(const QString& text) {
    return QMessageBox::question(owner(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(const QString& text) {
    QMessageBox::information(owner(), QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

}  // namespace cx::gui
