/*
 * Turns SIGTERM and SIGINT into a window close. The handler only writes one byte into one end of a
 * socket pair. A socket notifier on the other end, run by the event loop, reads that byte and
 * closes the window. A byte written before the notifier exists stays in the socket, so the close
 * still happens once the notifier is connected.
 */
#include "gui/shell/TerminateRequest.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace cx::gui {

namespace {

// Written by the signal handler, read by the event loop: the only thing a handler may do safely.
int wake_fd[2] = {-1, -1};

extern "C" void on_terminate_request(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_fd[0], &byte, 1);
}

}  // namespace

void catch_terminate_requests() {
    if (wake_fd[0] >= 0) return;
    // A second call returns at once. If the pair cannot be made, no handler is installed and
    // close_on_terminate_request does nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wake_fd) != 0) return;
    struct sigaction action {};
    action.sa_handler = on_terminate_request;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

void close_on_terminate_request(QWidget& window) {
    catch_terminate_requests();
    if (wake_fd[1] < 0) return;
    auto* notifier = new QSocketNotifier(wake_fd[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(wake_fd[1], &byte, 1);
        window.close();
    });
}

}  // namespace cx::gui
