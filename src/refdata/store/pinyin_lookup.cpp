#include "refdata/store/pinyin_lookup.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {

std::optional<LookupMatch> lookUpByPinyin(db::Connection &connection, const LookupSource &source, const QString &text)
{
    db::Query q(connection);
    q.addSql(QStringLiteral("select ") + source.nameColumn + QStringLiteral(",pyjm")
             + (source.withContact ? QStringLiteral(",lxr") : QString()) + QStringLiteral(" from ") + source.table
             + QStringLiteral(" where "));
    // Parenthesised, so a tree's root is excluded from both tests.
    q.addSql(QLatin1Char('(') + db::containsCondition(QStringLiteral("pyjm"), text) + QStringLiteral(" or ")
             + db::containsCondition(source.nameColumn, text) + QLatin1Char(')'));
    if (source.treeTable)
        q.addSql(QStringLiteral(" and pid>=0"));
    q.open();
    if (q.recordCount() == 0)
        return std::nullopt;
    // The first match in stored order, unless a row carries exactly the typed name
    // (or, failing that, exactly the typed initials).
    const int nameIndex = q.fieldIndex(source.nameColumn);
    const int initialsIndex = q.fieldIndex(QStringLiteral("pyjm"));
    int chosen = 0;
    int exactInitials = -1;
    for (int r = 0; r < q.recordCount(); ++r) {
        if (q.value(r, nameIndex).toString() == text) {
            exactInitials = r;
            break;
        }
        if (exactInitials < 0 && q.value(r, initialsIndex).toString().compare(text, Qt::CaseInsensitive) == 0)
            exactInitials = r;
    }
    if (exactInitials >= 0)
        chosen = exactInitials;
    LookupMatch match{q.value(chosen, nameIndex).toString(), QString()};
    if (source.withContact)
        match.contact = q.value(chosen, q.fieldIndex(QStringLiteral("lxr"))).toString();
    return match;
}

} // namespace polan
