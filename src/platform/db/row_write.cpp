/*
 * Starts an append or edit on the data set, sets the columns in order and posts, cancelling before
 * rethrowing any failure.
 */
#include "platform/db/row_write.h"

#include "platform/db/dataset.h"

namespace polan::db {

void writeRow(DataSet &rows, RowWrite how, const ColumnValues &values)
{
    if (how == RowWrite::Append)
        rows.append();
    else
        rows.edit();
    try {
        for (const auto &[column, value] : values)
            rows.field(column).setValue(value);
        rows.post();
    } catch (...) {
        rows.cancel();
        throw;
    }
}

} // namespace polan::db
