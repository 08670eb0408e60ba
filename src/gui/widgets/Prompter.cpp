/*
 * Shows the Prompter's messages as standard Qt message boxes, each over the active window and
 * titled with the program's name.
 */
#include "gui/widgets/Prompter.h"

#include <QApplication>
#include <QMessageBox>

#include "core/shell/Product.h"

namespace cx::gui {

namespace {
// With no active window, the box has no parent.
QWidget* owner() { return QApplication::activeWindow(); }
// Message boxes carry the program's name, not the name of its executable file.
QString title() { return QString::fromUtf8(Program_Name); }
}  // namespace

void MessageBoxPrompter::error(const QString& text) {
    QMessageBox::critical(owner(), title(), text, QMessageBox::Ok);
}

bool MessageBoxPrompter::confirm(const QString& text) {
    // No is the default button, so pressing Enter without a choice answers false.
    return QMessageBox::question(owner(), title(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(const QString& text) {
    QMessageBox::information(owner(), title(), text, QMessageBox::Ok);
}

void MessageBoxPrompter::inform_details(const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Information, title(), text, QMessageBox::Ok, owner());
    // The details go into the box's expandable section instead of being appended to the text as
    // the base class does.
    box.setDetailedText(details);
    box.exec();
}

}  // namespace cx::gui
