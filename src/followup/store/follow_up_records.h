#pragma once
// The data work of the follow-up record editors (payments, execution, changes,
// breaches, claims) and the notice editor: is a record number taken, the contract a
// record belongs to, the values of a reference list, and writing a record's values
// into the data set its list shows.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

namespace polan {
namespace db {
class Connection;
class DataSet;
}

// A record's columns and their values, in the order they are written.
using RecordValues = QVector<QPair<QString, QVariant>>;

enum class RecordWrite { Append, Change };

// Whether a row of the table holds the number in its number column.
bool recordNumberUsed(db::Connection &connection, const QString &table, const QString &numberColumn,
                      const QString &number);

// What the editors' header shows of the contract a record belongs to.
struct ContractHeader
{
    QString name;      // htmc
    QString amount;    // htje
    QString moneyType; // money_type
    QString status;    // htzt
    QString manager;   // zrr
};
// The contract of that number; none when it is not (or no longer) in the register.
std::optional<ContractHeader> contractHeader(db::Connection &connection, const QString &contractNumber);

// The column's values of a reference list, in list order ("select zrr from zrrset order by id").
QStringList referenceListValues(db::Connection &connection, const QString &table, const QString &column);

// Appends a row with the values and posts it (Append), or writes them into the current
// row and posts it (Change). A failure leaves no row pending and raises.
void writeRecord(db::DataSet &records, RecordWrite how, const RecordValues &values);

} // namespace polan
