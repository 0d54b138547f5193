/*
 * Gives the data module's one scratch query, UniQuery9, a new statement on each call; the
 * reference openScratch returns is reset by the next call of either function.
 */
#include "app/scratch_query.h"

#include "app/vmdata.h"

namespace polan {

db::Query &openScratch(const QString &sql)
{
    db::Query &q = DM->UniQuery9;
    q.close();
    q.setSql(sql);
    q.open();
    return q;
}

void execScratch(const QString &sql)
{
    db::Query &q = DM->UniQuery9;
    q.close();
    q.setSql(sql);
    q.execSql();
}

} // namespace polan
