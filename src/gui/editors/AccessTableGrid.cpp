/*
 * A table view whose first model column holds row numbers that stay pinned at the left edge. A
 * second, focusless table view (numbers_) lies over the viewport's left edge. It shares the grid's
 * model and selection model, shows only column 0, and follows the grid's vertical scrolling. The
 * grid adds proportional column fitting, cursor moves that skip the number column, tooltips for
 * cut-off cell and header text, and Ctrl+Tab as a request to leave the grid.
 */
#include "gui/editors/AccessTableGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace cx::gui {

namespace {

// Least width a shared column counts as needing when free width is shared out; it is not applied
// to columns with a fixed width.
constexpr int Min_Column_Width = 40;

// Whether `text` needs more room than `width` in a cell of `view` (the style's text margins
// included).
bool does_not_fit(const QWidget* view, const QFont& font, const QString& text, int width) {
    // One margin per side: with a metric of 2 the margin is 3, so text 100 px wide fits a 106 px
    // cell but not a 105 px one.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return QFontMetrics(font).horizontalAdvance(text) + 2 * margin > width;
}

}  // namespace

AccessTableGrid::AccessTableGrid(QWidget* parent) : QTableView(parent), numbers_(new QTableView(this)) {
    numbers_->setObjectName(QStringLiteral("number_column"));
    numbers_->setFocusPolicy(Qt::NoFocus);
    numbers_->verticalHeader()->hide();
    numbers_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    numbers_->horizontalHeader()->setHighlightSections(false);
    numbers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    numbers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    numbers_->setFrameShape(QFrame::NoFrame);
    numbers_->setSelectionBehavior(QAbstractItemView::SelectRows);
    numbers_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    numbers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    numbers_->setWordWrap(false);
    numbers_->setContextMenuPolicy(Qt::NoContextMenu);   // the grid's own menu shows instead
    // The number view is raised above the grid's viewport, so it covers the grid's own column 0 as
    // it scrolls sideways.
    viewport()->stackUnder(numbers_);

    // Sideways by pixels, so no column can end up half hidden under the row numbers.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Each scroll bar follows the other, so scrolling either view moves both; setValue with an
    // unchanged value emits nothing, so the pair does not loop.
    connect(numbers_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, numbers_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A resize of column 0 is mirrored into the number view. Any resize made outside fit_columns
    // (a user dragging a border, say) clears fitted_, and later resizes of the grid then keep the
    // widths as they are.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                if (logical == 0) {
                    numbers_->setColumnWidth(0, size);
                    place_numbers();
                }
                if (!fitting_) fitted_ = false;
            });
    // The number view takes no focus, so pressing a row number hands the focus to the grid.
    connect(numbers_, &QTableView::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    // Header tooltips come through eventFilter.
    horizontalHeader()->viewport()->installEventFilter(this);
}

void AccessTableGrid::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    numbers_->setModel(model);
    // Called again because the number view has the model only now; this lets it share the grid's
    // selection model.
    setSelectionModel(selectionModel());
    if (!model) return;
    // A reset of the model shows every column of the number view again.
    connect(model, &QAbstractItemModel::modelReset, numbers_, [this] {
        for (int c = 1; c < numbers_->model()->columnCount(); ++c) numbers_->setColumnHidden(c, true);
        numbers_->setColumnWidth(0, columnWidth(0));
    });
    for (int c = 1; c < model->columnCount(); ++c) numbers_->setColumnHidden(c, true);
    // The fitting_ guard keeps this programmatic width from clearing fitted_.
    fitting_ = true;
    setColumnWidth(0, number_width_);
    fitting_ = false;
    numbers_->setColumnWidth(0, number_width_);
}

void AccessTableGrid::setSelectionModel(QItemSelectionModel* selection) {
    QTableView::setSelectionModel(selection);
    QItemSelectionModel* old = numbers_->selectionModel();
    // QTableView::setModel() comes here before the number view has the model.
    if (old == selection || !selection || numbers_->model() != selection->model()) return;
    numbers_->setSelectionModel(selection);
    // The replaced selection model is deleted only if the number view owns it.
    if (old && old->parent() == numbers_) delete old;
}

// Writes the open editor's text into the model before closing it; outside editing state, nothing
// happens.
void AccessTableGrid::finish_editing() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// widths[i] is the fixed width of data column i+1, and 0 or a missing entry means the column
// shares free width. Nothing changes until the next fit_columns.
void AccessTableGrid::set_column_widths(std::vector<int> widths, int number_width) {
    widths_ = std::move(widths);
    number_width_ = number_width;
}

