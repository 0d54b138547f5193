#pragma once
// A data link exposes rows to a template under a fixed name ("RMDBDataSet1" …):
// columns by name and values by row. The link over a data set reads its loaded
// rows in their current order, so a report prints what the grid shows.
#include <QStringList>
#include <QVariant>
#include <memory>

namespace polan::db {
class DataSet;
}

namespace polan::report {

class DataLink
{
public:
    virtual ~DataLink() = default;
    virtual QStringList columnNames() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
    int columnIndex(const QString &name) const; // -1 when there is no such column
};

class DataSetLink : public DataLink
{
public:
    // The data set must outlive the link; a closed data set shows no rows.
    explicit DataSetLink(const db::DataSet &dataSet) : m_dataSet(dataSet) {}
    QStringList columnNames() const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;

private:
    const db::DataSet &m_dataSet;
};

// Rows held by the link itself (tests, programs that compute their rows).
class TableLink : public DataLink
{
public:
    TableLink(QStringList columns, QVector<QVector<QVariant>> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }
    QStringList columnNames() const override { return m_columns; }
    int rowCount() const override { return m_rows.size(); }
    QVariant value(int row, int column) const override { return m_rows.at(row).value(column); }

private:
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
};

} // namespace polan::report
