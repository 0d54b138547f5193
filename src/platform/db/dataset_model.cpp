/*
 * Presents a data set's loaded rows as a flat Qt table model. Each row signal of the data set is
 * turned into the matching begin or end notification of the model, so attached views stay in step.
 * Cell values come only from DataSet::value and are shaped per field kind for display, check state
 * and alignment. Because the data set is held by QPointer, the model answers with no rows and no
 * columns once it is destroyed.
 */
#include "platform/db/dataset_model.h"

#include "platform/db/dataset.h"
#include "platform/db/money.h"

namespace polan::db {

DataSetModel::DataSetModel(DataSet *dataSet, QObject *parent) : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    // Each about-signal opens a begin call that its paired signal closes, so the data set must
    // emit them in pairs, or the model's begin/end bookkeeping goes wrong.
    connect(dataSet, &DataSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(dataSet, &DataSet::didReset, this, [this] { endResetModel(); });
    connect(dataSet, &DataSet::aboutToInsertRow, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(dataSet, &DataSet::rowInserted, this, [this] { endInsertRows(); });
    connect(dataSet, &DataSet::aboutToRemoveRow, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataSet, &DataSet::rowRemoved, this, [this] { endRemoveRows(); });
    // A changed row repaints every cell of it, from column 0 to the last.
    connect(dataSet, &DataSet::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

// Out of line: the pointer's conversion needs the whole DataSet, which the header only declares.
DataSet *DataSetModel::dataSet() const { return m_dataSet; }

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent would mean a child of a cell, and a flat table has none, so the count is
    // zero.
    return parent.isValid() || !m_dataSet ? 0 : m_dataSet->recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet ? 0 : m_dataSet->fieldCount();
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // While bulk work holds the row signals a view may still ask for rows that left.
    if (!m_dataSet || !index.isValid() || index.row() >= m_dataSet->recordCount())
        return {};
    const FieldKind kind = m_dataSet->fieldInfo(index.column()).kind;
    if (role == Qt::EditRole)
        return m_dataSet->value(index.row(), index.column());
    // A boolean is drawn as a check box, checked for any nonzero value; its display text is left
    // empty below.
    if (role == Qt::CheckStateRole && kind == FieldKind::Boolean)
        return m_dataSet->value(index.row(), index.column()).toLongLong() ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole) {
        const QVariant v = m_dataSet->value(index.row(), index.column());
        if (v.isNull() || kind == FieldKind::Boolean)
            return QString();
        if (kind == FieldKind::Money)
            return shownAmount(v);
        // Doubles use 'g' with 15 significant digits, so trailing zeros are dropped and very large
        // or small values take exponent form.
        if (v.userType() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    }
    if (role == Qt::TextAlignmentRole && (kind == FieldKind::Money || kind == FieldKind::Float || kind == FieldKind::Integer))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_dataSet)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_dataSet->fieldCount() ? m_dataSet->fieldInfo(section).name : QString();
    // Rows are numbered from 1 in the vertical header.
    return section + 1;
}

} // namespace polan::db
