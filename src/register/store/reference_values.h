#pragma once
// The values of a reference list (contract forms, departments, statuses …) in stored
// order, for the drop-downs that offer them.
#include <QString>
#include <QStringList>

namespace polan {
namespace db {
class Connection;
}

enum class ReferenceValues {
    Forms,
    ExecutionModes,
    SettlementMethods,
    MoneyTypes,
    Departments,
    ResponsiblePersons,
    Statuses,
    Salespeople
};

QStringList referenceValues(db::Connection &connection, ReferenceValues list);

} // namespace polan
