/*
 * Writes contracts for the editor. A count query tests whether a number is taken, and a new
 * contract is appended through db::writeRow. A change runs in a transaction that first renumbers
 * the follow-up tables when the number changes; on any failure the register is reopened and moved
 * back to the same id before the error is passed on.
 */
#include "register/store/contract_save.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/row_write.h"
#include "platform/error.h"

namespace polan {
namespace {

// The follow-up tables that carry a contract's number.
const char *const FollowUpTables[] = {"htbgqk", "htspqk", "htwyqk", "htzxqk", "sfkjl"};

// The number the fields give the contract; without one it keeps its own.
QString numberIn(const ContractFields &fields, const QString &own)
{
    // The first htbh entry in the fields wins, and its value is taken as text.
    for (const auto &field : fields)
        if (field.first == QLatin1String("htbh"))
            return field.second.toString();
    return own;
}

} // namespace

bool contractNumberTaken(db::Connection &connection, const QString &number)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("select count(*) as HTCount from pactinfo where htbh=") + db::quoted(number));
    q.open();
    return q.field(QStringLiteral("HTCount")).asInteger() > 0;
}

void appendContract(db::DataSet &contracts, const ContractFields &fields)
{
    db::writeRow(contracts, db::RowWrite::Append, fields);
}

void saveContractChanges(db::Connection &connection, db::DataSet &contracts, const ContractFields &fields)
{
    if (contracts.currentRow() < 0)
        throw Error(QStringLiteral("没有要修改的合同数据！"));
    const QString oldNumber = contracts.field(QStringLiteral("htbh")).asString();
    const QString newNumber = numberIn(fields, oldNumber);
    // Unlike the number, the id survives a renumbering, so it is what finds the row again after a
    // reopen.
    const qint64 id = contracts.field(QStringLiteral("id")).asInteger();
    try {
        db::TransactionGuard transaction(connection);
        // Follow-up rows are renumbered before the contract row is written; both happen in the
        // same transaction, so a failure leaves neither changed.
        if (newNumber != oldNumber) {
            for (const char *table : FollowUpTables) {
                connection.execute(QStringLiteral("update %1 set htbh=%2 where \nhtbh=%3")
                                       .arg(QLatin1String(table), db::quoted(newNumber), db::quoted(oldNumber)));
            }
        }
        db::writeRow(contracts, db::RowWrite::Change, fields);
        transaction.commit();
    } catch (...) {
        // The row may already show what the database rolled back.
        contracts.close();
        contracts.open();
        contracts.locate(QStringLiteral("id"), id);
        throw;
    }
}

} // namespace polan
