#include "stats/store/result_statements.h"

#include "platform/db/money.h"

namespace polan::stats {
namespace {
// The test that narrows a load, with its " and ", or "" for every row.
QString filterOf(ResultLoad load, const QString &condition, const QString &firstRadio, const QString &secondRadio)
{
    switch (load) {
    case ResultLoad::All:
        return {};
    case ResultLoad::FirstRadio:
        return firstRadio + QStringLiteral(" and ");
    case ResultLoad::SecondRadio:
        return secondRadio + QStringLiteral(" and ");
    case ResultLoad::Condition:
        return condition.isEmpty() ? QString() : condition + QStringLiteral(" and ");
    }
    Q_UNREACHABLE();
}

QString receivePayFilter(ResultLoad load, const QString &condition)
{
    return filterOf(load, condition, QStringLiteral("pactinfo.sfklx='收款'"), QStringLiteral("pactinfo.sfklx='付款'"));
}

// Records of table joined with their contracts by number, newest first.
QStringList joinedRecords(const QString &contractColumns, const QString &table, const QString &filter)
{
    return {QStringLiteral("select ") + contractColumns + QLatin1Char(',') + table + QStringLiteral(".* "),
            QStringLiteral("from pactinfo,") + table + QStringLiteral(" where ") + filter
                + QStringLiteral("pactinfo.htbh=") + table + QStringLiteral(".htbh "),
            QStringLiteral("order by ") + table + QStringLiteral(".id desc")};
}

struct SummaryShape
{
    const char *keyColumns; // shown before the contract amount
    const char *afterAmount;
    const char *groupKey;
};

// The amount is summed over a group, never part of its key: contracts of one pair or
// one salesperson and category with different amounts make one row, not one a figure.
const SummaryShape &shapeOf(PaymentSummary summary)
{
    static const SummaryShape shapes[] = {
        {"c.htmc,c.htfl,", "c.money_type,c.sfklx,c.htbh,", "c.htbh"},
        {"c.htjf,c.htyf,", "c.money_type,c.htfl,c.sfklx,", "c.htjf,c.htyf"},
        {"c.ywy,c.htfl,", "c.money_type,c.sfklx,", "c.ywy,c.htfl"},
    };
    return shapes[int(summary)];
}
} // namespace

QStringList paymentDetailStatement(ResultLoad load, const QString &condition)
{
    return joinedRecords(QStringLiteral("pactinfo.htmc,pactinfo.htfl,pactinfo.htje,pactinfo.money_type,pactinfo.sfklx"),
                         QStringLiteral("sfkjl"), receivePayFilter(load, condition));
}

QStringList paymentSummaryStatement(PaymentSummary summary, ResultLoad load, const QString &condition)
{
    const SummaryShape &shape = shapeOf(summary);
    // Amounts are added as whole ten-thousandths, so no sum drifts and one beyond the
    // money range is refused; a missing amount adds nothing.
    return {QStringLiteral("select ") + QLatin1String(shape.keyColumns) + QStringLiteral("sum(c.htje) as htje,")
                + QLatin1String(shape.afterAmount),
            QStringLiteral("sum(c.sjje) as sjzje,sum(c.htje)-sum(c.sjje) as sqje,"),
            QStringLiteral("sum(c.fpje) as fpzje,sum(c.htje)-sum(c.fpje) as wkpje "),
            QStringLiteral("from (select pactinfo.htbh,pactinfo.htmc,pactinfo.htfl,pactinfo.money_type,"),
            QStringLiteral("pactinfo.sfklx,pactinfo.htjf,pactinfo.htyf,pactinfo.ywy,"),
            QStringLiteral("ifnull(%1,0) as htje,").arg(db::moneyUnitsSql(QStringLiteral("pactinfo.htje"))),
            db::moneyUnitsSumSql(QStringLiteral("sfkjl.sjje")) + QStringLiteral(" as sjje,")
                + db::moneyUnitsSumSql(QStringLiteral("sfkjl.fpje")) + QStringLiteral(" as fpje from pactinfo,sfkjl "),
            QStringLiteral("where ") + receivePayFilter(load, condition)
                + QStringLiteral("pactinfo.htbh=sfkjl.htbh group by pactinfo.htbh) as c "),
            QStringLiteral("group by ") + QLatin1String(shape.groupKey)};
}

const QStringList &paymentSummaryMoneyUnits()
{
    static const QStringList columns{QStringLiteral("htje"), QStringLiteral("sjzje"), QStringLiteral("sqje"),
                                     QStringLiteral("fpzje"), QStringLiteral("wkpje")};
    return columns;
}

QStringList recordQueryStatement(RecordQuery query, ResultLoad load, const QString &condition)
{
    static const char *const tables[] = {"htzxqk", "htbgqk", "htwyqk", "htspqk"};
    const QString contractColumns = query == RecordQuery::Execution
                                        ? QStringLiteral("pactinfo.htmc,pactinfo.htfl,pactinfo.htzt,pactinfo.htsfgd")
                                        : QStringLiteral("pactinfo.htmc,pactinfo.htsfgd");
    return joinedRecords(contractColumns, QLatin1String(tables[int(query)]),
                         filterOf(load, condition, QStringLiteral("pactinfo.htsfgd=0"), QStringLiteral("pactinfo.htsfgd=1")));
}

} // namespace polan::stats
