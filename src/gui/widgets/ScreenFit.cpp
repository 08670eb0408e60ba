#include "gui/widgets/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace cx::gui {

namespace {

// Frame of a window that has not been mapped yet: its title bar and borders are not known until
// the window manager has framed it, so allow for a generous title bar.
constexpr QMargins Assumed_Frame(8, 40, 8, 8);

QRect available_area(const QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool is_resizable(const QWidget* window) { return window->minimumSize() != window->maximumSize(); }

}  // namespace

QPoint centred_on_screen(const QRect& avail, QSize frame_size) {
    const int left = avail.left() + (avail.width() - frame_size.width()) / 2;
    const int top = avail.top() + (avail.height() - frame_size.height()) / 2;
    return {std::max(left, avail.left()), std::max(top, avail.top())};
}

QSize scrolled_client_size(QSize client, QSize avail_client, int scroll_bar) {
    bool across = client.width() > avail_client.width();
    bool down = client.height() > avail_client.height();
    // A scroll bar in one direction takes room from the other.
    if (down && !across) across = client.width() + scroll_bar > avail_client.width();
    if (across && !down) down = client.height() + scroll_bar > avail_client.height();
    if (!across && !down) return client;
    return {std::min(client.width() + (down ? scroll_bar : 0), avail_client.width()),
            std::min(client.height() + (across ? scroll_bar : 0), avail_client.height())};
}

QMargins ScreenFit::frame_margins() const {
    const QRect frame = window_->frameGeometry();
    const QRect inner = window_->geometry();
    const QMargins real(inner.left() - frame.left(), inner.top() - frame.top(),
                        frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (window_->testAttribute(Qt::WA_WState_Created) && real.top() > 0) return real;
    return Assumed_Frame;
}

QSize ScreenFit::client_size() const { return canvas_ ? canvas_->size() : window_->size(); }

void ScreenFit::set_client_size(QSize size) {
    if (canvas_) canvas_->setFixedSize(size);
    else window_->setFixedSize(size);
    if (!window_->isVisible()) return;
    // A window on screen stays where it is unless the new size no longer fits there.
    fit();
    const QRect avail = available_area(window_);
    const QMargins m = frame_margins();
    if (!avail.contains(window_->geometry().marginsAdded(m))) place();
}

void ScreenFit::wrap() {
    const QSize designed = window_->size();
    // Collect first: creating the scroll area adds a child.
    std::vector<QWidget*> controls;
    for (QObject* child : window_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow()) controls.push_back(w);
    }
    area_ = new QScrollArea(window_);
    area_->setObjectName(QStringLiteral("Screen_Fit_Area"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(false);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("Screen_Fit_Canvas"));
    canvas_->setBackgroundRole(QPalette::Window);
    canvas_->setAutoFillBackground(true);
    canvas_->setFixedSize(designed);
    for (QWidget* w : controls) {
        const QRect geometry = w->geometry();
        const bool hidden = w->isHidden();
        w->setParent(canvas_);
        w->setGeometry(geometry);
        if (!hidden) w->show();
    }
    area_->setWidget(canvas_);
    area_->show();
}

void ScreenFit::fit_and_place() {
    fit();
    place();
}

void ScreenFit::place() {
    const QRect avail = available_area(window_);
    if (avail.isEmpty()) return;
    const QMargins m = frame_margins();
    const QSize frame(window_->width() + m.left() + m.right(), window_->height() + m.top() + m.bottom());
    // Placed by its client area: before the window manager has framed a window, X11 takes a
    // position given for the frame as that of the client area, which would push the title bar
    // off the top of the screen.
    const QPoint client = centred_on_screen(avail, frame) + QPoint(m.left(), m.top());
    window_->setGeometry(QRect(client, window_->size()));
}

void ScreenFit::fit() {
    const QRect avail = available_area(window_);
    if (avail.isEmpty()) return;
    const QMargins m = frame_margins();
    const QSize avail_client(avail.width() - m.left() - m.right(), avail.height() - m.top() - m.bottom());

    if (is_resizable(window_) && !canvas_) {
        const QSize fitted = window_->size().boundedTo(avail_client).expandedTo(window_->minimumSize());
        if (fitted != window_->size()) window_->resize(fitted);
    } else {
        const QSize designed = client_size();
        if (!canvas_ && (designed.width() > avail_client.width() || designed.height() > avail_client.height()))
            wrap();
        if (canvas_) {
            const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
            const QSize client = scrolled_client_size(designed, avail_client, bar);
            window_->setFixedSize(client);
            area_->setGeometry(0, 0, client.width(), client.height());
        }
    }
}

}  // namespace cx::gui
