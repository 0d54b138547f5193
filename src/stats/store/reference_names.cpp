/*
 * Maps each ReferenceList to one fixed select of a single name column ordered by id, then reads
 * the first column of every row as text. None, and any value the switch does not list, give an
 * empty select. That returns an empty list without touching the connection.
 */
#include "stats/store/reference_names.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan::stats {
namespace {
QString selectOf(ReferenceList list)
{
    switch (list) {
    case ReferenceList::ContractCategories:
        // Categories and projects are the only lists limited to rows with pid>=0.
        return QStringLiteral("select htfl_name from htfl where pid>=0 order by id");
    case ReferenceList::MoneyTypes:
        return QStringLiteral("select moneytype from moneytypeset order by id");
    case ReferenceList::Statuses:
        return QStringLiteral("select htzt from htztset order by id");
    case ReferenceList::Projects:
        return QStringLiteral("select xm_name from xmgl where pid>=0 order by id");
    case ReferenceList::SettlementMethods:
        return QStringLiteral("select jsfs from jsfsset order by id");
    case ReferenceList::Departments:
        return QStringLiteral("select departname from departset order by id");
    case ReferenceList::ResponsiblePersons:
        return QStringLiteral("select zrr from zrrset order by id");
    case ReferenceList::Salespeople:
        return QStringLiteral("select ywy from ywyset order by id");
    case ReferenceList::Counterparties:
        return QStringLiteral("select dwmc from wldwzl order by id");
    case ReferenceList::ContractForms:
        return QStringLiteral("select xsmc from htxsset order by id");
    case ReferenceList::ExecutionModes:
        return QStringLiteral("select htzxfs from htzxfsset order by id");
    case ReferenceList::None:
        break;
    }
    // Reached for None and for any value outside the listed cases.
    return {};
}
} // namespace

QStringList readReferenceNames(db::Connection &connection, ReferenceList list)
{
    const QString select = selectOf(list);
    if (select.isEmpty())
        return {};
    // The query lives only for this call, on the caller's connection.
    db::Query q(connection);
    q.setSql(select);
    q.open();
    QStringList names;
    for (int row = 0; row < q.recordCount(); ++row)
        names.append(q.value(row, 0).toString());
    return names;
}

} // namespace polan::stats
