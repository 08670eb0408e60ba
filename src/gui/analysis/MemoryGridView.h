#pragma once
#include <QImage>
#include <QWidget>

#include <vector>

#include "core/analysis/MemoryMap.h"

namespace cx::gui {

// The exchange memory as a grid of cells, one per byte, in lines of Map_Columns positions, each
// coloured by its use. Paints a cached picture and, above it, the hovered and current cells and
// the highlighted positions (everything else is faded while a highlight is set). Hovering,
// clicking and the arrow keys report positions; the view holds no rule of its own.
class MemoryGridView : public QWidget {
    Q_OBJECT
public:
    explicit MemoryGridView(QWidget* parent = nullptr);

    // The map to show; it must outlive the view or be replaced before it goes.
    void set_map(const cx::MemoryMap* map);
    // Positions to stand out (a finding, a data path); `outlined` get a frame as well.
    void set_highlight(std::vector<int> positions, std::vector<int> outlined = {});
    void clear_highlight() { set_highlight({}, {}); }
    const std::vector<int>& highlight() const { return highlight_; }

    // The byte under a point of the widget; -1 outside the grid.
    int position_at(QPoint point) const;
    // The cell of a position in widget coordinates.
    QRect cell_rect(int position) const;
    int current() const { return current_; }
    void set_current(int position);

    // The part of the widget the labels and cells take at its present size.
    QSize used_size() const;
    // The widget size that gives cells of `pitch` pixels (cell and gap).
    static QSize size_for_pitch(int pitch);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The mouse rests on a byte (-1: left the grid).
    void hovered(int position, QPoint global);
    // A byte was clicked, or Enter was pressed on the current byte.
    void activated(int position, QPoint global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layout_grid();
    void render_cache();
    void update_cell(int position);

    const cx::MemoryMap* map_ = nullptr;
    std::vector<int> highlight_, outlined_;
    std::vector<bool> highlighted_;   // per position, while a highlight is set
    QImage cache_;
    bool cache_valid_ = false;
    int pitch_ = 8;
    int cell_ = 7;
    QPoint origin_;
    int hover_ = -1;
    int current_ = -1;
};

}  // namespace cx::gui
