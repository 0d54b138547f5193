/*
 * Copies a whole tree table, ordered by id, into plain rows of id, parent id and name, so the
 * query can go when the function returns.
 */
#include "app/store/tree_rows.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {

QVector<TreeRow> treeRows(db::Connection &connection, const QString &table, const QString &nameColumn)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("select * from ") + table + QStringLiteral(" order by id"));
    q.open();
    QVector<TreeRow> rows;
    rows.reserve(q.recordCount());
    // Reads id and pid by their fixed column names and the name by the column the caller gives.
    for (q.first(); !q.eof(); q.next()) {
        rows.append({q.field(QStringLiteral("id")).asInteger(), q.field(QStringLiteral("pid")).asInteger(),
                     q.field(nameColumn).asString()});
    }
    return rows;
}

} // namespace polan
