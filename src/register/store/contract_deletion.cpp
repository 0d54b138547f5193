#include "register/store/contract_deletion.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"

namespace polan {
namespace {

// The tables whose rows belong to a contract by its number.
const char *const FollowUpTables[] = {"htbgqk", "htspqk", "htwyqk", "htzxqk", "sfkjl"};

QString numberAt(const db::DataSet &contracts, int row)
{
    return contracts.value(row, contracts.fieldIndex(QStringLiteral("htbh"))).toString();
}

// Deletes the register's current contract and its follow-up records.
void deleteCurrent(db::Connection &connection, db::DataSet &contracts)
{
    const QString number = contracts.field(QStringLiteral("htbh")).asString().trimmed();
    for (const char *table : FollowUpTables) {
        db::Statement deletion(connection.handle(), QStringLiteral("delete from %1 where htbh=?").arg(QLatin1String(table)));
        deletion.bind(1, number);
        deletion.runToEnd();
    }
    contracts.remove();
}

} // namespace

bool contractStored(db::Connection &connection, const QString &number)
{
    db::Statement count(connection.handle(), QStringLiteral("select count(*) from pactinfo where htbh=?"));
    count.bind(1, number);
    return count.next() && count.value(0).toLongLong() > 0;
}

ContractDeletion deleteContracts(db::Connection &connection, db::DataSet &contracts, const QList<int> &rows)
{
    for (int row : rows) {
        if (!contractStored(connection, numberAt(contracts, row)))
            return {false, numberAt(contracts, row).trimmed()};
    }

    // Rows leave the register as they are deleted, so the contracts are kept by key.
    const int idField = contracts.fieldIndex(QStringLiteral("id"));
    QList<qint64> ids;
    for (int row : rows)
        ids.append(contracts.value(row, idField).toLongLong());
    try {
        db::TransactionGuard transaction(connection);
        // The register's views follow once, after the last row.
        const db::RowSignalHold held(contracts);
        for (qint64 id : ids) {
            contracts.locate(QStringLiteral("id"), id);
            deleteCurrent(connection, contracts);
        }
        transaction.commit();
    } catch (...) {
        // The rolled-back contracts are listed again.
        contracts.close();
        contracts.open();
        throw;
    }
    return {true, {}};
}

} // namespace polan
