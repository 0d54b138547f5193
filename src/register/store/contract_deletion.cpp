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

// Deletes the follow-up records of these contracts, each table's statement prepared once.
void deleteFollowUps(db::Connection &connection, const QStringList &numbers)
{
    for (const char *table : FollowUpTables) {
        db::Statement deletion(connection.handle(), QStringLiteral("delete from %1 where htbh=?").arg(QLatin1String(table)));
        for (const QString &number : numbers) {
            deletion.reset();
            deletion.bind(1, number);
            deletion.runToEnd();
        }
    }
}

const char *const CountStatement = "select count(*) from pactinfo where htbh=?";

// Whether the contract with this number is stored, on a statement kept for many numbers.
bool stored(db::Statement &count, const QString &number)
{
    count.reset();
    count.bind(1, number);
    return count.next() && count.value(0).toLongLong() > 0;
}

} // namespace

ContractDeletion deleteContracts(db::Connection &connection, db::DataSet &contracts, const QList<int> &rows)
{
    QStringList numbers;
    {
        db::Statement count(connection.handle(), QString::fromLatin1(CountStatement));
        for (int row : rows) {
            const QString number = numberAt(contracts, row);
            if (!stored(count, number))
                return {false, number.trimmed()};
            numbers.append(number.trimmed());
        }
    }
    try {
        db::TransactionGuard transaction(connection);
        deleteFollowUps(connection, numbers);
        contracts.removeRows(rows);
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
