/*
 * Draws the exchange memory as a grid of cells and turns mouse and keyboard input into positions.
 * Labels, coloured cells, highlight fading, outlines and the reachable-limit line are painted once
 * into cache_. The cache is rebuilt only after the map, the highlight or the size changes.
 * paintEvent copies the needed part of the cache and adds the hover and focus frames on top.
 * layout_grid sets pitch_, cell_ and origin_ on each resize, and position_at and cell_rect use
 * them to convert between points and positions.
 */
#include "gui/analysis/MemoryGridView.h"

#include "core/analysis/MapPicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace cx::gui {

namespace {

// Room left of and above the cells for the position labels.
constexpr int Label_Width = 40;
constexpr int Label_Height = 14;
// Cells never shrink below this pitch, even when the widget is too small to hold them.
constexpr int Min_Pitch = 5;

QColor colour(cx::MapColour c) {
    const cx::Rgb rgb = cx::rgb_of(c);
    return QColor(rgb.r, rgb.g, rgb.b);
}

// The largest pitch at which all columns fit the width and all lines fit the height, after the
// labels and two pixels. It is the inverse of size_for_pitch: for any p of 5 or more, the size
// given by size_for_pitch(p) yields p again.
int pitch_for(QSize size) {
    return std::max(Min_Pitch, std::min((size.width() - Label_Width - 2) / cx::Map_Columns,
                                        (size.height() - Label_Height - 2) / cx::Map_Lines));
}

// A colour pushed three quarters of the way to white.
QColor faded(QColor c) {
    // Red (255, 0, 0) becomes (255, 191, 191).
    return QColor((c.red() + 3 * 255) / 4, (c.green() + 3 * 255) / 4, (c.blue() + 3 * 255) / 4);
}

}  // namespace

MemoryGridView::MemoryGridView(QWidget* parent) : QWidget(parent) {
    // Tracking delivers mouse moves without a button held, which hovering needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // render_cache fills the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The current cell is kept. Highlight and hover are dropped because they refer to what the old map
// showed.
void MemoryGridView::set_map(const cx::MemoryMap* map) {
    map_ = map;
    highlight_.clear();
    outlined_.clear();
    highlighted_.clear();
    hover_ = -1;
    cache_valid_ = false;
    update();
}

void MemoryGridView::set_highlight(std::vector<int> positions, std::vector<int> outlined) {
    highlight_ = std::move(positions);
    outlined_ = std::move(outlined);
    // highlighted_ stays empty for an empty highlight, which render_cache reads as no fading.
    // Positions outside the memory are skipped here.
    highlighted_.assign(highlight_.empty() ? 0 : cx::Exchange_Memory_Size, false);
    for (int p : highlight_)
        if (p >= 0 && p < cx::Exchange_Memory_Size) highlighted_[static_cast<std::size_t>(p)] = true;
    cache_valid_ = false;
    update();
}

QSize MemoryGridView::size_for_pitch(int pitch) {
    return {Label_Width + cx::Map_Columns * pitch + 2, Label_Height + cx::Map_Lines * pitch + 2};
}

// From the size itself: a hidden widget learns of a new size only when it is shown.
QSize MemoryGridView::used_size() const { return size_for_pitch(pitch_for(size())); }

QSize MemoryGridView::sizeHint() const { return size_for_pitch(10); }

QSize MemoryGridView::minimumSizeHint() const { return size_for_pitch(Min_Pitch); }

void MemoryGridView::layout_grid() {
    pitch_ = pitch_for(size());
    // Making the cell one pixel smaller than the pitch leaves a one-pixel gap between cells.
    cell_ = pitch_ - 1;
    origin_ = QPoint(Label_Width, Label_Height);
}

void MemoryGridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The pitch is recomputed before the cache is invalidated, so the next paint renders with the
    // new size.
    layout_grid();
    cache_valid_ = false;
}

