/*
 * Writes one row of a shown dataset and posts it, undoing the pending append or edit if setting a
 * value or posting throws.
 */
#include "refdata/store/list_row.h"

#include "platform/db/dataset.h"

namespace polan {

void postListRow(db::DataSet &list, bool adding, const ListValues &values)
{
    if (adding)
        list.append();
    else
        list.edit();
    try {
        for (const auto &[column, value] : values)
            list.field(column).setValue(value);
        list.post();
    } catch (...) {
        list.cancel();
        throw;
    }
}

} // namespace polan
