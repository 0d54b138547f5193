/*
 * Runs the lookups the follow-up editors need, each through its own db::Query opened and read
 * within the call: a count that tells whether a record number is taken, the contract's header
 * columns found by its number, the select a detail tab binds its contract number into, and one
 * column of a reference table read row by row. No state is kept between calls.
 */
#include "followup/store/follow_up_records.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {

bool recordNumberUsed(db::Connection &connection, const QString &table, const QString &numberColumn, const QString &number)
{
    db::Query count(connection);
    count.setSql(QStringLiteral("select count(*) as IDCount from ") + table + QStringLiteral(" where ") + numberColumn
                 + QStringLiteral("=") + db::quoted(number));
    count.open();
    // Any count above zero means taken, so a number held by two rows answers the same as one held
    // by a single row.
    return count.field(QStringLiteral("IDCount")).asInteger() > 0;
}

std::optional<ContractHeader> contractHeader(db::Connection &connection, const QString &contractNumber)
{
    db::Query contract(connection);
    contract.setSql(QStringLiteral("select htmc,htje,money_type,htzt,zrr from pactinfo where htbh=")
                    + db::quoted(contractNumber));
    contract.open();
    // No row with that number gives an empty optional rather than a header of blank fields.
    if (contract.recordCount() == 0)
        return std::nullopt;
    auto text = [&contract](const char *column) { return contract.field(QLatin1String(column)).asString(); };
    const db::Money amount = db::Money::fromValue(contract.field(QStringLiteral("htje")).value());
    return ContractHeader{text("htmc"), amount, text("money_type"), text("htzt"), text("zrr")};
}

QString contractRecordsSql(const QString &table)
{
    return QStringLiteral("select * from ") + table + QStringLiteral(" where htbh=?");
}

QStringList referenceListValues(db::Connection &connection, const QString &table, const QString &column)
{
    db::Query list(connection);
    list.setSql(QStringLiteral("select ") + column + QStringLiteral(" from ") + table + QStringLiteral(" order by id"));
    list.open();
    QStringList values;
    // Reads from the first row until eof, so an empty table gives an empty list; the order is the
    // one set by "order by id".
    for (list.first(); !list.eof(); list.next())
        values.append(list.field(column).asString());
    return values;
}

} // namespace polan
