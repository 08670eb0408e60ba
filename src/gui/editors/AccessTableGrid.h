#pragma once
#include <QTableView>

#include <vector>

namespace cx::gui {

// The grid of one access table. The row-number column stays in place while the other columns
// scroll sideways (a second view over column 0 lies on top of the grid, sharing its model and
// selection). Texts that do not fit their cell or header show in full as a tooltip. Ctrl+Tab and
// Ctrl+Shift+Tab leave the grid (Tab moves between its cells).
class AccessTableGrid : public QTableView {
    Q_OBJECT
public:
    explicit AccessTableGrid(QWidget* parent);

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selection) override;

    // The view over the row-number column.
    QTableView* number_column() const { return numbers_; }

    // An open cell editor writes its text into the model and closes.
    void finish_editing();

    // Widths of columns 1..last to keep when columns are fitted (0: shared out), and the width of
    // the row-number column.
    void set_column_widths(std::vector<int> widths, int number_width);
    // Every header readable, fixed widths kept, the rest of the grid's width shared out among the
    // other columns. Until the user resizes a column, the columns are fitted again whenever the
    // grid's width changes.
    void fit_columns();
    // True until the user resizes a column (again after fit_columns()).
    bool columns_fitted() const { return fitted_; }

    // Makes `index` current and selected, scrolled into sight beside the row-number column.
    void go_to(const QModelIndex& index, ScrollHint hint = EnsureVisible);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The whole text of the cell or header section at a point of the viewport or the header's
    // viewport when it does not fit there, else nothing: what the tooltip shows.
    QString cut_text_at(const QPoint& at) const;
    QString cut_header_at(const QPoint& at) const;

signals:
    // Ctrl+Tab (forward) or Ctrl+Shift+Tab asks to move the focus out of the grid.
    void leave_requested(bool forward);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void place_numbers();
    void keep_clear_of_numbers(const QModelIndex& index);

    QTableView* numbers_;
    std::vector<int> widths_;
    int number_width_ = 40;
    bool fitted_ = true;        // no column resized by the user since the last fit
    bool fitting_ = false;
};

}  // namespace cx::gui
