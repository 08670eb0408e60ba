#include "gui/editors/ListDelegate.h"

#include <QComboBox>

namespace cx::gui {

ListDelegate::ListDelegate(QStringList items, QObject* parent)
    : QStyledItemDelegate(parent), items_(std::move(items)) {}

QWidget* ListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->addItems(items_);
    // A list below the cell, at most Visible_Items tall and scrolled to the cell's item, rather
    // than a popup as tall as the screen over it (the Position list has 1439 items).
    combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    combo->setMaxVisibleItems(Visible_Items);
    // A picked item goes into the cell at once, as a grid list does.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        emit const_cast<ListDelegate*>(this)->commitData(combo);
    });
    return combo;
}

void ListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    if (combo->currentIndex() < 0) return;  // nothing picked: the cell keeps its text
    model->setData(index, combo->currentText(), Qt::EditRole);
}

void ListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

}  // namespace cx::gui
