#pragma once
// What a list window shows: one column of the rows its data set has loaded.
#include "platform/db/dataset.h"

#include <QStringList>

namespace polan::test {

// The column's value in every loaded row, as text, in the rows' order; none while closed.
inline QStringList loadedColumn(const db::DataSet &rows, const QString &column)
{
    QStringList values;
    if (!rows.isOpen())
        return values;
    const int index = rows.fieldIndex(column);
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.value(row, index).toString());
    return values;
}

} // namespace polan::test
