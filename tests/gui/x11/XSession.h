#pragma once
#include <string>
#include <sys/types.h>

struct _XDisplay;

namespace cx::gui::test {

// An X server of the test's own: Xvfb on a display number that no other server uses, started
// before the application connects and stopped with this object (or with the test process, should
// it die first).
class XServer {
public:
    // Starts Xvfb and waits until it takes connections; throws std::runtime_error when it cannot.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Real input, as a user's mouse and keyboard or a window manager would send it, through the
// XTEST extension on a connection of its own. One object is used by one thread at a time.
class XInput {
public:
    explicit XInput(const std::string& display);
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Moves the pointer to (x, y) of window and clicks the left button there.
    void click(unsigned long window, int x, int y);
    // Presses and releases the key of an X keysym (XK_Escape ...) wherever the focus is.
    void key(unsigned long keysym);
    // Asks window to close, as the close box of a window manager's title bar does
    // (WM_DELETE_WINDOW).
    void close_request(unsigned long window);

private:
    _XDisplay* display_ = nullptr;
};

}  // namespace cx::gui::test
