#pragma once
// The names a criteria drop-down offers, read from a reference table.
#include <QStringList>

namespace polan::db {
class Connection;
}

namespace polan::stats {

// The reference tables the drop-downs are filled from.
enum class ReferenceList {
    None,
    ContractCategories, // below the root
    MoneyTypes,
    Statuses,
    Projects, // below the root
    SettlementMethods,
    Departments,
    ResponsiblePersons,
    Salespeople,
    Counterparties,
    ContractForms,
    ExecutionModes,
};

// The list's names in the order they were added.
QStringList readReferenceNames(db::Connection &connection, ReferenceList list);

} // namespace polan::stats
