/*
 * Appends the condition, as given, after selecting everything from pactinfo.
 */
#include "stats/store/combined_search.h"

namespace polan::stats {

QString combinedSearchStatement(const QString &condition)
{
    return QStringLiteral("select * from pactinfo where ") + condition;
}

} // namespace polan::stats
