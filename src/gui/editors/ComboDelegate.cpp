/*
 * An editable combo box serves as the cell editor, with items_ offered as suggestions.
 * setEditorData selects a matching item case-sensitively and then restores the cell's exact text,
 * so text that is not in the list still shows. setModelData writes currentText through EditRole.
 * Picking an item from the list commits at once.
 */
#include "gui/editors/ComboDelegate.h"

#include <QComboBox>
#include <QLineEdit>

namespace cx::gui {

ComboDelegate::ComboDelegate(QStringList items, QObject* parent)
    : QStyledItemDelegate(parent), items_(std::move(items)) {}

QWidget* ComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->addItems(items_);
    // Typed text is not added to the list of items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Completion would replace the case of what is typed ("write" -> "Write").
    combo->setCompleter(nullptr);
    // activated commits the choice without leaving the cell. The const_cast is needed because
    // createEditor is const.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        emit const_cast<ComboDelegate*>(this)->commitData(combo);
    });
    return combo;
}

void ComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // findText gives -1 when no item matches, which clears the selection; setEditText then puts
    // the cell's text back.
    const int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(item);
    combo->setEditText(text);
}

void ComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    model->setData(index, combo->currentText(), Qt::EditRole);
}

void ComboDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

}  // namespace cx::gui
