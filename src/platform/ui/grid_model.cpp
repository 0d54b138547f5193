#include "platform/ui/grid_model.h"

#include "platform/db/dataset.h"

namespace polan::ui {

void GridModel::setColumns(const QVector<GridColumn> &columns)
{
    m_columns.clear();
    for (const GridColumn &c : columns)
        m_columns.insert(c.field.toLower(), c);
    if (columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::TextAlignmentRole});
    }
}

QString GridModel::fieldName(int section) const
{
    const db::DataSet *set = dataSet();
    return set && section >= 0 && section < set->fieldCount() ? set->fieldInfo(section).name : QString();
}

const GridColumn *GridModel::column(int section) const
{
    const auto it = m_columns.constFind(fieldName(section).toLower());
    return it == m_columns.constEnd() ? nullptr : &it.value();
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        if (const GridColumn *c = column(index.column())) {
            // Amounts line up on their decimal point in every grid.
            const db::DataSet *set = dataSet();
            if (set && set->fieldInfo(index.column()).kind == db::FieldKind::Money)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            const Qt::Alignment vertical = c->alignment & Qt::AlignVertical_Mask;
            return int(c->alignment | (vertical ? vertical : Qt::AlignVCenter));
        }
    }
    return DataSetModel::data(index, role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const GridColumn *c = column(section))
            return c->title;
    }
    return DataSetModel::headerData(section, orientation, role);
}

} // namespace polan::ui
