#pragma once
// The data module's scratch query UniQuery9, given a new statement each time.
#include <QString>

namespace polan {
namespace db {
class Query;
}

// Replaces the statement of UniQuery9 and opens it.
db::Query &openScratch(const QString &sql);
// Replaces the statement of UniQuery9 and runs it.
void execScratch(const QString &sql);

} // namespace polan
