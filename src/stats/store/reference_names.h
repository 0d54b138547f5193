#pragma once
// The names a criteria drop-down offers, read from a reference table.
#include <QStringList>

namespace polan::db {
class Connection;
}

namespace polan::stats {

// The column of every row the select returns, in its order.
QStringList readReferenceNames(db::Connection &connection, const QString &select, const QString &column);

} // namespace polan::stats
