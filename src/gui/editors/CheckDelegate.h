#pragma once
#include <QStyledItemDelegate>

namespace cx::gui {

// Check-box cells: a box centred in the cell, ticked by a click anywhere in the cell or by the
// space bar. The model stores "Y" when ticked and "N" when unticked (Qt::CheckStateRole); there
// is no editor widget.
class CheckDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace cx::gui
