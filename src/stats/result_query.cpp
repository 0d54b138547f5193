#include "stats/result_query.h"

#include "app/vmdata.h"
#include "platform/ui/busy_cursor.h"

namespace polan::stats {

void loadResultQuery(const QStringList &lines, const QStringList &moneyUnitColumns)
{
    ui::BusyCursor busy;
    db::Query &result = DM->UniQuery;
    result.close();
    result.clearSql();
    for (const QString &line : lines)
        result.addSql(line);
    result.setMoneyUnitColumns(moneyUnitColumns);
    result.open();
}

} // namespace polan::stats
