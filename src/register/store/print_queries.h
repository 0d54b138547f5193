#pragma once
// The statements behind the contract reports: the rows one contract has in a table,
// every contract, and a table's columns for the designer's field chooser.
#include <QString>
#include <QStringList>

namespace polan {
namespace db {
class Connection;
class Query;
} // namespace db

// Reopens the query on the rows of the table that belong to the contract.
void openContractRows(db::Query &query, const QString &table, const QString &htbh);
// Reopens the query on every contract of the table; returns the count.
int openEveryContract(db::Query &query);
// The table's column names, in their order, without reading a row.
QStringList tableColumns(db::Connection &connection, const QString &table);

} // namespace polan
