/*
 * Builds the designs of the three payment summary windows from one table of texts and one column
 * builder, each indexed by PaymentSummary. All three designs share the receive/pay radios, the
 * red-marking rule on sfklx, the money units and the summary criteria dialog. Each one's statement
 * function passes its own summary kind to paymentSummaryStatement.
 */
#include "stats/payment_summaries.h"

#include "stats/criteria_members.h"

namespace polan::stats {
namespace {
struct SummaryTexts
{
    const char *objectName;
    const char *caption;
    const char *exportRefusal;
    const char *printRefusal;
    const char *reportFile;
};

const SummaryTexts &textsOf(PaymentSummary summary)
{
    // The rows are indexed by int(summary), so they must stay in the enum's order: ByContract,
    // ByParty, BySalesperson.
    static const SummaryTexts texts[] = {
        {"frmhtsfkhztj", "合同收付款汇总统计", "表格内没有要导出的合同收付款汇总(按合同编号)数据！",
         "没有要打印的合同收付款汇总(按合同编号)数据！", "htsfkhzinfo.rmf"},
        {"frmwldwsfkhztj", "往来单位收付款汇总统计", "表格内没有要导出的往来单位收付款汇总数据！",
         "没有要打印的往来单位收付款汇总数据！", "wldwsfkhzinfo.rmf"},
        {"frmywysfkhztj", "业务员业绩汇总", "表格内没有要导出的业务员业绩汇总数据！",
         "没有要打印的业务员业绩汇总数据！", "ywysfkhzinfo.rmf"},
    };
    return texts[int(summary)];
}

// The key columns, then the amount, the currency and the four computed amounts.
QVector<ui::GridColumn> summaryColumns(PaymentSummary summary)
{
    QVector<ui::GridColumn> columns;
    // Each kind begins with its grouping columns. The contract and party summaries have three of
    // them; the salesperson summary has two, with the category column widened to 110.
    switch (summary) {
    case PaymentSummary::ByContract:
        columns = {resultColumn("htbh", "合同编号", 120), resultColumn("htmc", "合同名称", 150),
                   resultColumn("htfl", "合同分类")};
        break;
    case PaymentSummary::ByParty:
        columns = {resultColumn("htjf", "合同甲方", 150), resultColumn("htyf", "合同乙方", 150),
                   resultColumn("htfl", "合同分类")};
        break;
    case PaymentSummary::BySalesperson:
        columns = {resultColumn("ywy", "业务员", 100), resultColumn("htfl", "合同分类", 110)};
        break;
    }
    // Every summary ends with the same six columns, and all five money columns here pass true,
    // unlike the detail design's contract amount.
    columns << moneyColumn("htje", "合同金额", true) << resultColumn("money_type", "货币类型", 70)
            << moneyColumn("sjzje", "实际金额", true) << moneyColumn("sqje", "所欠金额", true)
            << moneyColumn("fpzje", "发票金额", true) << moneyColumn("wkpje", "未开票金额", true);
    return withTotalsFooter(columns);
}

ResultWindowMember memberOf(PaymentSummary summary)
{
    const SummaryTexts &texts = textsOf(summary);
    ResultWindowMember m;
    m.objectName = QLatin1String(texts.objectName);
    m.caption = QString::fromUtf8(texts.caption);
    // Captures the kind so that one statement function serves each summary through the shared
    // ResultWindowMember signature.
    m.statement = [summary](ResultLoad load, const QString &condition) {
        return paymentSummaryStatement(summary, load, condition);
    };
    // Unlike the detail design, the summaries set moneyUnitColumns.
    m.moneyUnitColumns = paymentSummaryMoneyUnits();
    m.radios[0] = {QStringLiteral("Rdo_SK"), QStringLiteral("收款")};
    m.radios[1] = {QStringLiteral("Rdo_FK"), QStringLiteral("付款")};
    m.redColumn = QStringLiteral("sfklx");
    m.redValue = QStringLiteral("收款");
    m.redCaption = QStringLiteral("收付类型");
    m.columns = summaryColumns(summary);
    m.exportRefusal = QString::fromUtf8(texts.exportRefusal);
    m.printRefusal = QString::fromUtf8(texts.printRefusal);
    m.reportFile = QLatin1String(texts.reportFile);
    m.criteria = &paymentSummaryCriteria();
    return m;
}
} // namespace

const ResultWindowMember &paymentSummaryMember(PaymentSummary summary)
{
    // Built once in enum order, so int(summary) selects the matching design. Each element is a
    // copy of what memberOf returned.
    static const ResultWindowMember members[] = {memberOf(PaymentSummary::ByContract), memberOf(PaymentSummary::ByParty),
                                                 memberOf(PaymentSummary::BySalesperson)};
    return members[int(summary)];
}

} // namespace polan::stats
