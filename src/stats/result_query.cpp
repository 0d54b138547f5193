#include "stats/result_query.h"

#include "app/vmdata.h"
#include "platform/ui/busy_cursor.h"

namespace polan::stats {

void loadResultQuery(const QStringList &lines)
{
    ui::BusyCursor busy;
    db::Query &result = DM->UniQuery;
    result.close();
    result.clearSql();
    for (const QString &line : lines)
        result.addSql(line);
    result.open();
}

} // namespace polan::stats
