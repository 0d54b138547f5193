/*
 * Reads and writes the fieldshow table that holds the contract grid's column layout. Both readers
 * go through readRows, which turns each selected row into a FieldShowRow. The two writers each run
 * all their updates in one transaction, matched by field.
 */
#include "register/store/field_layout.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {
namespace {

QVector<FieldShowRow> readRows(db::Connection &connection, const QString &sql)
{
    db::Query rows(connection);
    rows.setSql(sql);
    rows.open();
    QVector<FieldShowRow> result;
    for (rows.first(); !rows.eof(); rows.next()) {
        // Columns are taken by name, so each select passed in must return field, f_name, is_show
        // and f_width.
        result.append({rows.field(QStringLiteral("field")).asString(), rows.field(QStringLiteral("f_name")).asString(),
                       rows.field(QStringLiteral("is_show")).asBoolean(),
                       int(rows.field(QStringLiteral("f_width")).asInteger())});
    }
    return result;
}

} // namespace

QVector<FieldShowRow> fieldShowRows(db::Connection &connection)
{
    return readRows(connection,
                    QStringLiteral("select field, f_name, is_show, f_width from fieldshow order by index_id, id"));
}

QVector<FieldShowRow> fieldShowRows(db::Connection &connection, bool shown)
{
    return readRows(connection, QStringLiteral("select field, f_name, is_show, f_width from fieldshow where is_show=")
                                    + QLatin1String(shown ? "1" : "0") + QStringLiteral(" order by id"));
}

void storeFieldVisibility(db::Connection &connection, const QStringList &shown, const QStringList &hidden)
{
    db::TransactionGuard transaction(connection);
    // The shown list runs first, then the hidden one. A field named in both ends up hidden, since
    // its second update wins.
    for (const QStringList *fields : {&shown, &hidden}) {
        // The pointer comparison picks the value: 1 for the shown list, 0 for the hidden one.
        const QString statement = QStringLiteral("update fieldshow set is_show=")
                                  + QLatin1String(fields == &shown ? "1" : "0") + QStringLiteral(" where field=");
        for (const QString &field : *fields)
            connection.execute(statement + db::quoted(field));
    }
    transaction.commit();
}

void storeColumnPlacements(db::Connection &connection, const QVector<ColumnPlacement> &columns)
{
    db::TransactionGuard transaction(connection);
    // Each column gets a single update carrying both its width and its position. A field with no
    // fieldshow row matches nothing and changes nothing.
    for (const ColumnPlacement &column : columns) {
        connection.execute(QStringLiteral("update fieldshow set f_width=") + QString::number(column.width)
                           + QStringLiteral(",index_id=") + QString::number(column.position)
                           + QStringLiteral(" where field=") + db::quoted(column.field));
    }
    transaction.commit();
}

} // namespace polan
