#pragma once
#include <QObject>

namespace cx::gui {

// Holds the program's windows still while it waits for something on the user-interface thread
// (an external program, a ping). While a blocker lives, user input to every window — mouse
// buttons, wheel, keys, shortcuts, touch, context menus, drops and close requests — is dropped,
// not kept for later; repaints, timers and network answers go on, and the busy cursor shows.
// When it ends it first takes in every event the window system still holds, dropping the input
// among them, so nothing clicked or typed during the wait takes effect afterwards.
class InputBlocker : public QObject {
public:
    InputBlocker();
    ~InputBlocker() override;

    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

    // True for the events the blocker drops.
    static bool is_user_input(const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Handles every pending event once (the waits call it between two looks); with a blocker alive,
// user input among them is dropped.
void process_pending_events();

}  // namespace cx::gui
