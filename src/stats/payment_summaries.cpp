#include "stats/payment_summaries.h"

#include "stats/criteria_members.h"

namespace polan::stats {
namespace {
using ui::Footer;
using ui::GridColumn;

struct SummaryShape
{
    const char *objectName;
    const char *caption;
    const char *firstLine;
    const char *secondLine;
    const char *groupKey;
    const char *exportRefusal;
    QVector<GridColumn> keyColumns; // before the amount
};

const SummaryShape &shapeOf(PaymentSummary summary)
{
    static const SummaryShape shapes[] = {
        {"frmhtsfkhztj", "合同收付款汇总统计", "select pactinfo.htmc,pactinfo.htfl,pactinfo.htje,",
         "pactinfo.money_type,pactinfo.sfklx,sfkjl.htbh,", "pactinfo.htmc,pactinfo.htfl",
         "表格内没有要导出的合同收付款汇总(按合同编号)数据！",
         {{"htbh", "合同编号", 120}, {"htmc", "合同名称", 150}, {"htfl", "合同分类", 90}}},
        {"frmwldwsfkhztj", "往来单位收付款汇总统计", "select pactinfo.htjf,pactinfo.htyf,pactinfo.htje,",
         "pactinfo.money_type,pactinfo.htfl,pactinfo.sfklx,", "pactinfo.htjf,pactinfo.htyf,pactinfo.htje",
         "表格内没有要导出的往来单位收付款汇总数据！",
         {{"htjf", "合同甲方", 150}, {"htyf", "合同乙方", 150}, {"htfl", "合同分类", 90}}},
        {"frmywysfkhztj", "业务员业绩汇总", "select pactinfo.ywy,pactinfo.htfl,pactinfo.htje,",
         "pactinfo.money_type,pactinfo.sfklx,", "pactinfo.ywy,pactinfo.htfl,pactinfo.htje",
         "表格内没有要导出的业务员业绩汇总数据！", {{"ywy", "业务员", 100}, {"htfl", "合同分类", 110}}},
    };
    return shapes[int(summary)];
}

GridColumn moneyColumn(const char *field, const char *title)
{
    return {QLatin1String(field), QString::fromUtf8(title), 95, Qt::AlignRight, true, true, Footer::Sum, {},
            Qt::AlignRight};
}

// The first column's footer says "合计：", the second's counts the rows; then the
// amount, the currency and the four computed amounts, each money column summed.
QVector<GridColumn> summaryColumns(const SummaryShape &shape)
{
    QVector<GridColumn> columns = shape.keyColumns;
    columns[0].footer = Footer::Text;
    columns[0].footerText = QStringLiteral("合计：");
    columns[1].footer = Footer::Count;
    columns[1].footerAlignment = Qt::AlignRight;
    columns << moneyColumn("htje", "合同金额") << GridColumn{QStringLiteral("money_type"), QStringLiteral("货币类型"), 70}
            << moneyColumn("sjzje", "实际金额") << moneyColumn("sqje", "所欠金额") << moneyColumn("fpzje", "发票金额")
            << moneyColumn("wkpje", "未开票金额");
    return columns;
}

ResultWindowMember memberOf(PaymentSummary summary)
{
    const SummaryShape &shape = shapeOf(summary);
    return {
        QLatin1String(shape.objectName),
        QString::fromUtf8(shape.caption),
        paymentSummaryStatement(summary, SummaryLoad::All),
        {{QStringLiteral("Rdo_SK"), QStringLiteral("收款"), paymentSummaryStatement(summary, SummaryLoad::Receipts)},
         {QStringLiteral("Rdo_FK"), QStringLiteral("付款"), paymentSummaryStatement(summary, SummaryLoad::Payments)}},
        0,
        QStringLiteral("sfklx"),
        QStringLiteral("收款"),
        summaryColumns(shape),
        {QStringLiteral("htje"), QStringLiteral("sjzje"), QStringLiteral("sqje"), QStringLiteral("fpzje"),
         QStringLiteral("wkpje")},
        QString::fromUtf8(shape.exportRefusal),
        [summary](QWidget *parent) {
            Tfrmhtsfkhztj_search dialog(summary, parent);
            ui::showModal(&dialog);
        },
    };
}
} // namespace

QStringList paymentSummaryStatement(PaymentSummary summary, SummaryLoad load, const QString &condition)
{
    const SummaryShape &shape = shapeOf(summary);
    const QString key = QLatin1String(shape.groupKey);
    QStringList lines{QLatin1String(shape.firstLine), QLatin1String(shape.secondLine),
                      QStringLiteral("sum(sfkjl.sjje) as sjzje,(pactinfo.htje-sum(sfkjl.sjje)) as sqje,"),
                      QStringLiteral("sum(sfkjl.fpje) as fpzje,(pactinfo.htje-sum(sfkjl.fpje)) as wkpje ")};
    const QString typed = QStringLiteral("from pactinfo,sfkjl where pactinfo.sfklx='%1' and ");
    switch (load == SummaryLoad::Condition && condition.isEmpty() ? SummaryLoad::All : load) {
    case SummaryLoad::All:
        return lines << QStringLiteral("from pactinfo,sfkjl where pactinfo.htbh=sfkjl.htbh group by ") << key;
    case SummaryLoad::Receipts:
        return lines << typed.arg(QStringLiteral("收款")) << QStringLiteral("pactinfo.htbh=sfkjl.htbh group by ") + key;
    case SummaryLoad::Payments:
        return lines << typed.arg(QStringLiteral("付款")) << QStringLiteral("pactinfo.htbh=sfkjl.htbh group by ") + key;
    case SummaryLoad::Condition:
        return lines << QStringLiteral("from pactinfo,sfkjl where ") + condition
                            + QStringLiteral(" and pactinfo.htbh=sfkjl.htbh ")
                     << QStringLiteral("group by ") + key;
    }
    Q_UNREACHABLE();
}

const ResultWindowMember &paymentSummaryMember(PaymentSummary summary)
{
    static const ResultWindowMember members[] = {memberOf(PaymentSummary::ByContract),
                                                 memberOf(PaymentSummary::ByParty),
                                                 memberOf(PaymentSummary::BySalesperson)};
    return members[int(summary)];
}

Tfrmhtsfkhztj_search::Tfrmhtsfkhztj_search(PaymentSummary summary, QWidget *parent)
    : CriteriaDialog(paymentSummaryCriteria(),
                     [summary](const QString &condition) {
                         return paymentSummaryStatement(summary, SummaryLoad::Condition, condition);
                     },
                     parent)
{
}

} // namespace polan::stats
