#pragma once
#include <QStringList>
#include <QStyledItemDelegate>

namespace cx::gui {

// Drop-down list cells: the cell takes one text of a fixed list. The list opens at the cell's
// item, at most Visible_Items rows tall; typing selects the item that begins with what was typed.
// A cell whose text is not an item opens with nothing selected and keeps its text unless the user
// picks an item.
class ListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int Visible_Items = 20;

    ListDelegate(QStringList items, QObject* parent);

    const QStringList& items() const { return items_; }
    void set_items(QStringList items) { items_ = std::move(items); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    QStringList items_;
};

}  // namespace cx::gui
