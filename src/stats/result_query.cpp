/*
 * Swaps the shared query's SQL and money-unit columns for new ones and reopens it under a progress
 * window. On any Error the former statement and columns are put back. An interruption then returns
 * false and any other error is rethrown.
 */
#include "stats/result_query.h"

#include "app/vmdata.h"
#include "platform/db/progress_watch.h"
#include "platform/error.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/progress_window.h"

namespace polan::stats {

bool loadResultQuery(const QStringList &lines, const QStringList &moneyUnitColumns, QWidget *parent)
{
    ui::BusyCursor busy;
    db::Query &result = DM->UniQuery;
    // Saved before clearSql so that the catch can put them back.
    const QString former = result.sqlText();
    const QStringList formerMoneyUnitColumns = result.moneyUnitColumns();
    result.clearSql();
    for (const QString &line : lines)
        result.addSql(line);
    result.setMoneyUnitColumns(moneyUnitColumns);
    ui::ProgressWindow progress(QStringLiteral("正在统计，请稍候……"), parent);
    try {
        // The watch exists only around reopen and polls progress.pulse() through its callback.
        const db::ProgressWatch watch(result.connection(), [&progress] { return progress.pulse(); });
        result.reopen();
    } catch (const Error &error) {
        result.setSql(former);
        result.setMoneyUnitColumns(formerMoneyUnitColumns);
        if (error.interrupted())
            return false;
        throw;
    }
    return true;
}

} // namespace polan::stats
