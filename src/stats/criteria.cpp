/*
 * Turns each criterion and what was filled for it into one SQL piece, then joins the pieces into a
 * whole condition. conditionPiece picks the piece by the criterion's kind, and the helpers here
 * build the text of each kind of choice. buildCondition runs them in the criteria's order, tracks
 * whether anything other than an archive flag was filled, and adds the catch-all test when nothing
 * was. referenceListSources is a fixed table that the dialog reads to fill its drop-downs and look
 * up typed initials.
 */
#include "stats/criteria.h"

#include "platform/db/connection.h"
#include "platform/text/entry_text.h"
#include "platform/text/typed_date.h"
#include "refdata/store/pinyin_lookup.h"

namespace polan::stats {
namespace {
// buildCondition cuts this word's length, five characters, off the front of the joined text.
const QString And = QStringLiteral(" and ");

QString matchPiece(const QString &column, const QString &value, bool fuzzy)
{
    return fuzzy ? And + db::containsCondition(column, value) : And + column + QLatin1Char('=') + db::quoted(value);
}

QString archivePiece(const QString &column, const QString &choice)
{
    if (choice == QStringLiteral("已归档"))
        return And + column + QStringLiteral("=1");
    if (choice == QStringLiteral("未归档"))
        return And + column + QStringLiteral("=0");
    // Any other text, "全部" included, allows both flag values instead of adding no piece.
    return And + QStringLiteral("((%1=1) or (%1=0))").arg(column);
}

// The register's archive box has no "全部": its empty item leaves the flag free.
QString archiveFlagPiece(const QString &column, const QString &choice)
{
    // Any choice other than "已归档" tests for 0.
    return And + column + (choice == QStringLiteral("已归档") ? QStringLiteral("=1") : QStringLiteral("=0"));
}

QString receivePayPiece(const QString &column, const QString &choice)
{
    if (choice == QStringLiteral("全部"))
        return And + QStringLiteral("((%1='收款') or (%1='付款'))").arg(column);
    return And + column + QLatin1Char('=') + db::quoted(choice);
}
} // namespace

const QVector<ReferenceListSource> &referenceListSources()
{
    // Built once, on the first call; a null lookup marks a list whose box takes no initials.
    static const QVector<ReferenceListSource> sources{
        {ReferenceList::ContractCategories, &lookup::ContractCategories},
        {ReferenceList::MoneyTypes, nullptr},
        {ReferenceList::Statuses, nullptr},
        {ReferenceList::Projects, &lookup::Projects},
        {ReferenceList::SettlementMethods, nullptr},
        {ReferenceList::Departments, &lookup::Departments},
        {ReferenceList::ResponsiblePersons, &lookup::ResponsiblePersons},
        {ReferenceList::Salespeople, &lookup::Salespeople},
        {ReferenceList::Counterparties, &lookup::Counterparties},
        {ReferenceList::ContractForms, nullptr},
        {ReferenceList::ExecutionModes, nullptr},
    };
    return sources;
}

QString conditionPiece(const Criterion &criterion, const CriterionValue &value, bool fuzzy)
{
    // An unticked range adds nothing, whatever its dates; a ticked one bounds the column by both
    // dates inclusively, with And serving as the SQL word between them.
    if (criterion.kind == CriterionKind::DateRange) {
        if (!value.ticked)
            return {};
        return And + criterion.column + QStringLiteral(" between ") + db::quoted(storedDateText(value.start)) + And
               + db::quoted(storedDateText(value.end));
    }
    const QString text = trimmedEntry(value.text);
    // Text that trims to nothing adds no piece, so a blank or unchosen box is left out.
    if (text.isEmpty())
        return {};
    switch (criterion.kind) {
    case CriterionKind::ArchiveChoice:
        return archivePiece(criterion.column, text);
    case CriterionKind::ReceivePayChoice:
        return receivePayPiece(criterion.column, text);
    case CriterionKind::ArchiveFlag:
        return archiveFlagPiece(criterion.column, text);
    case CriterionKind::ExactList:
        return matchPiece(criterion.column, text, false);
    // Text, List, Lookup and FixedList follow the dialog's choice of fuzzy or exact.
    default:
        return matchPiece(criterion.column, text, fuzzy);
    }
}

QString buildCondition(const QVector<Criterion> &criteria, const QVector<CriterionValue> &values, bool fuzzy,
                       const QString &catchAllColumn)
{
    Q_ASSERT(criteria.size() == values.size());
    QString condition;
    bool filled = false;
    for (int i = 0; i < criteria.size(); ++i) {
        const QString piece = conditionPiece(criteria[i], values[i], fuzzy);
        // An archive flag alone does not count as filled. Example: with catch-all column C and
        // only a flag on G set to "已归档", the text becomes " and C like '%%' and G=1", which is
        // returned as "C like '%%' and G=1".
        filled = filled || (!piece.isEmpty() && criteria[i].kind != CriterionKind::ArchiveFlag);
        condition += piece;
    }
    // Nothing filled: every row, through the number column's empty fuzzy test.
    if (!filled && !catchAllColumn.isEmpty())
        condition.prepend(And + catchAllColumn + QStringLiteral(" like '%%'"));
    return condition.mid(And.size());
}

} // namespace polan::stats
