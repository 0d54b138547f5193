/*
 * Changes captions of the custom contract fields listed in DM->UniQuery8 inside one transaction on
 * DM->UniCon1. One caption is written both by an update of fieldshow and by posting the list's
 * current row. On failure the list is read again and its old current row restored where it still
 * exists.
 */
#include "register/custom_captions.h"

#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {

void changeCustomCaptions(const std::function<void()> &change)
{
    db::Query &list = DM->UniQuery8;
    // Saved before the change, because closing and reopening the list below loses its position.
    const int row = list.currentRow();
    try {
        db::TransactionGuard transaction(DM->UniCon1);
        change();
        transaction.commit();
    } catch (...) {
        // Rows posted before the failure are in the list but no longer stored.
        list.close();
        list.open();
        // If the reread list is too short for the saved row, the row that open() sets is kept.
        if (row < list.recordCount())
            list.setCurrentRow(row);
        throw;
    }
}

void setCurrentCustomCaption(const QString &caption)
{
    db::Query &list = DM->UniQuery8;
    DM->UniCon1.execute(QStringLiteral("update fieldshow set f_name=") + db::quoted(caption) +
                        QStringLiteral(" where field=") + db::quoted(list.field(QStringLiteral("zd")).asString()));
    list.edit();
    list.field(QStringLiteral("new_name")).setValue(caption);
    list.post();
}

} // namespace polan
