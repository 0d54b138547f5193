#pragma once
// The indexes the program reads through: the contract number in the five follow-up
// tables and the dates the reminder window reads. The delivered database carries
// them; a file made before they existed gets them at start-up.
#include <QStringList>

namespace polan {
namespace db {
class Connection;
}

// "CREATE INDEX IF NOT EXISTS ..." for each index.
const QStringList &programIndexes();

// Creates the missing ones. A file the program may not change keeps working
// without them, only slower, so a failure is not reported.
void ensureIndexes(db::Connection &connection);

} // namespace polan
