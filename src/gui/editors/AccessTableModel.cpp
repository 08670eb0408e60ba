#include "gui/editors/AccessTableModel.h"

#include "core/editors/AccessTable.h"
#include "core/shell/FlagReading.h"
#include "core/language/LangTable.h"
#include "gui/widgets/Text.h"

#include <QBrush>
#include <QPalette>

namespace cx::gui {

AccessTableModel::AccessTableModel(cx::AccessTable& table, const cx::LangTable& lang,
                                   QObject* parent)
    : QAbstractTableModel(parent), table_(table), lang_(lang) {}

int AccessTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.row_count();
}

int AccessTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.column_count();
}

bool AccessTableModel::is_check(int column) const {
    return column > 0 && table_.schema().columns[column - 1].kind == cx::CellKind::Check;
}

QVariant AccessTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row() + 1;
    const int column = index.column();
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

bool AccessTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        index.column() == 0)
        return false;
    const int row = index.row() + 1;
    const int column = index.column();
    if (is_check(column)) {
        if (role != Qt::CheckStateRole) return false;
        const bool ticked = value.value<Qt::CheckState>() == Qt::Checked;
        table_.set_cell(row, column, ticked ? cx::Check_Set : cx::Check_Clear);
    } else {
        if (role != Qt::EditRole) return false;
        table_.set_cell(row, column, ss(value.toString()));
    }
    emit dataChanged(index, index, {role, Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags AccessTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() == 0) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (is_check(index.column()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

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

void AccessTableModel::rows_changed(int first, int last) {
    if (first > last) return;
    emit dataChanged(index(first - 1, 0), index(last - 1, columnCount() - 1));
}

void AccessTableModel::begin_table_change() { beginResetModel(); }

void AccessTableModel::end_table_change() { endResetModel(); }

void AccessTableModel::texts_changed() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace cx::gui
