/*
 * Builds the report statements and reopens queries on them through reopen, which closes, sets the
 * SQL and opens, in that order.
 */
#include "register/store/print_queries.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {
namespace {

void reopen(db::Query &query, const QString &sql)
{
    query.close();
    query.setSql(sql);
    query.open();
}

} // namespace

void openContractRows(db::Query &query, const QString &table, const QString &htbh)
{
    reopen(query, QStringLiteral("select * from %1 where htbh=%2").arg(table, db::quoted(htbh)));
}

int openEveryContract(db::Query &query)
{
    reopen(query, QStringLiteral("select * from pactinfo"));
    return query.recordCount();
}

QStringList tableColumns(db::Connection &connection, const QString &table)
{
    db::Query columns(connection);
    // The where 0 condition matches no row, so the opened query has 0 records but still reports
    // every column in fieldCount.
    columns.setSql(QStringLiteral("select * from %1 where 0").arg(table));
    columns.open();
    QStringList names;
    for (int i = 0; i < columns.fieldCount(); ++i)
        names.append(columns.fieldInfo(i).name);
    return names;
}

} // namespace polan