void AccessTableGrid::fit_columns() {
    if (!model()) return;
    const int n = model()->columnCount();
    const int avail = viewport()->width();
    if (n == 0 || avail <= 0) return;
    QHeaderView* header = horizontalHeader();

    std::vector<int> width(static_cast<std::size_t>(n), 0);
    std::vector<int> shared;   // columns that take a share of the free width
    // Column 0 takes at least number_width_ and never shares free width.
    int taken = width[0] = std::max(number_width_, header->sectionSizeHint(0));
    for (int c = 1; c < n; ++c) {
        const int hint = std::max(Min_Column_Width, header->sectionSizeHint(c));
        const int fixed = c - 1 < static_cast<int>(widths_.size()) ? widths_[c - 1] : 0;
        if (fixed > 0) {
            width[c] = std::max(fixed, header->sectionSizeHint(c));
            taken += width[c];
        } else {
            width[c] = hint;
            shared.push_back(c);
        }
    }
    // Share out what is left: a column whose header needs more than an equal share keeps its
    // need, the others split the rest equally.
    int free_width = avail - taken;
    // Example: avail 500, column 0 at 40 and column 1 fixed at 100 leave 360 for columns 2 and 3
    // (hints 200 and 40). The equal share is 180. Column 2 needs more, keeps 200 and leaves 160.
    // Column 3 then gets all 160.
    bool settled = false;
    while (!settled && !shared.empty()) {
        settled = true;
        const int each = free_width / static_cast<int>(shared.size());
        for (auto it = shared.begin(); it != shared.end();) {
            if (width[*it] > each) {
                free_width -= width[*it];
                it = shared.erase(it);
                settled = false;
            } else {
                ++it;
            }
        }
    }
    if (!shared.empty()) {
        const int count = static_cast<int>(shared.size());
        const int each = free_width / count;
        // Leftover pixels go one each to the first shared columns: 101 over two columns gives 51
        // and 50.
        int rest = free_width - each * count;
        for (int c : shared) width[c] = each + (rest-- > 0 ? 1 : 0);
    }

    // Guarded so these resizes don't clear fitted_; setting fitted_ makes later viewport resizes
    // refit.
    fitting_ = true;
    for (int c = 0; c < n; ++c) header->resizeSection(c, width[c]);
    fitting_ = false;
    fitted_ = true;
}

void AccessTableGrid::go_to(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    // The index becomes current and the only selection.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index, hint);
}

void AccessTableGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    // Column 0 lies under the number view, so only its row needs scrolling into sight.
    if (index.column() == 0) {
        // The row numbers never scroll sideways: only the row is brought into sight.
        const int sideways = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    QTableView::scrollTo(index, hint);
    // QTableView may scroll so that the cell's left edge sits under the number view.
    keep_clear_of_numbers(index);
}

// Example: column 0 is 40 wide and the cell starts at x 10. The scroll value drops by 30, moving
// the cell right to x 40.
void AccessTableGrid::keep_clear_of_numbers(const QModelIndex& index) {
    const int covered = columnWidth(0);
    const QRect r = visualRect(index);
    if (r.left() < covered)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (covered - r.left()));
}

QModelIndex AccessTableGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex from = currentIndex();
    QModelIndex to = QTableView::moveCursor(action, modifiers);
    // Only moves that land in column 0 are changed.
    if (!to.isValid() || to.column() != 0 || !model()) return to;
    // Moving sideways stops at the first data column: the row numbers are not cells to edit.
    switch (action) {
    case MoveUp:
    case MoveDown:
    case MovePageUp:
    case MovePageDown:
        return to;
    case MovePrevious:
        // Going back from column 1 wraps to the last column of the previous row. In row 0 the
        // cursor stays where it is.
        if (from.isValid() && from.column() == 1 && from.row() > 0)
            return model()->index(from.row() - 1, model()->columnCount() - 1);
        return from.isValid() && from.column() > 0 ? from : model()->index(to.row(), 1);
    // Other moves that reach column 0 (Home, Left, Next and the like) stop at column 1 of the same
    // row.
    default:
        return model()->index(to.row(), 1);
    }
}

void AccessTableGrid::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab asks to leave forwards; Ctrl+Shift+Tab (delivered as Backtab, or as Tab with Shift)
    // asks to leave backwards. The key never reaches QTableView.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        emit leave_requested(!back);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void AccessTableGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Refits only while the widths came from fit_columns; widths the user set are left alone.
    if (fitted_) fit_columns();
    place_numbers();
}

void AccessTableGrid::updateGeometries() {
    QTableView::updateGeometries();
    place_numbers();
}

void AccessTableGrid::place_numbers() {
    if (!numbers_) return;
    // The number view gets a header of the same height, so its rows line up with the grid's.
    const int header = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    numbers_->horizontalHeader()->setFixedHeight(header);
    numbers_->horizontalHeader()->setVisible(header > 0);
    numbers_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // The number view sits inside the frame, as wide as column 0 and as tall as header plus
    // viewport.
    numbers_->setGeometry(frameWidth(), frameWidth(), columnWidth(0), viewport()->height() + header);
}

// Returns empty unless the cell's display text is wider than the cell.
QString AccessTableGrid::cut_text_at(const QPoint& at) const {
    const QModelIndex index = indexAt(at);
    if (!index.isValid()) return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || !does_not_fit(this, font(), text, visualRect(index).width())) return {};
    return text;
}

QString AccessTableGrid::cut_header_at(const QPoint& at) const {
    const QHeaderView* header = horizontalHeader();
    const int section = header->logicalIndexAt(at);
    // A header's text counts as cut off when its section is narrower than the section's size hint.
    if (section < 0 || !model() || header->sectionSize(section) >= header->sectionSizeHint(section))
        return {};
    return model()->headerData(section, Qt::Horizontal).toString();
}

bool AccessTableGrid::viewportEvent(QEvent* event) {
    // Every tooltip event is consumed here, so QTableView's own tooltip handling is skipped; only
    // cut-off text shows a tooltip.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = cut_text_at(help->pos());
        if (!text.isEmpty())
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

bool AccessTableGrid::eventFilter(QObject* watched, QEvent* event) {
    QHeaderView* header = horizontalHeader();
    if (watched == header->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = cut_header_at(help->pos());
        if (!text.isEmpty())
            QToolTip::showText(help->globalPos(), text, header->viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace cx::gui
