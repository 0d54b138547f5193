#include "platform/ui/grid_cells.h"

#include <QApplication>

namespace polan::ui {

void GridCells::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The text is still drawn from cell.text; without the flag the style does not lay
    // it out once more just to learn a size that a text beside the picture never uses.
    const bool besidePicture = cell.decorationPosition == QStyleOptionViewItem::Left
                               || cell.decorationPosition == QStyleOptionViewItem::Right;
    if (besidePicture)
        cell.features &= ~QStyleOptionViewItem::HasDisplay;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

} // namespace polan::ui
