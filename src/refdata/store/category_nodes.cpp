/*
 * Runs the SQL of the tree-shaped classifications, taking table and column names from a
 * CategoryTable so one set of functions serves every tree. Nodes are found by name through nameIs.
 * Reads go through firstValue, and writes go through run or a bound Statement. Adding and renaming
 * each run in a transaction, so the id choice and the insert, or the two updates, commit together.
 * A delete is a single statement.
 */
#include "refdata/store/category_nodes.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"

namespace polan {
namespace {
// The condition that finds a node by its name.
QString nameIs(const CategoryTable &tree, const QString &name)
{
    // An exact match on the quoted name; the column name is used as given, unquoted.
    return tree.nameColumn + QLatin1Char('=') + db::quoted(name);
}

QVariant firstValue(db::Connection &connection, const QString &sql)
{
    db::Query q(connection);
    q.setSql(sql);
    q.open();
    // Gives a null QVariant when there is no row, which toInt and toString turn into 0 or "". So
    // an absent name gives empty initials.
    return q.recordCount() > 0 ? q.field(0).value() : QVariant();
}

void run(db::Connection &connection, const QString &sql)
{
    db::Query q(connection);
    q.setSql(sql);
    q.execSql();
}
} // namespace

int categoryRowCount(db::Connection &connection, const CategoryTable &tree)
{
    return firstValue(connection, QStringLiteral("select count(*) from ") + tree.table).toInt();
}

QString categoryInitials(db::Connection &connection, const CategoryTable &tree, const QString &name)
{
    return firstValue(connection,
                      QStringLiteral("select pyjm from ") + tree.table + QStringLiteral(" where ") + nameIs(tree, name))
        .toString();
}

bool categoryNameTaken(db::Connection &connection, const CategoryTable &tree, const QString &name)
{
    return firstValue(connection, QStringLiteral("select count(*) from ") + tree.table + QStringLiteral(" where ")
                                      + nameIs(tree, name))
               .toLongLong()
           > 0;
}

void addCategoryNode(db::Connection &connection, const CategoryTable &tree, qint64 parentId, const QString &name,
                     const QString &initials)
{
    db::TransactionGuard transaction(connection);
    // max(id) on an empty table is NULL, which becomes 0 and so gives id 1; ids 1, 2 and 5 give 6.
    // It is read inside the transaction, so the read and the insert commit together.
    const qint64 id = firstValue(connection, QStringLiteral("select max(id) from ") + tree.table).toLongLong() + 1;
    // Parameters 1 to 4 follow the column order: id, name, pyjm, pid.
    db::Statement insert(connection.handle(), QStringLiteral("insert into ") + tree.table + QStringLiteral("(id, ")
                                                  + tree.nameColumn + QStringLiteral(", pyjm, pid) values (?, ?, ?, ?)"));
    insert.bind(1, id);
    insert.bind(2, name);
    insert.bind(3, initials);
    insert.bind(4, parentId);
    insert.runToEnd();
    transaction.commit();
}

void renameCategoryNode(db::Connection &connection, const CategoryTable &tree, const QString &oldName,
                        const QString &name, const QString &initials)
{
    db::TransactionGuard transaction(connection);
    // nameIs builds the "name=new" assignment of the set clause as well as the where clause.
    run(connection, QStringLiteral("update ") + tree.table + QStringLiteral(" set ") + nameIs(tree, name)
                        + QStringLiteral(", pyjm=") + db::quoted(initials) + QStringLiteral(" where ")
                        + nameIs(tree, oldName));
    // A tree with no carrier table updates only itself.
    if (!tree.carrierTable.isEmpty()) {
        // Every carrier row holding the old name takes the new one. It runs before the commit, so
        // both updates commit together.
        run(connection, QStringLiteral("update ") + tree.carrierTable + QStringLiteral(" set ") + tree.carrierColumn
                            + QLatin1Char('=') + db::quoted(name) + QStringLiteral(" where ") + tree.carrierColumn
                            + QLatin1Char('=') + db::quoted(oldName));
    }
    transaction.commit();
}

void deleteCategoryNode(db::Connection &connection, const CategoryTable &tree, const QString &name)
{
    // Removes only the row of that name; the statement touches neither its child rows nor any
    // carrier rows.
    run(connection, QStringLiteral("delete from ") + tree.table + QStringLiteral(" where ") + nameIs(tree, name));
}

} // namespace polan