int MemoryGridView::position_at(QPoint point) const {
    const QPoint p = point - origin_;
    if (p.x() < 0 || p.y() < 0) return -1;
    const int column = p.x() / pitch_, line = p.y() / pitch_;
    // Points right of or below the grid give -1, as do points over the labels.
    if (column >= cx::Map_Columns || line >= cx::Map_Lines) return -1;
    return line * cx::Map_Columns + column;
}

QRect MemoryGridView::cell_rect(int position) const {
    // This is the inverse of position_at; the rectangle covers the cell without its gap.
    return QRect(origin_.x() + (position % cx::Map_Columns) * pitch_,
                 origin_.y() + (position / cx::Map_Columns) * pitch_, cell_, cell_);
}

void MemoryGridView::render_cache() {
    const qreal dpr = devicePixelRatioF();
    // The image is made in device pixels and told its ratio, so the grid stays sharp on scaled
    // screens.
    cache_ = QImage(size() * dpr, QImage::Format_RGB32);
    cache_.setDevicePixelRatio(dpr);
    cache_.fill(palette().color(QPalette::Window));
    QPainter p(&cache_);
    p.setPen(QColor(85, 85, 85));
    QFont f = font();
    f.setPixelSize(std::clamp(pitch_, 9, 11));
    p.setFont(f);
    // Column numbers appear every tenth column, above the cells.
    for (int c = 0; c < cx::Map_Columns; c += 10)
        p.drawText(QRect(origin_.x() + c * pitch_, 0, 10 * pitch_, Label_Height - 2),
                   Qt::AlignLeft | Qt::AlignBottom, QString::number(c));
    // Every line is labelled where the labels fit, else every fifth and the line of the limit.
    const int limit_line = cx::Reachable_Size / cx::Map_Columns;
    for (int l = 0; l < cx::Map_Lines; ++l)
        if (pitch_ >= 12 || l % 5 == 0 || l == limit_line)
            p.drawText(QRect(0, origin_.y() + l * pitch_ - 4, Label_Width - 4, pitch_ + 8),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(l * cx::Map_Columns));

    if (map_) {
        // One normal and one pale colour for each of the six MapColour values, indexed by the
        // result of colour_of.
        QColor normal[6], pale[6];
        for (std::size_t i = 0; i < 6; ++i) {
            normal[i] = colour(static_cast<cx::MapColour>(i));
            pale[i] = faded(normal[i]);
        }
        const bool fading = !highlighted_.empty();
        for (int pos = 0; pos < cx::Exchange_Memory_Size; ++pos) {
            const auto c = static_cast<std::size_t>(cx::colour_of(*map_, pos));
            // Free cells keep their grey, so the grid stays visible around what is lit.
            const bool lit = !fading || highlighted_[static_cast<std::size_t>(pos)] ||
                             c == static_cast<std::size_t>(cx::MapColour::Free);
            // Without a highlight, every cell is lit.
            p.fillRect(cell_rect(pos), lit ? normal[c] : pale[c]);
        }
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        // Outlines are two pixels of black drawn just inside each cell's rectangle; positions
        // outside the memory are skipped.
        for (int pos : outlined_)
            if (pos >= 0 && pos < cx::Exchange_Memory_Size) p.drawRect(cell_rect(pos).adjusted(0, 0, -1, -1));
    }

    // The end of the positions KNX and SDO rows reach.
    const int line = cx::Reachable_Size / cx::Map_Columns, column = cx::Reachable_Size % cx::Map_Columns;
    const int y1 = origin_.y() + line * pitch_ - 1, y2 = origin_.y() + (line + 1) * pitch_ - 1;
    const int x = origin_.x() + column * pitch_ - 1;
    p.setPen(QPen(Qt::black, 2));
    // A step line: along the top of the limit line from the grid's right end to the limit column,
    // down one line, then along that line's bottom to the left edge. It parts the positions below
    // Reachable_Size from the rest.
    const QPoint limit[] = {{origin_.x() + cx::Map_Columns * pitch_, y1}, {x, y1}, {x, y2}, {origin_.x() - 2, y2}};
    p.drawPolyline(limit, 4);
    cache_valid_ = true;
}

