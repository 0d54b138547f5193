/*
 * Gives every link a lookup of columns by name, and reads the data-set link's names, counts and
 * values straight from the data set on each call.
 */
#include "platform/report/data_link.h"

#include "platform/db/dataset.h"

namespace polan::report {

int DataLink::columnIndex(const QString &name) const
{
    // The name list is rebuilt on each call; the first name that matches without regard to case
    // wins.
    const QStringList names = columnNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList DataSetLink::columnNames() const
{
    QStringList names;
    for (int i = 0; i < m_dataSet.fieldCount(); ++i)
        names.append(m_dataSet.fieldInfo(i).name);
    return names;
}

// A closed data set reports no rows, so loops over it print nothing.
int DataSetLink::rowCount() const { return m_dataSet.isOpen() ? m_dataSet.recordCount() : 0; }

QVariant DataSetLink::value(int row, int column) const { return m_dataSet.value(row, column); }

} // namespace polan::report
