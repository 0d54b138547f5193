/*
 * Describes the contract register's grid as one fixed list of 38 columns, built on first use and
 * handed out by reference. Every column is visible. Most columns allow sorting, but the long
 * free-text ones (main content, exception notes, remarks) and custom fields 2 to 6 do not. Only
 * three columns have footers: the contract number shows a caption, the name column a row count and
 * the amount column a sum. The contract number column alone goes through numberColumn, with the
 * extra argument "HT".
 */
#include "register/contract_columns.h"

#include "app/helpers.h"

namespace polan {

// The function-local static is built once, on the first call, and each later call returns the same
// vector, so its widths and flags never change at run time. The list's order is the order handed
// to the grid. For example, the amount column, fifth in the list, sums its values in a
// centre-aligned footer, while the contract number's footer text "合同合计：" is right-aligned. A
// change to any row changes every grid that takes this list.
const QVector<ui::GridColumn> &contractGridColumns()
{
    // One column a row, whatever its length:
    // clang-format off
    // field, title, width, alignment, sortable, visible, footer, footer text, footer alignment
    static const QVector<ui::GridColumn> columns{
        numberColumn({QStringLiteral("htbh"), QStringLiteral("合同编号"), 100, Qt::AlignLeft, true, true, ui::Footer::Text, QStringLiteral("合同合计："), Qt::AlignRight}, QStringLiteral("HT")),
        {QStringLiteral("htmc"), QStringLiteral("合同名称"), 200, Qt::AlignLeft, true, true, ui::Footer::Count, QString(), Qt::AlignLeft},
        {QStringLiteral("htfl"), QStringLiteral("合同分类"), 90, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("sfklx"), QStringLiteral("收付类型"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htje"), QStringLiteral("合同金额"), 70, Qt::AlignHCenter, true, true, ui::Footer::Sum, QString(), Qt::AlignHCenter},
        {QStringLiteral("money_type"), QStringLiteral("货币类型"), 60, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("jsfs"), QStringLiteral("结算方式"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htqdrq"), QStringLiteral("签订日期"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htzt"), QStringLiteral("合同状态"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("ssxm"), QStringLiteral("所属项目"), 120, Qt::AlignLeft, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htxs"), QStringLiteral("合同形式"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htzxfs"), QStringLiteral("执行方式"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("zrbm"), QStringLiteral("责任部门"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("zrr"), QStringLiteral("责任人"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htbd"), QStringLiteral("合同标的"), 150, Qt::AlignLeft, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("start_date"), QStringLiteral("开始日期"), 68, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("end_date"), QStringLiteral("结束日期"), 68, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htjf"), QStringLiteral("合同甲方"), 150, Qt::AlignLeft, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htjf_fzr"), QStringLiteral("甲方负责人"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htyf"), QStringLiteral("合同乙方"), 150, Qt::AlignLeft, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htyf_fzr"), QStringLiteral("乙方负责人"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htzynr"), QStringLiteral("合同主要内容"), 150, Qt::AlignLeft, false, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htycqk"), QStringLiteral("合同异常情况"), 150, Qt::AlignLeft, false, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("dzhtlj"), QStringLiteral("电子合同路径"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("swhtwz"), QStringLiteral("实物合同位置"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htsfgd"), QStringLiteral("合同归档"), 60, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("ywy"), QStringLiteral("业务员"), 70, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htlrrq"), QStringLiteral("录入日期"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("lrr"), QStringLiteral("录入人"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("xgr"), QStringLiteral("修改人"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("htxgrq"), QStringLiteral("修改日期"), 66, Qt::AlignHCenter, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("bz"), QStringLiteral("备注"), 150, Qt::AlignLeft, false, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("zdy1"), QStringLiteral("自定义1"), 80, Qt::AlignLeft, true, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("zdy2"), QStringLiteral("自定义2"), 80, Qt::AlignLeft, false, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("zdy3"), QStringLiteral("自定义3"), 80, Qt::AlignLeft, false, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("zdy4"), QStringLiteral("自定义4"), 80, Qt::AlignLeft, false, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("zdy5"), QStringLiteral("自定义5"), 80, Qt::AlignLeft, false, true, ui::Footer::None, QString(), Qt::AlignLeft},
        {QStringLiteral("zdy6"), QStringLiteral("自定义6"), 80, Qt::AlignLeft, false, true, ui::Footer::None, QString(), Qt::AlignLeft},
    };
    // clang-format on
    return columns;
}

} // namespace polan
