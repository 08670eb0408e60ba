#pragma once

class QWidget;

namespace cx::gui {

// A request to terminate the process (SIGTERM, as at the end of a desktop session, or SIGINT
// from a terminal) closes the main window as the user would: its close event runs, so the
// settings are saved. The signal only wakes the event loop; the window is closed from there.

// Catches the requests from now on; call once, right after the QApplication exists, so that a
// request during start-up is kept until the window is there.
void catch_terminate_requests();

// Closes `window` on a caught request, also on one caught before this call.
void close_on_terminate_request(QWidget& window);

}  // namespace cx::gui
