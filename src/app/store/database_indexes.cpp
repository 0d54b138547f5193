/*
 * Holds the index statements in one static list and runs each one on the connection. A failing
 * statement is ignored, so the ones after it still run.
 */
#include "app/store/database_indexes.h"

#include "platform/db/connection.h"
#include "platform/error.h"

namespace polan {

const QStringList &programIndexes()
{
    // Built once on the first call and kept for the program's life. IF NOT EXISTS lets each
    // statement run again on a file that already has the index, where it does nothing.
    static const QStringList indexes = {
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sfkjl_htbh ON sfkjl(htbh)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_htzxqk_htbh ON htzxqk(htbh)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_htwyqk_htbh ON htwyqk(htbh)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_htspqk_htbh ON htspqk(htbh)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_htbgqk_htbh ON htbgqk(htbh)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_pactinfo_start_date ON pactinfo(start_date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_pactinfo_end_date ON pactinfo(end_date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_tongzhi_kstx_date ON tongzhi(kstx_date)"),
    };
    return indexes;
}

void ensureIndexes(db::Connection &connection)
{
    for (const QString &index : programIndexes()) {
        // The try sits inside the loop, so an index that cannot be created does not stop the ones
        // listed after it.
        try {
            connection.execute(index);
        } catch (const Error &) {
        }
    }
}

} // namespace polan
