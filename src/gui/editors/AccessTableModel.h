#pragma once
#include <QAbstractTableModel>

#include <functional>
#include <vector>

#include "core/editors/AccessTable.h"
#include "core/editors/CellBlock.h"

class QUndoCommand;
class QUndoStack;

namespace cx {
class LangTable;
}  // namespace cx

namespace cx::gui {

// One access table as a Qt model: model row r is data row r + 1, model column c is grid column
// c (column 0 the row number, never editable). A check-box column shows ticked exactly when its
// column's flag reading takes the text as set, and stores "Y"/"N" through Qt::CheckStateRole;
// every other column edits its text unchanged. Header texts come from the
// language table.
//
// With an undo stack every change made through the model (setData, write_cells, edit_rows and
// the calls built on it) is one undoable step on that stack; without one, changes apply at once.
class AccessTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = cx::AccessTable::Row;

    AccessTableModel(cx::AccessTable& table, const cx::LangTable& lang, QObject* parent);
    ~AccessTableModel() override;

    cx::AccessTable& table() const { return table_; }
    // The stack that records this model's changes; nullptr: changes are not recorded.
    void set_undo_stack(QUndoStack* stack) { undo_ = stack; }
    QUndoStack* undo_stack() const { return undo_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // One step: the cells take the texts given (data rows and grid columns 1..last, any order).
    // Cells whose text does not change are left out; nothing at all changing records nothing.
    void write_cells(std::vector<cx::CellWrite> writes);
    // One step: `edit` changes the table's rows first..last (1-based) and nothing else, e.g. a
    // row operation of cx::AccessTable. Nothing is recorded when the rows did not change.
    void edit_rows(int first, int last, const std::function<void(cx::AccessTable&)>& edit);
    // One step: rows first, first+1, ... are replaced by `rows` (one text per column 1..last).
    // Throws std::out_of_range, changing nothing, when they do not fit.
    void replace_rows(int first, std::vector<Row> rows);
    // One step: `rows` go in before row `at`; the rows from `at` down move below them, and those
    // pushed past the last row leave the table (callers ask first when they hold data).
    // Throws std::out_of_range, changing nothing, when more rows come than fit from `at`.
    void insert_rows(int at, std::vector<Row> rows);

    // The table changed behind the model (not recorded): data rows first..last (1-based).
    void rows_changed(int first, int last);
    // Bracket a change of the whole table (reset, load) made behind the model.
    void begin_table_change();
    void end_table_change();
    // The language changed: header texts are read again.
    void texts_changed();

signals:
    // An undo or a redo changed the cells of model rows top..bottom, columns left..right; the
    // view that shows this table brings them into sight.
    void changed_by_history(int top, int left, int bottom, int right);

private:
    class CellsStep;
    class RowsStep;
    friend class CellsStep;
    friend class RowsStep;

    bool is_check(int column) const;
    void record(QUndoCommand* step);

    cx::AccessTable& table_;
    const cx::LangTable& lang_;
    QUndoStack* undo_ = nullptr;
};

}  // namespace cx::gui
