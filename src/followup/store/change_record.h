#pragma once
// A change record is stored together with its effect on the contract, in one
// transaction: the record and the contract's new value exist both or neither.
#include "followup/store/change_items.h"
#include "followup/store/follow_up_records.h"

namespace polan {
namespace db {
class Connection;
class DataSet;
} // namespace db

// The agreed value a change record writes into the contract's current row.
struct ContractChange
{
    db::DataSet &contract; // standing on the contract the record belongs to
    const ChangeItem &item;
    QString after;
    QString contact; // a party's contact person; ignored for other items
};

// Writes the record (appended or the current row changed) and the change into the
// contract in one transaction; afterwards the records stand on the saved record. On a
// failure nothing is stored, both data sets are loaded afresh (on the contract and
// the record they stood on) and the error is raised. An amount that is no money is
// refused (false) and nothing is stored.
[[nodiscard]] bool saveChangeRecord(db::Connection &connection, db::DataSet &records, RecordWrite how,
                                    const RecordValues &values, const ContractChange &change);

} // namespace polan
