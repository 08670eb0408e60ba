#include "gui/editors/CheckDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace cx::gui {

namespace {

QStyle* style_of(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace

QRect CheckDelegate::box_rect(const QStyleOptionViewItem& option) {
    QStyleOptionButton box;
    QStyle* style = style_of(option);
    QRect r(0, 0, style->pixelMetric(QStyle::PM_IndicatorWidth, &box, option.widget),
            style->pixelMetric(QStyle::PM_IndicatorHeight, &box, option.widget));
    r.moveCenter(option.rect.center());
    return r;
}

QWidget* CheckDelegate::createEditor(QWidget*, const QStyleOptionViewItem&,
                                     const QModelIndex&) const {
    return nullptr;
}

void CheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool ticked = cell.checkState == Qt::Checked;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = style_of(option);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    // The box is drawn as an enabled control in the window's normal colours whatever the cell's
    // selection state, so an unticked box never looks greyed out.
    QStyleOptionButton box;
    box.palette = widget ? widget->palette() : QApplication::palette();
    box.palette.setCurrentColorGroup(QPalette::Active);
    // Styles outline the box in a shade of the window colour; on the light dialog background
    // that outline is so faint that an empty box looks disabled.
    box.palette.setColor(QPalette::Window, box.palette.color(QPalette::Active, QPalette::Dark));
    box.state = QStyle::State_Enabled | QStyle::State_Active |
                (ticked ? QStyle::State_On : QStyle::State_Off);
    if (!(option.state & QStyle::State_Enabled)) box.state &= ~QStyle::State_Enabled;
    box.rect = box_rect(option);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

bool CheckDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    const Qt::ItemFlags flags = index.flags();
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled)) return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        // Only a click on the box ticks it; a click elsewhere in the cell just selects it.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton ||
            !box_rect(option).adjusted(-2, -2, 2, 2).contains(mouse->position().toPoint()))
            return false;
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // A double click on the box is two ticks, not an edit; elsewhere it does nothing.
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
        break;
    }
    default:
        return false;
    }
    const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace cx::gui
