#pragma once
// Deleting contracts of the register with their follow-up records (payments,
// execution, changes, breaches and claims): all of the chosen contracts or none.
#include <QList>
#include <QString>

namespace polan {
namespace db {
class Connection;
class DataSet;
} // namespace db

struct ContractDeletion
{
    bool deleted = false;
    // When nothing was deleted because a chosen contract is no longer stored (another
    // client deleted it): its number, blanks around it dropped.
    QString missingNumber;
};

// Deletes the contracts at these rows of the register (a data set over pactinfo) and
// their follow-up records in one transaction. Every contract must still be stored:
// one that is not stops the deletion before anything is deleted. The rows leave the
// register together once all are deleted, and its views follow once. An error rolls
// everything back, lists the register again and is raised.
ContractDeletion deleteContracts(db::Connection &connection, db::DataSet &contracts, const QList<int> &rows);

} // namespace polan
