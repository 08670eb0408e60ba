#pragma once
#include <QStyledItemDelegate>

namespace cx::gui {

// Check-box cells: a box centred in the cell, ticked by a click on the box or by the space bar;
// a click elsewhere in the cell only selects it. The model stores "Y" when ticked and "N" when unticked (Qt::CheckStateRole); there
// is no editor widget.
class CheckDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Where the box of a cell is drawn (and where a click ticks it).
    static QRect box_rect(const QStyleOptionViewItem& option);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace cx::gui
