/*
 * Reads and writes the custom field captions. The zdsz list supplies each field's code (zd) and
 * its default and current caption. Every write updates fieldshow by statement and updates the
 * list's own row by edit and post. Both writes go through changeCaptions, which wraps them in one
 * transaction and, on failure, reopens the list before passing the error on.
 */
#include "register/store/custom_captions.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <functional>

namespace polan {
namespace {

// The current row number is kept before the change so that the reopened list can go back to it
// after a failed transaction. This happens only when the list still has that many rows; otherwise
// setCurrentRow is not called.
void changeCaptions(db::Connection &connection, db::DataSet &list, const std::function<void()> &change)
{
    const int row = list.currentRow();
    try {
        db::TransactionGuard transaction(connection);
        change();
        transaction.commit();
    } catch (...) {
        // Rows posted before the failure are in the list but no longer stored.
        list.close();
        list.open();
        if (row < list.recordCount())
            list.setCurrentRow(row);
        throw;
    }
}

void setCurrentCaption(db::Connection &connection, db::DataSet &list, const QString &caption)
{
    connection.execute(QStringLiteral("update fieldshow set f_name=") + db::quoted(caption)
                       + QStringLiteral(" where field=") + db::quoted(list.field(QStringLiteral("zd")).asString()));
    list.edit();
    list.field(QStringLiteral("new_name")).setValue(caption);
    list.post();
}

} // namespace

void openCustomFieldList(db::Query &list)
{
    list.close();
    list.setSql(QStringLiteral("select * from zdsz order by id"));
    list.open();
}

QHash<QString, QString> customFieldCaptions(db::Connection &connection)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("select zd, new_name from zdsz order by id"));
    q.open();
    QHash<QString, QString> captions;
    for (q.first(); !q.eof(); q.next())
        captions.insert(q.field(QStringLiteral("zd")).asString(), q.field(QStringLiteral("new_name")).asString());
    return captions;
}

void renameCustomField(db::Connection &connection, db::DataSet &list, const QString &caption)
{
    changeCaptions(connection, list, [&] { setCurrentCaption(connection, list, caption); });
}

void restoreDefaultCaptions(db::Connection &connection, db::DataSet &list)
{
    changeCaptions(connection, list, [&] {
        // Walks every row from the first. setCurrentCaption edits the row the list stands on, so
        // each row gets its own old_name back.
        for (list.first(); !list.eof(); list.next())
            setCurrentCaption(connection, list, list.field(QStringLiteral("old_name")).asString());
    });
}

} // namespace polan
