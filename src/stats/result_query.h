#pragma once
// The statistics' shared result set DM->UniQuery, loaded with a statement's lines.
#include <QStringList>

namespace polan::stats {

// Hourglass, close, replace the SQL, open. On an error the query stays closed. The
// columns named last hold money in ten-thousandths (Query::setMoneyUnitColumns).
void loadResultQuery(const QStringList &lines, const QStringList &moneyUnitColumns = {});

} // namespace polan::stats
