#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

namespace cx::gui {

// The top-left corner of a window frame of frame_size placed centred in the available area avail
// of its screen, but never above or left of it: the title bar always stays on the screen. A frame
// larger than avail starts at avail's top-left corner.
QPoint centred_on_screen(const QRect& avail, QSize frame_size);

// Client size of a window of designed client size `client` in an area of avail_client (the
// available area less the frame): the designed size when it fits; otherwise as large as fits,
// with room for the scroll bar (scroll_bar wide) of each direction that scrolls.
QSize scrolled_client_size(QSize client, QSize avail_client, int scroll_bar);

// Keeps a top-level window of fixed size usable on a screen too small for it, as on a small
// laptop or at 200 % scaling: when the window with its frame does not fit into the available area
// of its screen, its controls move unchanged onto a canvas of the designed size inside a scroll
// area, and the window shrinks to the available area. A resizable window is only made smaller.
// Either way the window is placed with centred_on_screen.
class ScreenFit {
public:
    explicit ScreenFit(QWidget* window) : window_(window) {}

    // Sizes and places the window for the screen it will show on; call from showEvent.
    void fit_and_place();

    // The canvas that holds the controls once the window scrolls; null while it fits.
    QWidget* canvas() const { return canvas_; }
    QScrollArea* scroll_area() const { return area_; }

    // The designed client size: the canvas's once the window scrolls, else the window's.
    QSize client_size() const;
    // Sets the designed client size of a fixed-size window; a window on screen is fitted again
    // and only moved when it no longer lies on the screen.
    void set_client_size(QSize size);

private:
    QMargins frame_margins() const;
    void fit();    // size only
    void place();  // position only
    void wrap();

    QWidget* window_;
    QWidget* canvas_ = nullptr;
    QScrollArea* area_ = nullptr;
};

}  // namespace cx::gui
