/*
 * Runs one update per chosen row inside a single transaction, naming each contract by the number
 * read from that row, then reopens the register once.
 */
#include "register/store/batch_change.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {

void changeContracts(db::Connection &connection, db::DataSet &contracts, const QVector<int> &rows, BatchField field,
                     const QString &value)
{
    const QLatin1String column(field == BatchField::Category ? "htfl" : "zrbm");
    db::TransactionGuard transaction(connection);
    {
        const db::RowSignalHold held(contracts);
        // Each row is made current only to read its trimmed htbh, which the update then uses as
        // the contract's key.
        for (int row : rows) {
            contracts.setCurrentRow(row);
            const QString number = contracts.field(QStringLiteral("htbh")).asString().trimmed();
            connection.execute(
                QStringLiteral("update pactinfo set %1=%2 where \nhtbh=%3").arg(column, db::quoted(value), db::quoted(number)));
        }
        contracts.close();
        contracts.open();
    }
    transaction.commit();
}

} // namespace polan
