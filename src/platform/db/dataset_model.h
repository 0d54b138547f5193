#pragma once
// A table model over a data set's loaded rows, for the grids. It follows the data
// set's resets, inserts, removals and changes; it never queries the database.
#include <QAbstractTableModel>
#include <QPointer>

namespace polan::db {

class DataSet;

class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(DataSet *dataSet, QObject *parent = nullptr);

    DataSet *dataSet() const;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<DataSet> m_dataSet;
};

} // namespace polan::db
