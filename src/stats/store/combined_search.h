#pragma once
// The register's statement for the condition of a combined contract search.
#include <QString>

namespace polan::stats {

QString combinedSearchStatement(const QString &condition);

} // namespace polan::stats
