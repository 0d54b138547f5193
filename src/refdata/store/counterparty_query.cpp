/*
 * Builds the text of the counterparty list's select statements; nothing is run here.
 */
#include "refdata/store/counterparty_query.h"

#include "platform/db/connection.h"
#include "platform/text/entry_text.h"

#include <QStringList>

namespace polan {
namespace {
const QString All = QStringLiteral("select * from wldwzl");
} // namespace

QString counterpartyListSql(std::optional<qint64> categoryId)
{
    // The id is written as digits and needs no quoting; id 7 gives "select * from wldwzl where
    // lbid=7".
    return categoryId ? All + QStringLiteral(" where lbid=") + QString::number(*categoryId) : All;
}

QString counterpartyQuerySql(const QVector<CounterpartyCriterion> &criteria, bool fuzzy)
{
    QStringList pieces;
    for (const CounterpartyCriterion &criterion : criteria) {
        const QString value = trimmedEntry(criterion.value);
        if (value.isEmpty())
            continue;
        // Fuzzy uses containsCondition; exact uses equality with the quoted value. For example,
        // dwmc "abc" with lxr "  " adds only the dwmc condition, because the blank criterion is
        // skipped.
        pieces.append(fuzzy ? db::containsCondition(criterion.column, value)
                            : criterion.column + QLatin1Char('=') + db::quoted(value));
    }
    return pieces.isEmpty() ? All : All + QStringLiteral(" where ") + pieces.join(QStringLiteral(" and "));
}

} // namespace polan
