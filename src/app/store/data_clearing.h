#pragma once
// Data initialisation: deletes chosen kinds of data, the dated ones within a date range,
// all in one transaction.
#include <QDate>
#include <QVector>
#include <functional>

namespace polan {
namespace db {
class Connection;
}

// In the order of clearing. The trees keep their roots (pid -1).
enum class ClearableData {
    Payments,               // dated by sfrq
    Executions,             // rq
    Changes,                // bgrq
    Breaches,               // wyksrq
    Claims,                 // sprq
    Notices,                // kstx_date
    Contracts,              // htqdrq
    Counterparties,         // whole
    CounterpartyCategories, // whole, but the root
    ContractCategories,     // whole, but the root
    Projects,               // whole, but the root
    Departments,            // whole
    ResponsiblePersons,     // whole
    Salespeople,            // whole
};

// Whether the kind is cleared within a date range.
bool isDated(ClearableData data);

struct ClearRequest
{
    ClearableData data;
    QDate from; // both included; unused for kinds that are cleared whole
    QDate to;
};

// How far the clearing has gone through its tables: the rowids passed of all that
// their rows lie between; false stops the clearing.
using ClearProgress = std::function<bool(qint64 done, qint64 total)>;

// Deletes every requested kind in the order given, piece by piece, telling progress
// after each piece; all or nothing: false when the progress stopped it, and nothing
// is deleted then.
bool clearData(db::Connection &connection, const QVector<ClearRequest> &requests, const ClearProgress &progress = {});

} // namespace polan
