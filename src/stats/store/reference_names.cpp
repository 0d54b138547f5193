#include "stats/store/reference_names.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan::stats {

QStringList readReferenceNames(db::Connection &connection, const QString &select, const QString &column)
{
    db::Query q(connection);
    q.setSql(select);
    q.open();
    const int index = q.fieldIndex(column);
    QStringList names;
    for (int row = 0; row < q.recordCount(); ++row)
        names.append(q.value(row, index).toString());
    return names;
}

} // namespace polan::stats
