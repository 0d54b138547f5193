/*
 * Reads and writes the operator table through short-lived queries, each of which matches one row
 * by the operator name quoted into the SQL. A lookup that finds no row gives nullopt, false or an
 * all-false vector rather than raising an error. Only grantRights treats a missing operator as an
 * error, which it detects by the count of rows its update changed.
 */
#include "app/store/operators.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/error.h"

namespace polan {
namespace {
const QString NameColumn = QStringLiteral("czy");
const QString PasswordColumn = QStringLiteral("pass");

// The shared tail of the single-operator lookups. Callers put their select list in front of it, so
// the quoted name is the only value the row is matched on.
QString whereName(const QString &name) { return QStringLiteral(" from operator where czy=") + db::quoted(name); }
} // namespace

QString operatorListSql() { return QStringLiteral("select czy,pass from operator order by id"); }

QStringList operatorNames(db::Connection &connection)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("select czy from operator order by id"));
    q.open();
    QStringList names;
    // The name column's position is looked up once, and then each row is read by that position.
    const int column = q.fieldIndex(NameColumn);
    for (int row = 0; row < q.recordCount(); ++row)
        names.append(q.value(row, column).toString());
    return names;
}

bool operatorExists(db::Connection &connection, const QString &name)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("select czy") + whereName(name));
    q.open();
    return q.recordCount() > 0;
}

std::optional<QString> storedPassword(db::Connection &connection, const QString &name)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("select pass") + whereName(name));
    q.open();
    // No matching row means there is no such operator, which the caller can tell apart from an
    // empty stored password.
    if (q.recordCount() == 0)
        return std::nullopt;
    return q.field(PasswordColumn).asString();
}

void setStoredPassword(db::Connection &connection, const QString &name, const QString &stored)
{
    connection.execute(QStringLiteral("update operator set pass=") + db::quoted(stored) + QStringLiteral(" where czy=")
                       + db::quoted(name));
}

bool operatorHasRight(db::Connection &connection, const QString &name, const QString &column)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("select ") + column + whereName(name));
    q.open();
    // The count is checked first, so a missing operator gives false instead of a field read on no
    // row.
    return q.recordCount() > 0 && q.field(column).asBoolean();
}

QVector<bool> operatorRights(db::Connection &connection, const QString &name, const QStringList &columns)
{
    db::Query q(connection);
    // Selects every column so that any list of right columns can be read from this one query.
    q.setSql(QStringLiteral("select *") + whereName(name));
    q.open();
    QVector<bool> granted;
    for (const QString &column : columns)
        granted.append(q.field(column).asBoolean()); // no row: false
    return granted;
}

void grantRights(db::Connection &connection, const QString &name, const QVector<QPair<QString, bool>> &rights)
{
    QStringList sets;
    for (const auto &[column, granted] : rights)
        sets.append(column + (granted ? QStringLiteral("=1") : QStringLiteral("=0")));
    // execute gives the number of rows changed, and zero means no row carries the name any more.
    // For example, rights {a,true},{b,false} build "set a=1,b=0" followed by the where clause.
    if (connection.execute(QStringLiteral("update operator set ") + sets.join(QLatin1Char(','))
                           + QStringLiteral(" where czy=") + db::quoted(name))
        == 0)
        throw Error(QStringLiteral("要修改的记录已经不存在。"));
}

} // namespace polan
