#pragma once
// How every grid draws its cells: exactly as Qt's item delegate does, less one text
// layout per cell. The style measures a cell's text before placing it, yet a text
// beside its check box or picture gets the rest of the cell whatever its size, so the
// measuring is skipped. Windows that change what a cell shows derive from this class
// and override initStyleOption.
#include <QStyledItemDelegate>

namespace polan::ui {

class GridCells : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace polan::ui
