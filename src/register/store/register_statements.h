#pragma once
// The statements the register (the main window's list of contracts) is loaded with,
// loading it, and the count of stored contracts.
#include <QString>

namespace polan {
namespace db {
class Connection;
class Query;
} // namespace db

// Every contract.
QString allContractsStatement();
// The contracts of exactly this category (not of the categories below it).
QString categoryContractsStatement(const QString &category);

// Loads the register with the statement's rows; its views follow once, when the new
// rows are in, not at the closing too.
void loadRegister(db::Query &contracts, const QString &sql);

qint64 storedContractCount(db::Connection &connection);

} // namespace polan
