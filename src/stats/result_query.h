#pragma once
// The statistics' shared result set DM->UniQuery, loaded with a statement's lines.
#include <QStringList>

class QWidget;

namespace polan::stats {

// Replaces the SQL and reads the rows under the hourglass and, once the reading takes
// a while, a progress window over parent with a busy bar and 取消. The columns named in
// moneyUnitColumns hold money in ten-thousandths (Query::setMoneyUnitColumns). The rows
// shown stay until the new ones are all read: after 取消 (false) or an error the query
// holds its former statement and rows. Returns true once the new rows are in.
bool loadResultQuery(const QStringList &lines, const QStringList &moneyUnitColumns = {}, QWidget *parent = nullptr);

} // namespace polan::stats
