/*
 * Defines the payment detail result window's design once. The design combines the statement
 * paymentDetailStatement, a pair of receive/pay radio buttons, the red-marking rule on sfklx, the
 * grid columns with a totals footer, the refusal texts, the report file and the payment detail
 * criteria.
 */
#include "stats/payment_details.h"

#include "app/helpers.h"
#include "stats/criteria_members.h"

namespace polan::stats {

const ResultWindowMember &paymentDetailMember()
{
    // The lambda runs only once, when the static is first initialised, and every window of this
    // kind then shares the result.
    static const ResultWindowMember member = [] {
        ResultWindowMember m;
        m.objectName = QStringLiteral("frmhtsfkmxtj");
        m.caption = QStringLiteral("合同收付款明细统计");
        m.statement = &paymentDetailStatement;
        m.radios[0] = {QStringLiteral("Rdo_SK"), QStringLiteral("收款")};
        m.radios[1] = {QStringLiteral("Rdo_FK"), QStringLiteral("付款")};
        // The red fields give the column, value and caption the window tests rows by; here the
        // test is sfklx equal to 收款.
        m.redColumn = QStringLiteral("sfklx");
        m.redValue = QStringLiteral("收款");
        m.redCaption = QStringLiteral("收付类型");
        // Only the invoiced and actual amounts pass true, matching the two sums in the footer. The
        // contract amount passes false.
        m.columns = withTotalsFooter(
            {numberColumn(resultColumn("htbh", "合同编号", 120), QStringLiteral("HT")),
             resultColumn("htmc", "合同名称", 150), resultColumn("htfl", "合同分类"),
             moneyColumn("htje", "合同金额", false), resultColumn("money_type", "货币类型", 70),
             numberColumn(resultColumn("sfbh", "收付编号", 110), QStringLiteral("SF")),
             moneyColumn("fpje", "发票金额", true), moneyColumn("sjje", "实际金额", true), resultColumn("jsfs", "结算方式"),
             resultColumn("sfrq", "收付日期"), resultColumn("bz", "备注", 150), resultColumn("lrr", "录入人"),
             resultColumn("lrrq", "录入日期"), resultColumn("xgr", "修改人"), resultColumn("xgrq", "修改日期")});
        m.exportRefusal = QStringLiteral("没有要导出的合同收付款明细数据！");
        m.printRefusal = QStringLiteral("没有要打印的合同收付款明细数据！");
        m.reportFile = QStringLiteral("htsfkmxinfo.rmf");
        m.criteria = &paymentDetailCriteria();
        return m;
    }();
    return member;
}

} // namespace polan::stats
