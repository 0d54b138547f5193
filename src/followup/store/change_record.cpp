#include "followup/store/change_record.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {
namespace {

const QString Id = QStringLiteral("id");

// Loads the data set afresh and stands on the row with the id again.
void reopenAt(db::DataSet &rows, qint64 id)
{
    rows.close();
    rows.open();
    rows.locate(Id, id);
}

} // namespace

bool saveChangeRecord(db::Connection &connection, db::DataSet &records, RecordWrite how, const RecordValues &values,
                      const ContractChange &change)
{
    const qint64 contractId = change.contract.field(Id).asInteger();
    qint64 recordId = how == RecordWrite::Change ? records.field(Id).asInteger() : 0; // an edited row keeps its id
    // The rows in memory may show what the database has just rolled back.
    const auto reload = [&] {
        reopenAt(change.contract, contractId);
        reopenAt(records, recordId);
    };
    bool applied = false;
    try {
        db::TransactionGuard transaction(connection);
        db::writeRow(records, how, values);
        recordId = records.field(Id).asInteger();
        applied = applyChange(change.item, change.contract, change.after, change.contact);
        if (applied)
            transaction.commit();
    } catch (...) {
        reload();
        throw;
    }
    if (!applied) {
        reload();
        return false;
    }
    // Posting the contract reloaded the open change tab; stand on the saved record again,
    // so a later save never writes onto another one.
    records.locate(Id, recordId);
    return true;
}

} // namespace polan
