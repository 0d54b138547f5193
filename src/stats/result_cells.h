#pragma once
// How the result grid draws a cell: money columns as "###0.00" (sums the engine hands
// back as plain numbers too), and every cell of a red row in red.
#include "platform/ui/grid_cells.h"

#include <functional>

namespace polan::db {
class DataSet;
}

namespace polan::stats {

class ResultCells : public ui::GridCells
{
public:
    ResultCells(const db::DataSet &rows, QStringList moneyFields, std::function<bool(int row)> isRedRow, QObject *parent);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const db::DataSet &m_rows;
    QStringList m_moneyFields;
    std::function<bool(int row)> m_isRedRow;
};

} // namespace polan::stats
