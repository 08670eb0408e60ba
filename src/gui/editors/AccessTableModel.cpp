/*
 * Presents a cx::AccessTable to Qt views, turning 0-based model rows into 1-based data rows and
 * sending every edit through an undo step. Cell edits from setData and write_cells become a
 * CellsStep that writes the texts on its first redo. edit_rows, replace_rows and insert_rows
 * change the table first and then record a RowsStep whose first redo does nothing. record pushes a
 * step onto the undo stack when one is set, and otherwise runs it once and deletes it. Undo and
 * later redos emit dataChanged and changed_by_history so that views refresh and bring the cells
 * into sight.
 */
#include "gui/editors/AccessTableModel.h"

#include "core/editors/AccessTable.h"
#include "core/shell/FlagReading.h"
#include "core/language/LangTable.h"
#include "gui/widgets/Text.h"

#include <QBrush>
#include <QPalette>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <climits>

namespace cx::gui {

// Cell texts before and after one change. The first redo is the change itself, made when the
// step is recorded; later ones, and every undo, are replays that the views bring into sight.
class AccessTableModel::CellsStep : public QUndoCommand {
public:
    // row is a 1-based data row and column a grid column of 1 or more; before and after are whole
    // cell texts.
    struct Cell {
        int row, column;
        std::string before, after;
    };

    // The constructor takes the bounding box of the cells. For example, cells (3,2) and (5,4) give
    // top 3, bottom 5, left 2 and right 4, and dataChanged then covers model rows 2..4.
    CellsStep(AccessTableModel* model, std::vector<Cell> cells)
        : model_(model), cells_(std::move(cells)) {
        for (const Cell& c : cells_) {
            top_ = std::min(top_, c.row);
            bottom_ = std::max(bottom_, c.row);
            left_ = std::min(left_, c.column);
            right_ = std::max(right_, c.column);
        }
    }
    void redo() override { apply(false); }
    void undo() override { apply(true); }

private:
    // Writes either text into every cell, then signals the box shifted to model rows (minus 1).
    // changed_by_history is skipped only on the first redo, which is the edit the user just made
    // in sight.
    void apply(bool undo) {
        cx::AccessTable& t = model_->table_;
        for (const Cell& c : cells_) t.set_cell(c.row, c.column, undo ? c.before : c.after);
        emit model_->dataChanged(model_->index(top_ - 1, left_), model_->index(bottom_ - 1, right_));
        if (replay_ || undo)
            emit model_->changed_by_history(top_ - 1, left_, bottom_ - 1, right_);
        replay_ = true;
    }

    AccessTableModel* model_;
    std::vector<Cell> cells_;
    // The sentinels let the first cell set both bounds. write_cells never builds a step without
    // cells, so the box is always real.
    int top_ = INT_MAX, bottom_ = 0, left_ = INT_MAX, right_ = 0;
    bool replay_ = false;
};

// Whole rows before and after one change.
class AccessTableModel::RowsStep : public QUndoCommand {
public:
    // The rows already hold `after` when the step is recorded: its first redo only notes that.
    RowsStep(AccessTableModel* model, int first, std::vector<Row> before, std::vector<Row> after)
        : model_(model), first_(first), before_(std::move(before)), after_(std::move(after)) {}
    // The first redo is skipped because edit_rows and replace_rows have already written the rows
    // and emitted rows_changed.
    void redo() override {
        if (!replay_) {
            replay_ = true;
            return;
        }
        apply(false);
    }
    void undo() override { apply(true); }

private:
    void apply(bool undo) {
        model_->table_.set_rows(first_, undo ? before_ : after_);
        // before_ and after_ are taken with the same count, so either size gives the last row.
        const int last = first_ + static_cast<int>(before_.size()) - 1;
        model_->rows_changed(first_, last);
        // The row-number column 0 is left out of the range reported to the views.
        emit model_->changed_by_history(first_ - 1, 1, last - 1, model_->columnCount() - 1);
    }

    AccessTableModel* model_;
    int first_;
    std::vector<Row> before_, after_;
    bool replay_ = false;
};

AccessTableModel::AccessTableModel(cx::AccessTable& table, const cx::LangTable& lang,
                                   QObject* parent)
    : QAbstractTableModel(parent), table_(table), lang_(lang) {}

AccessTableModel::~AccessTableModel() = default;

int AccessTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.row_count();
}

int AccessTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.column_count();
}

// Schema columns sit one before grid columns, because grid column 0 is the row number.
bool AccessTableModel::is_check(int column) const {
    return column > 0 && table_.schema().columns[column - 1].kind == cx::CellKind::Check;
}

QVariant AccessTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row() + 1;
    const int column = index.column();
    // The row-number column shows the 1-based row, centred on a button-coloured background, and
    // offers nothing else.
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return QString::number(row);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::BackgroundRole: return QBrush(QPalette().color(QPalette::Button));
        default: return {};
        }
    }
    const std::string& text = table_.text(row, column);
    // Check columns give no DisplayRole, so no text is drawn beside the box; EditRole still
    // returns the stored text.
    if (is_check(column)) {
        switch (role) {
        case Qt::CheckStateRole:
            return table_.schema().columns[column - 1].ticked(text) ? Qt::Checked : Qt::Unchecked;
        case Qt::EditRole: return qs(text);
        default: return {};
        }
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) return qs(text);
    return {};
}

