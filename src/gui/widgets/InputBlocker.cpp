/*
 * Drops user input through an application-wide event filter and shows the wait cursor, both set up
 * in the constructor and undone in the destructor, and adds a helper that handles pending events.
 * Blockers can nest: each installs its own filter and pushes its own override cursor, and each
 * destructor removes and restores only those.
 */
#include "gui/widgets/InputBlocker.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

namespace cx::gui {

InputBlocker::InputBlocker() {
    QCoreApplication::instance()->installEventFilter(this);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

InputBlocker::~InputBlocker() {
    // Input made during the wait may still sit in the window system's queue; sync fetches and
    // handles all of it while the filter still drops it.
    QGuiApplication::sync();
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
}

bool InputBlocker::is_user_input(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    // Close is dropped as well, so the window's close button cannot end a dialog during the wait.
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the event; every other event goes to the default filter.
    if (is_user_input(*event)) return true;
    return QObject::eventFilter(watched, event);
}

// One pass over the events already pending; it does not wait for new ones.
void process_pending_events() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace cx::gui
