#include "stats/criteria_members.h"

namespace polan::stats {
namespace {
using K = CriterionKind;
using L = ReferenceList;

Criterion box(K kind, const char *label, const char *control, const char *column, L list = L::None)
{
    return {kind, QString::fromUtf8(label), QLatin1String(control), QLatin1String(column), list, {}, {}, {}};
}

Criterion dateRange(const char *label, const char *check, const char *start, const char *end, const char *column)
{
    return {K::DateRange, QString::fromUtf8(label), QLatin1String(check), QLatin1String(column), L::None, {},
            QLatin1String(start), QLatin1String(end)};
}
} // namespace

const CriteriaDialogDesign &paymentSummaryCriteria()
{
    static const CriteriaDialogDesign design{
        QStringLiteral("frmhtsfkhztj_search"),
        QStringLiteral("查询"),
        {
            box(K::Text, "合同编号：", "Edthtbh", "sfkjl.htbh"),
            box(K::Text, "合同名称：", "Edthtmc", "pactinfo.htmc"),
            box(K::Lookup, "合同分类：", "Cmbhtfl", "pactinfo.htfl", L::ContractCategories),
            box(K::List, "货币类型：", "Cmbmoney_type", "pactinfo.money_type", L::MoneyTypes),
            box(K::List, "合同状态：", "Cmbhtzt", "pactinfo.htzt", L::Statuses),
            box(K::ArchiveChoice, "是否归档：", "Cmbsfgd", "pactinfo.htsfgd"),
            box(K::Lookup, "所属项目：", "Cmbssxm", "pactinfo.ssxm", L::Projects),
            box(K::List, "结算方式：", "Cmbjsfs", "pactinfo.jsfs", L::SettlementMethods),
            box(K::Lookup, "责任部门：", "Cmbzrbm", "pactinfo.zrbm", L::Departments),
            box(K::Lookup, "责 任 人：", "Cmbzrr", "pactinfo.zrr", L::ResponsiblePersons),
            box(K::Lookup, "合同甲方：", "Cmbjfdw", "pactinfo.htjf", L::Counterparties),
            box(K::Lookup, "合同乙方：", "Cmbyfdw", "pactinfo.htyf", L::Counterparties),
            box(K::ReceivePayChoice, "收付类型：", "Cmbsflx", "pactinfo.sfklx"),
            dateRange("合同签订日期：", "Check1", "DTP1", "DTP2", "pactinfo.htqdrq"),
            box(K::Lookup, "业 务 员：", "Cmbywy", "pactinfo.ywy", L::Salespeople),
        },
        QString(),
    };
    return design;
}

} // namespace polan::stats
