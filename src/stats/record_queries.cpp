/*
 * Builds the designs of the four record query windows: execution, change, breach and claim. Each
 * design's columns start with the contract number and name and end with the four audit columns
 * under a totals footer. The window name, caption, report file and criteria come from one table
 * indexed by RecordQuery. All four share radios and a red-marking rule on htsfgd.
 */
#include "stats/record_queries.h"

#include "app/helpers.h"
#include "stats/criteria_members.h"

namespace polan::stats {
namespace {
using Columns = QVector<ui::GridColumn>;

// The audit columns every record kind ends with.
Columns audit()
{
    return {resultColumn("lrr", "录入人"), resultColumn("lrrq", "录入日期"), resultColumn("xgr", "修改人"),
            resultColumn("xgrq", "修改日期")};
}

Columns columnsOf(RecordQuery query)
{
    // The first two columns of every record kind; columnsOf appends the kind's own columns after
    // them.
    Columns columns{numberColumn(resultColumn("htbh", "合同编号", 120), QStringLiteral("HT")),
                    resultColumn("htmc", "合同名称", 150)};
    switch (query) {
    case RecordQuery::Execution:
        columns << resultColumn("htfl", "合同分类") << resultColumn("htzt", "合同状态")
                << resultColumn("rq", "执行日期") << resultColumn("zxjd", "执行进度")
                << resultColumn("zrr", "执行责任人") << resultColumn("htzxqksm", "合同执行情况说明", 200);
        break;
    case RecordQuery::Change:
        columns << resultColumn("bgxm", "变更项目")
                << numberColumn(resultColumn("bgbh", "变更编号", 110), QStringLiteral("BG"))
                << resultColumn("bgrq", "变更日期") << resultColumn("bgq", "变更前", 120)
                << resultColumn("bgh", "变更后", 120) << resultColumn("bgsm", "变更说明", 150)
                << resultColumn("sqr", "申请人") << resultColumn("sqrq", "申请日期") << resultColumn("pzr", "批准人")
                << resultColumn("pzrq", "批准日期") << resultColumn("bz", "备注", 150);
        break;
    case RecordQuery::Breach:
        columns << numberColumn(resultColumn("wybh", "违约编号", 110), QStringLiteral("WY"))
                << resultColumn("dfdsr", "对方当事人", 120) << resultColumn("htjd", "合同阶段")
                << moneyColumn("wyje", "违约金额", true) << resultColumn("wyyy", "违约原因", 150)
                << resultColumn("clcx", "处理程序", 120) << resultColumn("cljg", "处理结果", 120)
                << resultColumn("wyksrq", "违约开始日期", 100) << resultColumn("wyjsrq", "违约结束日期", 100)
                << resultColumn("bz", "备注", 150);
        break;
    case RecordQuery::Claim:
        columns << numberColumn(resultColumn("spbh", "索赔编号", 110), QStringLiteral("SP"))
                << resultColumn("sprq", "索赔日期") << resultColumn("spyj", "索赔依据", 150)
                << resultColumn("spfs", "索赔方式", 120) << moneyColumn("spje", "索赔金额", true)
                << resultColumn("spyy", "索赔原因", 150) << resultColumn("bz", "备注", 150);
        break;
    }
    // The audit columns are appended before the footer is added, so they close every grid.
    return withTotalsFooter(columns << audit());
}

struct QueryTexts
{
    const char *objectName;
    const char *caption;
    const char *what; // the refusals' name of the data
    const char *reportFile;
    // A function pointer rather than a reference, because each criteria design is a static that
    // exists only once its function has been called.
    const CriteriaDialogDesign &(*criteria)();
};

ResultWindowMember memberOf(RecordQuery query)
{
    // The rows are indexed by int(query), so they must follow the RecordQuery order: Execution,
    // Change, Breach, Claim.
    static const QueryTexts texts[] = {
        {"frmhtzxqkinfo", "合同执行情况查询", "合同执行情况", "htzxqkinfo.rmf", &executionCriteria},
        {"frmhtbgqkinfo", "合同变更情况查询", "合同变更情况", "htbgqkinfo.rmf", &changeCriteria},
        {"frmhtwyqkinfo", "合同违约情况查询", "合同违约情况", "htwyqkinfo.rmf", &breachCriteria},
        {"frmhtspqkinfo", "合同索赔情况查询", "合同索赔情况", "htspqkinfo.rmf", &claimCriteria},
    };
    const QueryTexts &t = texts[int(query)];
    const QString what = QString::fromUtf8(t.what);
    ResultWindowMember m;
    m.objectName = QLatin1String(t.objectName);
    m.caption = QString::fromUtf8(t.caption);
    m.statement = [query](ResultLoad load, const QString &condition) {
        return recordQueryStatement(query, load, condition);
    };
    m.radios[0] = {QStringLiteral("Rdo_Wgd"), QStringLiteral("未归档")};
    m.radios[1] = {QStringLiteral("Rdo_Ygd"), QStringLiteral("已归档")};
    // Rows are tested by htsfgd equal to the text "0", under the caption 是否归档.
    m.redColumn = QStringLiteral("htsfgd");
    m.redValue = QStringLiteral("0");
    m.redCaption = QStringLiteral("是否归档");
    m.columns = columnsOf(query);
    // The export and print refusals are composed from the data name in the table. For example,
    // "合同变更情况" yields "没有要导出的合同变更情况数据！".
    m.exportRefusal = QStringLiteral("没有要导出的") + what + QStringLiteral("数据！");
    m.printRefusal = QStringLiteral("没有要打印的") + what + QStringLiteral("数据！");
    m.reportFile = QLatin1String(t.reportFile);
    // Calling the stored function builds the criteria design on first use and yields its lasting
    // static.
    m.criteria = &t.criteria();
    return m;
}
} // namespace

const ResultWindowMember &recordQueryMember(RecordQuery query)
{
    // Built once in enum order, so int(query) selects the matching design.
    static const ResultWindowMember members[] = {memberOf(RecordQuery::Execution), memberOf(RecordQuery::Change),
                                                 memberOf(RecordQuery::Breach), memberOf(RecordQuery::Claim)};
    return members[int(query)];
}

} // namespace polan::stats
