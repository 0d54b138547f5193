/*
 * Builds the designs of the criteria dialogs. Each public function assembles one
 * CriteriaDialogDesign the first time it is called, keeps it in a function-local static and
 * returns a reference that stays valid for the rest of the program. The local helpers box, fixed
 * and dateRange fill the same Criterion aggregate in one field order: kind, label, control name,
 * column, reference list, fixed items, then the start and end date control names. Each helper
 * leaves the fields its kind does not use empty. The two payment designs share their first ten
 * criteria through paymentCriteria and differ in the settlement column and in what follows it.
 */
#include "stats/criteria_members.h"

namespace polan::stats {
namespace {
using K = CriterionKind;
using L = ReferenceList;

// Makes a criterion with a single control. For the Lookup and List kinds it also names the
// reference list that fills the control. The list defaults to None for text boxes and for the
// archive and receive/pay choices. The fixed items and both date control names stay empty.
Criterion box(K kind, const char *label, const char *control, const char *column, L list = L::None)
{
    // Labels go through fromUtf8 because they hold Chinese text. Control and column names go
    // through QLatin1String, so they must stay plain ASCII.
    return {kind, QString::fromUtf8(label), QLatin1String(control), QLatin1String(column), list, {}, {}, {}};
}

// A criterion whose choices are the given items rather than a reference list. The kind defaults to
// FixedList; contractSearchCriteria passes ExactList for its two-item receive/pay choice.
Criterion fixed(const char *label, const char *control, const char *column, const QStringList &items, K kind = K::FixedList)
{
    return {kind, QString::fromUtf8(label), QLatin1String(control), QLatin1String(column), L::None, items, {}, {}};
}

// The check box's name goes into the control field, and the column gets the range. start and end
// name the two date controls, which fill the last two fields of the aggregate.
Criterion dateRange(const char *label, const char *check, const char *start, const char *end, const char *column)
{
    return {K::DateRange, QString::fromUtf8(label), QLatin1String(check), QLatin1String(column), L::None,
            {},           QLatin1String(start),     QLatin1String(end)};
}

// The number criterion takes a table-qualified column because each design matches the contract
// number in its own record table. For example, payments use "sfkjl.htbh" and changes use
// "htbgqk.htbh", while the label and control stay the same.
Criterion number(const char *table) { return box(K::Text, "合同编号：", "Edthtbh", table); }
Criterion name() { return box(K::Text, "合同名称：", "Edthtmc", "pactinfo.htmc"); }
Criterion category() { return box(K::Lookup, "合同分类：", "Cmbhtfl", "pactinfo.htfl", L::ContractCategories); }
Criterion department() { return box(K::Lookup, "责任部门：", "Cmbzrbm", "pactinfo.zrbm", L::Departments); }
// Like number, the remark's column belongs to the design's own record table, for example
// "sfkjl.bz" or "htwyqk.bz".
Criterion remark(const char *column) { return box(K::Text, "备    注：", "Edtbz", column); }

// The first ten criteria of both payment dialogs; the details test the payment's own
// settlement method, the summaries the contract's.
QVector<Criterion> paymentCriteria(const char *settlementColumn)
{
    // The eighth criterion takes settlementColumn. The detail design passes "sfkjl.jsfs" and the
    // summary design passes "pactinfo.jsfs". The other nine criteria are the same in both.
    return {
        number("sfkjl.htbh"),
        name(),
        category(),
        box(K::List, "货币类型：", "Cmbmoney_type", "pactinfo.money_type", L::MoneyTypes),
        box(K::List, "合同状态：", "Cmbhtzt", "pactinfo.htzt", L::Statuses),
        box(K::ArchiveChoice, "是否归档：", "Cmbsfgd", "pactinfo.htsfgd"),
        box(K::Lookup, "所属项目：", "Cmbssxm", "pactinfo.ssxm", L::Projects),
        box(K::List, "结算方式：", "Cmbjsfs", settlementColumn, L::SettlementMethods),
        department(),
        box(K::Lookup, "责 任 人：", "Cmbzrr", "pactinfo.zrr", L::ResponsiblePersons),
    };
}

// Every design built here gets the title 查询, and catchAll names its catch-all number column. The
// range start is not passed, so it keeps the aggregate's default. contractSearchCriteria builds
// its design directly so that it can set a different title and ThirtyDaysBack.
CriteriaDialogDesign design(const char *objectName, QVector<Criterion> criteria, const char *catchAll)
{
    return {QLatin1String(objectName), QStringLiteral("查询"), std::move(criteria), QLatin1String(catchAll)};
}
} // namespace

const CriteriaDialogDesign &paymentDetailCriteria()
{
    // Ten shared criteria plus six make sixteen. The salesperson and the two parties come right
    // after the responsible person, and the payment date range comes last. The catch-all is the
    // payment table's contract number.
    static const CriteriaDialogDesign d = design(
        "frmhtsfkmxtj_search",
        paymentCriteria("sfkjl.jsfs") + QVector<Criterion>{
            box(K::Lookup, "业 务 员：", "Cmbywy", "pactinfo.ywy", L::Salespeople),
            box(K::Lookup, "甲方单位：", "Cmbjfdw", "pactinfo.htjf", L::Counterparties),
            box(K::Lookup, "乙方单位：", "Cmbyfdw", "pactinfo.htyf", L::Counterparties),
            box(K::ReceivePayChoice, "收付类型：", "Cmbsflx", "pactinfo.sfklx"),
            remark("sfkjl.bz"),
            dateRange("收付日期：", "Check1", "DTP1", "DTP2", "sfkjl.sfrq"),
        },
        "sfkjl.htbh");
    return d;
}

const CriteriaDialogDesign &paymentSummaryCriteria()
{
    // Ten shared criteria plus five make fifteen. The salesperson comes last here, after the
    // signing-date range. The date range tests the contract's signing date rather than a payment
    // date. The empty catchAll string is how the design says it has no catch-all.
    static const CriteriaDialogDesign d = design(
        "frmhtsfkhztj_search",
        paymentCriteria("pactinfo.jsfs") + QVector<Criterion>{
            box(K::Lookup, "合同甲方：", "Cmbjfdw", "pactinfo.htjf", L::Counterparties),
            box(K::Lookup, "合同乙方：", "Cmbyfdw", "pactinfo.htyf", L::Counterparties),
            box(K::ReceivePayChoice, "收付类型：", "Cmbsflx", "pactinfo.sfklx"),
            dateRange("合同签订日期：", "Check1", "DTP1", "DTP2", "pactinfo.htqdrq"),
            box(K::Lookup, "业 务 员：", "Cmbywy", "pactinfo.ywy", L::Salespeople),
        },
        "");
    return d;
}

const CriteriaDialogDesign &executionCriteria()
{
    // Written out in full, not taken from paymentCriteria. It has no money type and no archive
    // choice, and it takes the responsible person from the execution table "htzxqk.zrr" rather
    // than from pactinfo. That gives thirteen criteria.
    static const CriteriaDialogDesign d = design(
        "frmhtzxqkinfo_search",
        {
            number("htzxqk.htbh"),
            name(),
            category(),
            box(K::List, "合同状态：", "Cmbhtzt", "pactinfo.htzt", L::Statuses),
            box(K::Lookup, "所属项目：", "Cmbssxm", "pactinfo.ssxm", L::Projects),
            box(K::List, "结算方式：", "Cmbjsfs", "pactinfo.jsfs", L::SettlementMethods),
            department(),
            box(K::Text, "执行进度：", "Edtzxjd", "htzxqk.zxjd"),
            box(K::Lookup, "执行责任人：", "Cmbzrr", "htzxqk.zrr", L::ResponsiblePersons),
            box(K::Lookup, "甲方单位：", "Cmbjfdw", "pactinfo.htjf", L::Counterparties),
            box(K::Lookup, "乙方单位：", "Cmbyfdw", "pactinfo.htyf", L::Counterparties),
            box(K::Text, "执行情况说明：", "Edtzxqksm", "htzxqk.htzxqksm"),
            dateRange("执行日期：", "Check1", "DTP1", "DTP2", "htzxqk.rq"),
        },
        "htzxqk.htbh");
    return d;
}

const CriteriaDialogDesign &changeCriteria()
{
    // The eighteen items offered by the change-item criterion. They are copied into its Criterion
    // when d is built.
    static const QStringList changeItems{"合同名称", "合同分类", "所属项目", "合同形式", "执行方式", "收付类型",
                                         "结算方式", "货币类型", "合同金额", "责任部门", "责任人",   "合同标的",
                                         "签订日期", "开始日期", "结束日期", "合同甲方", "合同乙方", "合同主要内容"};
    // This design has three date ranges. Each has its own check and date control names, suffixed
    // with _bgrq, _sqrq or _pzrq, so the three sets of controls can sit in one dialog without
    // clashing. The applicant and approver criteria are List kinds over ResponsiblePersons, where
    // other designs use Lookup for the responsible person.
    static const CriteriaDialogDesign d = design(
        "frmhtbgqkinfo_search",
        {
            number("htbgqk.htbh"),
            name(),
            category(),
            department(),
            fixed("变更项目：", "Cmbbgxm", "htbgqk.bgxm", changeItems),
            box(K::Text, "变 更 前：", "Edtbgq", "htbgqk.bgq"),
            box(K::Text, "变 更 后：", "Edtbgh", "htbgqk.bgh"),
            box(K::Text, "变更说明：", "Edtbgsm", "htbgqk.bgsm"),
            box(K::List, "申 请 人：", "Cmbsqr", "htbgqk.sqr", L::ResponsiblePersons),
            box(K::List, "批 准 人：", "Cmbpzr", "htbgqk.pzr", L::ResponsiblePersons),
            remark("htbgqk.bz"),
            dateRange("变更日期：", "Check_bgrq", "DTP1_bgrq", "DTP2_bgrq", "htbgqk.bgrq"),
            dateRange("申请日期：", "Check_sqrq", "DTP1_sqrq", "DTP2_sqrq", "htbgqk.sqrq"),
            dateRange("批准日期：", "Check_pzrq", "DTP1_pzrq", "DTP2_pzrq", "htbgqk.pzrq"),
        },
        "htbgqk.htbh");
    return d;
}

const CriteriaDialogDesign &breachCriteria()
{
    // The contract-stage criterion offers three fixed items rather than a reference list. The two
    // date ranges use the _Start and _End suffixes on their control names.
    static const CriteriaDialogDesign d = design(
        "frmhtwyqkinfo_search",
        {
            number("htwyqk.htbh"),
            name(),
            category(),
            department(),
            box(K::Text, "对方当事人：", "Edtdfdsr", "htwyqk.dfdsr"),
            fixed("合同阶段：", "Cmbhtjd", "htwyqk.htjd", {"初期", "中期", "后期"}),
            box(K::Text, "违约原因：", "Edtwyyy", "htwyqk.wyyy"),
            box(K::Text, "处理程序：", "Edtclcx", "htwyqk.clcx"),
            box(K::Text, "处理结果：", "Edtcljg", "htwyqk.cljg"),
            remark("htwyqk.bz"),
            dateRange("违约开始日期：", "Check_Start", "DTP1_Start", "DTP2_Start", "htwyqk.wyksrq"),
            dateRange("违约结束日期：", "Check_End", "DTP1_End", "DTP2_End", "htwyqk.wyjsrq"),
        },
        "htwyqk.htbh");
    return d;
}

const CriteriaDialogDesign &claimCriteria()
{
    // Nine criteria with a single date range, so the plain Check1, DTP1 and DTP2 names are enough.
    static const CriteriaDialogDesign d = design("frmhtspqkinfo_search",
                                                 {
                                                     number("htspqk.htbh"),
                                                     name(),
                                                     category(),
                                                     department(),
                                                     box(K::Text, "索赔依据：", "Edtspyj", "htspqk.spyj"),
                                                     box(K::Text, "索赔方式：", "Edtspfs", "htspqk.spfs"),
                                                     box(K::Text, "索赔原因：", "Edtspyy", "htspqk.spyy"),
                                                     remark("htspqk.bz"),
                                                     dateRange("索赔日期：", "Check1", "DTP1", "DTP2", "htspqk.sprq"),
                                                 },
                                                 "htspqk.htbh");
    return d;
}

const CriteriaDialogDesign &contractSearchCriteria()
{
    // Built without design because it needs its own title and RangeStart::ThirtyDaysBack. Its
    // columns carry no table prefix, unlike every other design here. It uses ArchiveFlag where the
    // payment designs use ArchiveChoice, and a fixed ExactList for receive/pay where they use
    // ReceivePayChoice.
    static const CriteriaDialogDesign d{
        QStringLiteral("frmhtzhsearch"),
        QStringLiteral("合同组合查找"),
        {
            box(K::Text, "合同编号：", "Edthtbh", "htbh"),
            box(K::Text, "合同名称：", "Edthtmc", "htmc"),
            box(K::Text, "合同标的：", "Edthtbd", "htbd"),
            box(K::Lookup, "所属项目：", "Cmbssxm", "ssxm", L::Projects),
            box(K::Lookup, "合同甲方：", "Cmbhtjf", "htjf", L::Counterparties),
            box(K::Lookup, "合同乙方：", "Cmbhtyf", "htyf", L::Counterparties),
            remark("bz"),
            box(K::Text, "合同主要内容：", "Edthtzynr", "htzynr"),
            box(K::Text, "合同异常情况：", "Edthtycqk", "htycqk"),
            box(K::Lookup, "合同分类：", "Cmbhtfl", "htfl", L::ContractCategories),
            box(K::List, "合同形式：", "Cmbhtxs", "htxs", L::ContractForms),
            box(K::List, "执行方式：", "Cmbzxfs", "htzxfs", L::ExecutionModes),
            fixed("收付类型：", "Cmbsflx", "sfklx", {"收款", "付款"}, K::ExactList),
            box(K::List, "货币类型：", "Cmbmoneytype", "money_type", L::MoneyTypes),
            box(K::List, "结算方式：", "Cmbjsfs", "jsfs", L::SettlementMethods),
            box(K::Lookup, "责任部门：", "Cmbzrbm", "zrbm", L::Departments),
            box(K::Lookup, "责 任 人：", "Cmbzrr", "zrr", L::ResponsiblePersons),
            box(K::Lookup, "业 务 员：", "Cmbywy", "ywy", L::Salespeople),
            box(K::List, "合同状态：", "Cmbhtzt", "htzt", L::Statuses),
            box(K::ArchiveFlag, "是否归档：", "Cmbsfgd", "htsfgd"),
            dateRange("合同签订日期：", "Check_htqdrq", "DTP1_qdrq", "DTP2_qdrq", "htqdrq"),
            dateRange("合同开始日期：", "Check_htksrq", "DTP1_ksrq", "DTP2_ksrq", "start_date"),
            dateRange("合同结束日期：", "Check_htjsrq", "DTP1_jsrq", "DTP2_jsrq", "end_date"),
        },
        QStringLiteral("htbh"),
        RangeStart::ThirtyDaysBack,
    };
    return d;
}

} // namespace polan::stats
