#pragma once
// The data work of the follow-up record editors (payments, execution, changes,
// breaches, claims) and the notice editor: is a record number taken, the contract a
// record belongs to and the values of a reference list.
#include "platform/db/money.h"
#include "platform/db/row_write.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace polan {
namespace db {
class Connection;
class DataSet;
} // namespace db

// A record's columns and their values, in the order they are written (db::writeRow).
using RecordValues = db::ColumnValues;
using RecordWrite = db::RowWrite;

// Whether a row of the table holds the number in its number column.
bool recordNumberUsed(db::Connection &connection, const QString &table, const QString &numberColumn, const QString &number);

// The statement of a follow-up table's records of one contract, its number bound as
// the one value (the register's detail tabs).
QString contractRecordsSql(const QString &table);

// What the editors' header shows of the contract a record belongs to.
struct ContractHeader
{
    QString name;      // htmc
    db::Money amount;  // htje; 0 for a value that is no amount
    QString moneyType; // money_type
    QString status;    // htzt
    QString manager;   // zrr
};
// The contract of that number; none when it is not (or no longer) in the register.
std::optional<ContractHeader> contractHeader(db::Connection &connection, const QString &contractNumber);

// The column's values of a reference list, in list order ("select zrr from zrrset order by id").
QStringList referenceListValues(db::Connection &connection, const QString &table, const QString &column);

} // namespace polan
