#pragma once
// The contract editor's writes: the duplicate number test, a new contract appended to
// the register query, and a changed contract whose new number goes to its follow-up
// records in the same transaction.
#include "platform/db/row_write.h"

#include <QString>

namespace polan {
namespace db {
class Connection;
class DataSet;
} // namespace db

// Column and value of every contract field the editor writes.
using ContractFields = db::ColumnValues;

// Whether a contract with exactly this number is stored.
bool contractNumberTaken(db::Connection &connection, const QString &number);

// Appends the contract to the register; a failure leaves no half-filled row pending.
void appendContract(db::DataSet &contracts, const ContractFields &fields);

// Writes the fields into the register's current contract. A new number is carried to
// the follow-up records in the same transaction: all of it is stored or none. After a
// failure the register is read again on the same contract, so it shows what is stored.
// Raises polan::Error when the register has no current contract.
void saveContractChanges(db::Connection &connection, db::DataSet &contracts, const ContractFields &fields);

} // namespace polan
