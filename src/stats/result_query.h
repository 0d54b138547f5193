#pragma once
// The statistics' shared result set DM->UniQuery, loaded with a statement's lines.
#include <QStringList>

namespace polan::stats {

// Hourglass, close, replace the SQL, open. On an error the query stays closed.
void loadResultQuery(const QStringList &lines);

} // namespace polan::stats
