#pragma once
// The statements of the reminder window's pages: the rows of each page between today
// and the last day looked ahead to (both "yyyy-mm-dd"), as the lines of a query.
#include <QString>
#include <QStringList>

namespace polan {

// Contracts that start, or end, within the days.
QStringList startingContracts(const QString &today, const QString &lastDay);
QStringList endingContracts(const QString &today, const QString &lastDay);
// The contracts ending within the days, with their payments so far and what remains.
QStringList moneyStillDue(const QString &today, const QString &lastDay);
// Its sums, given in ten-thousandths (Query::setMoneyUnitColumns).
const QStringList &moneyStillDueUnits();
// Notices whose reminding starts within the days.
QStringList startingNotices(const QString &today, const QString &lastDay);
// Notices being reminded of today; the last day plays no part.
QStringList currentNotices(const QString &today, const QString &lastDay);

} // namespace polan
