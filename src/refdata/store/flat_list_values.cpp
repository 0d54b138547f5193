/*
 * Saves a flat list's entries, taking the table and columns from a FlatListTable so one routine
 * serves every list. saveFlatListValue opens a transaction, tests the value's uniqueness with
 * valueTaken, then writes through db::writeRow.
 */
#include "refdata/store/flat_list_values.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/row_write.h"

namespace polan {
namespace {
bool valueTaken(db::Connection &connection, const FlatListTable &table, const QString &value)
{
    db::Query count(connection);
    count.setSql(QStringLiteral("select count(*) from ") + table.table + QStringLiteral(" where ") + table.valueColumn
                 + QLatin1Char('=') + db::quoted(value));
    count.open();
    // count(*) always returns one row, so field 0 is read without checking.
    return count.field(0).asInteger() > 0;
}
} // namespace

QString flatListSql(const FlatListTable &table)
{
    // Without listedById there is no order clause, so rows come in whatever order the database
    // gives.
    const QString order = table.listedById ? QStringLiteral(" order by id") : QString();
    return QStringLiteral("select * from ") + table.table + order;
}

FlatListSave saveFlatListValue(db::Connection &connection, db::DataSet &list, const FlatListTable &table, bool adding,
                               const QString &value, const QString &initials)
{
    db::TransactionGuard transaction(connection);
    // Compares the value as passed, untrimmed, with the current row's stored value.
    const bool ownValue = !adding && value == list.field(table.valueColumn).asString();
    if (!ownValue && valueTaken(connection, table, value))
        return FlatListSave::Taken;
    db::ColumnValues row{{table.valueColumn, value}};
    // The initials are written only for lists with a pyjm column; otherwise they are ignored.
    if (table.hasPyjm)
        row.append({QStringLiteral("pyjm"), initials});
    db::writeRow(list, adding ? db::RowWrite::Append : db::RowWrite::Change, row);
    transaction.commit();
    return FlatListSave::Saved;
}

} // namespace polan
