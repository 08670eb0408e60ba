#pragma once
#include <QAbstractTableModel>

namespace cx {
class AccessTable;
class LangTable;
}  // namespace cx

namespace cx::gui {

// One access table as a Qt model: model row r is data row r + 1, model column c is grid column
// c (column 0 the row number, never editable). A check-box column shows ticked exactly when its
// column's flag reading takes the text as set, and stores "Y"/"N" through Qt::CheckStateRole;
// every other column edits its text unchanged. Header texts come from the
// language table.
class AccessTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    AccessTableModel(cx::AccessTable& table, const cx::LangTable& lang, QObject* parent);

    cx::AccessTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The table changed behind the model (row operations): data rows first..last (1-based).
    void rows_changed(int first, int last);
    // Bracket a change of the whole table (reset, load) made behind the model.
    void begin_table_change();
    void end_table_change();
    // The language changed: header texts are read again.
    void texts_changed();

private:
    bool is_check(int column) const;

    cx::AccessTable& table_;
    const cx::LangTable& lang_;
};

}  // namespace cx::gui