// Check columns accept only CheckStateRole and other columns only EditRole. It returns true even
// when write_cells drops an unchanged value.
bool AccessTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        index.column() == 0)
        return false;
    const int row = index.row() + 1;
    const int column = index.column();
    std::string text;
    if (is_check(column)) {
        if (role != Qt::CheckStateRole) return false;
        const bool ticked = value.value<Qt::CheckState>() == Qt::Checked;
        text = ticked ? cx::Check_Set : cx::Check_Clear;
    } else {
        if (role != Qt::EditRole) return false;
        text = ss(value.toString());
    }
    write_cells({cx::CellWrite{row, column, std::move(text)}});
    return true;
}

// Check columns are user-checkable but not editable, so no text editor opens on them.
Qt::ItemFlags AccessTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() == 0) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (is_check(index.column()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Vertical sections are numbered from 1. Horizontal headers look up text ids in the language
// table, with column 0 using the schema's number header.
QVariant AccessTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= table_.row_count()) return {};
        return section + 1;
    }
    if (section < 0 || section >= table_.column_count()) return {};
    const cx::TableSchema& schema = table_.schema();
    const int text = section == 0 ? schema.number_header_text
                                  : schema.columns[section - 1].header_text;
    return qs(lang_.text(text));
}

// push runs the first redo. Without a stack, the step applies once and is deleted, leaving nothing
// to undo.
void AccessTableModel::record(QUndoCommand* step) {
    if (undo_) {
        undo_->push(step);   // runs the first redo
    } else {
        step->redo();
        delete step;
    }
}

void AccessTableModel::write_cells(std::vector<cx::CellWrite> writes) {
    std::vector<CellsStep::Cell> cells;
    cells.reserve(writes.size());
    for (cx::CellWrite& w : writes) {
        const std::string& before = table_.text(w.row, w.column);   // range checked
        // A write that would leave the text as it is gets dropped; for example, writing "Y" into a
        // cell already holding "Y".
        if (before == w.text) continue;
        cells.push_back({w.row, w.column, before, std::move(w.text)});
    }
    if (cells.empty()) return;
    record(new CellsStep(this, std::move(cells)));
}

// Snapshots the rows before and after edit. Equal snapshots emit nothing and record nothing.
void AccessTableModel::edit_rows(int first, int last,
                                 const std::function<void(cx::AccessTable&)>& edit) {
    const int count = last - first + 1;
    std::vector<Row> before = table_.rows(first, count);
    edit(table_);
    std::vector<Row> after = table_.rows(first, count);
    if (before == after) return;
    rows_changed(first, last);
    record(new RowsStep(this, first, std::move(before), std::move(after)));
}

void AccessTableModel::replace_rows(int first, std::vector<Row> rows) {
    if (rows.empty()) return;
    const int count = static_cast<int>(rows.size());
    // before is read before set_rows, so a throw from set_rows leaves nothing recorded.
    std::vector<Row> before = table_.rows(first, count);
    table_.set_rows(first, rows);   // checks widths and range before writing anything
    std::vector<Row> after = std::move(rows);
    if (before == after) return;
    rows_changed(first, first + count - 1);
    record(new RowsStep(this, first, std::move(before), std::move(after)));
}

// Builds one block running from `at` to the table's end: the new rows followed by as many old rows
// as still fit. With 10 rows, at 4 and 2 new rows, below is 7 and rows 4..8 move down. The 7-row
// block replaces rows 4..10, and old rows 9 and 10 are dropped.
void AccessTableModel::insert_rows(int at, std::vector<Row> rows) {
    if (rows.empty()) return;
    const int count = static_cast<int>(rows.size());
    const int below = table_.row_count() - at + 1;   // rows at..N
    // An `at` past row_count + 1 makes below zero or negative, so this check throws for it too.
    if (at < 1 || count > below) throw std::out_of_range("inserted rows do not fit the table");
    std::vector<Row> moved = table_.rows(at, below - count);
    rows.insert(rows.end(), std::make_move_iterator(moved.begin()),
                std::make_move_iterator(moved.end()));
    replace_rows(at, std::move(rows));
}

void AccessTableModel::rows_changed(int first, int last) {
    // An empty range emits nothing. Otherwise all columns, including the row number, are
    // signalled.
    if (first > last) return;
    emit dataChanged(index(first - 1, 0), index(last - 1, columnCount() - 1));
}

void AccessTableModel::begin_table_change() { beginResetModel(); }

void AccessTableModel::end_table_change() { endResetModel(); }

// Only the horizontal header carries language texts; vertical headers are numbers.
void AccessTableModel::texts_changed() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace cx::gui