void MemoryGridView::paintEvent(QPaintEvent* event) {
    // Changes to the map, the highlight or the size arrive here as a rebuild; hover and focus
    // changes only repaint from the cache.
    if (!cache_valid_) render_cache();
    QPainter p(this);
    // The source rectangle is scaled by the image's pixel ratio, so only the part that needs
    // painting is copied.
    p.drawImage(event->rect(), cache_, QRectF(event->rect().topLeft() * cache_.devicePixelRatio(),
                                              event->rect().size() * cache_.devicePixelRatio()));
    // The dotted frame of the current cell shows only while the grid has keyboard focus.
    if (current_ >= 0 && hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(cell_rect(current_).adjusted(-1, -1, 0, 0));
    }
    if (hover_ >= 0) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell_rect(hover_).adjusted(-1, -1, 0, 0));
    }
}

void MemoryGridView::update_cell(int position) {
    // The two-pixel margin covers the frames drawn one pixel outside the cell. A position of -1
    // repaints nothing.
    if (position >= 0) update(cell_rect(position).adjusted(-2, -2, 2, 2));
}

void MemoryGridView::set_current(int position) {
    if (position == current_) return;
    update_cell(current_);
    // The position is clamped into the memory, so Left at position 0 stays on 0.
    current_ = std::clamp(position, 0, cx::Exchange_Memory_Size - 1);
    update_cell(current_);
}

void MemoryGridView::mouseMoveEvent(QMouseEvent* event) {
    const int at = position_at(event->position().toPoint());
    // hovered is emitted only when the cell changes, including a change to -1 over the labels or
    // outside the grid.
    if (at != hover_) {
        update_cell(hover_);
        hover_ = at;
        update_cell(hover_);
        emit hovered(at, event->globalPosition().toPoint());
    }
    QWidget::mouseMoveEvent(event);
}

void MemoryGridView::mousePressEvent(QMouseEvent* event) {
    const int at = position_at(event->position().toPoint());
    // Only a left click inside the grid moves the current cell and activates it.
    if (event->button() == Qt::LeftButton && at >= 0) {
        set_current(at);
        emit activated(at, event->globalPosition().toPoint());
    }
    QWidget::mousePressEvent(event);
}

void MemoryGridView::leaveEvent(QEvent* event) {
    update_cell(hover_);
    hover_ = -1;
    // Leaving always reports -1, so a listener can hide its popup.
    emit hovered(-1, QPoint());
    QWidget::leaveEvent(event);
}

void MemoryGridView::keyPressEvent(QKeyEvent* event) {
    // Without a current cell, keys start from position 0.
    const int at = current_ < 0 ? 0 : current_;
    switch (event->key()) {
        // Left and Right move through the memory in order, so Right at the end of a line goes to
        // the start of the next line.
        case Qt::Key_Left: set_current(at - 1); break;
        case Qt::Key_Right: set_current(at + 1); break;
        // Up on the first line and Down on the last line leave the position unchanged.
        case Qt::Key_Up: set_current(at >= cx::Map_Columns ? at - cx::Map_Columns : at); break;
        case Qt::Key_Down:
            set_current(at + cx::Map_Columns < cx::Exchange_Memory_Size ? at + cx::Map_Columns : at);
            break;
        case Qt::Key_Home: set_current(0); break;
        case Qt::Key_End: set_current(cx::Exchange_Memory_Size - 1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The popup is placed at the cell's bottom-right corner, since there is no pointer
            // position to use.
            if (current_ >= 0) emit activated(current_, mapToGlobal(cell_rect(current_).bottomRight()));
            break;
        // Other keys go to QWidget and are not accepted here.
        default: QWidget::keyPressEvent(event); return;
    }
    // Moving keys also report the new cell as hovered, so a popup follows the keyboard.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter && event->key() != Qt::Key_Space)
        emit hovered(current_, mapToGlobal(cell_rect(current_).bottomRight()));
    event->accept();
}

}  // namespace cx::gui
