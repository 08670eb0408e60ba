/*
 * A flat push button painted by hand: a white face that turns light blue under the mouse and
 * darker while pressed, a darker border while it has focus, and a single-line caption aligned
 * left.
 */
#include "gui/shell/StepButton.h"

#include <QPainter>

namespace cx::gui {

StepButton::StepButton(QWidget* parent) : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void StepButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // One pixel less on the right and bottom so that drawRect's outline stays inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    QColor face(255, 255, 255);
    if (isDown()) face = QColor(205, 215, 230);
    else if (underMouse()) face = QColor(227, 233, 242);
    p.fillRect(r, face);
    p.setPen(hasFocus() ? QColor(120, 140, 170) : QColor(201, 199, 184));
    p.drawRect(r);
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.drawText(r.adjusted(10, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

}  // namespace cx::gui
