/*
 * Starts a private Xvfb server and fakes a user's input on it. XServer forks Xvfb, learns the
 * display number it chose through a pipe, and stops it when destroyed. XInput opens its own
 * connection, checks for XTEST, and sends pointer moves, button and key presses, and close
 * requests. Each step is flushed with XSync and followed by a 30 ms pause, so the steps reach the
 * server one at a time.
 */
#include "x11/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace cx::gui::test {

namespace {

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

XServer::XServer() {
    int fds[2];
    // Close-on-exec keeps both ends of the pipe out of Xvfb; the write end is handed over on
    // purpose below.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        // The server goes when the test goes, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before prctl took effect sends no signal, so the child quits rather
        // than start a server nobody will stop.
        if (::getppid() != parent) ::_exit(1);
        ::close(fds[0]);
        // Xvfb's -displayfd writes the display number it chose, followed by a newline, to this
        // descriptor, for example "99\n".
        const int out = ::dup(fds[1]);  // without close-on-exec: the server writes its display here
        const int null = ::open("/dev/null", O_RDWR);
        if (out < 0 || null < 0) ::_exit(1);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string fd = std::to_string(out);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);

    // The server writes the display number once it listens on it.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Reads until a newline arrives and gives up on timeout, poll error or end of file. End of
    // file comes when execlp failed: the child exits with 127 and closes its copy of the write
    // end.
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[32];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        // With pid_ at -1, the destructor neither signals nor waits.
        pid_ = -1;
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    // "99\n" becomes ":99".
    display_ = ":" + number.substr(0, number.find('\n'));
}

XServer::~XServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

XInput::XInput(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (!display_) throw std::runtime_error("cannot connect to the X server " + display);
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X server " + display + " has no XTEST extension");
    }
}

XInput::~XInput() { XCloseDisplay(display_); }

void XInput::click(unsigned long window, int x, int y) {
    int root_x = 0, root_y = 0;
    Window child = 0;
    const Window root = DefaultRootWindow(display_);
    // XTEST moves the pointer in root-window coordinates, so the window-relative point is
    // translated first; the call fails when the window and the root are on different screens.
    if (!XTranslateCoordinates(display_, window, root, x, y, &root_x, &root_y, &child))
        throw std::runtime_error("window is not on the screen");
    // Screen -1 means the screen the pointer is on; the move comes first so that the press lands
    // on the target.
    XTestFakeMotionEvent(display_, -1, root_x, root_y, CurrentTime);
    XSync(display_, False);
    pause_ms(30);
    // Button 1 is the left button. XSync returns once the server has handled the request, so press
    // and release arrive at least 30 ms apart.
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    pause_ms(30);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
    pause_ms(30);
}

void XInput::key(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    // Keycode 0 means that no key in the server's keymap produces this keysym.
    if (code == 0) throw std::runtime_error("no key for keysym " + std::to_string(keysym));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XSync(display_, False);
    pause_ms(30);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    pause_ms(30);
}

void XInput::close_request(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW is what a window manager sends for
    // its close box. With an empty event mask, XSendEvent delivers it to the client that created
    // the window.
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
    pause_ms(30);
}

}  // namespace cx::gui::test
