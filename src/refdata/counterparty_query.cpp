/*
 * Builds the counterparty query from its criteria, dropping any whose trimmed value is empty and
 * joining the rest with "and".
 */
#include "refdata/counterparty_query.h"

#include "platform/db/connection.h"

#include <QStringList>

namespace polan {

QString counterpartyQuerySql(const QVector<CounterpartyCriterion> &criteria, bool fuzzy)
{
    QStringList pieces;
    for (const CounterpartyCriterion &criterion : criteria) {
        const QString value = criterion.value.trimmed();
        if (value.isEmpty())
            continue;
        // E.g. exact criteria dwmc "  abc " and lxr "" give "select * from wldwzl where dwmc="
        // followed by db::quoted("abc").
        pieces.append(fuzzy ? db::containsCondition(criterion.column, value)
                            : criterion.column + QLatin1Char('=') + db::quoted(value));
    }
    const QString all = QStringLiteral("select * from wldwzl");
    return pieces.isEmpty() ? all : all + QStringLiteral(" where ") + pieces.join(QStringLiteral(" and "));
}

} // namespace polan
