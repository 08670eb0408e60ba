#pragma once
#include <QStringList>
#include <QStyledItemDelegate>

namespace cx::gui {

// Editable combo cells: a list of suggested texts, but any text may be typed; the cell keeps
// exactly what the editor holds (no trimming, no case change).
class ComboDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ComboDelegate(QStringList items, QObject* parent);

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
