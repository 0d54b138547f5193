#include "followup/store/reminder_statements.h"

#include "platform/db/connection.h"
#include "platform/db/money.h"

namespace polan {
namespace {

// Rows whose date column is set and lies from today to the last day, both included.
// The rows come in the order they were stored in, whichever index the engine reads by.
const QString StoredOrder = QStringLiteral("order by id");

QStringList dateWithin(const QString &column, const QString &today, const QString &lastDay)
{
    return {QStringLiteral("where ") + column + QStringLiteral("<>'' and "),
            QStringLiteral("(") + column + QStringLiteral(">=") + db::quoted(today) + QStringLiteral(" and "),
            column + QStringLiteral("<=") + db::quoted(lastDay) + QStringLiteral(")"), StoredOrder};
}

} // namespace

QStringList startingContracts(const QString &today, const QString &lastDay)
{
    return QStringList{QStringLiteral("select * from pactinfo")} + dateWithin(QStringLiteral("start_date"), today, lastDay);
}

QStringList endingContracts(const QString &today, const QString &lastDay)
{
    return QStringList{QStringLiteral("select * from pactinfo")} + dateWithin(QStringLiteral("end_date"), today, lastDay);
}

// The contracts' payments so far and what remains, added exactly in ten-thousandths: a
// contract without payments has 0 paid and its whole amount due.
QStringList moneyStillDue(const QString &today, const QString &lastDay)
{
    const QString paid = QStringLiteral("(select %1 from sfkjl where htbh=pactinfo.htbh)")
                             .arg(db::moneyUnitsSumSql(QStringLiteral("sjje")));
    return QStringList{QStringLiteral("select htbh,htmc,end_date,sfklx,htje,money_type,htfl,"),
                       paid + QStringLiteral(" as ysyfje,"),
                       QStringLiteral("(%1-%2) ").arg(db::moneyUnitsSql(QStringLiteral("pactinfo.htje")), paid),
                       QStringLiteral("as wswfje from pactinfo")}
           + dateWithin(QStringLiteral("end_date"), today, lastDay);
}

const QStringList &moneyStillDueUnits()
{
    static const QStringList columns{QStringLiteral("ysyfje"), QStringLiteral("wswfje")};
    return columns;
}

QStringList startingNotices(const QString &today, const QString &lastDay)
{
    return {QStringLiteral("select * from tongzhi where "),
            QStringLiteral("kstx_date>=") + db::quoted(today) + QStringLiteral(" and "),
            QStringLiteral("kstx_date<=") + db::quoted(lastDay), StoredOrder};
}

QStringList currentNotices(const QString &today, const QString &)
{
    return {QStringLiteral("select * from tongzhi where "),
            QStringLiteral("kstx_date<=") + db::quoted(today) + QStringLiteral(" and "),
            QStringLiteral("jstx_date>=") + db::quoted(today), StoredOrder};
}

} // namespace polan
