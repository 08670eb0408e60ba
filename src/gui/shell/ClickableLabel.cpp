/*
 * Emits clicked once a left button is released inside the label, after QLabel's own handling. A
 * press dragged off the label and released outside does nothing.
 */
#include "gui/shell/ClickableLabel.h"

#include <QMouseEvent>

namespace cx::gui {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace cx::gui
