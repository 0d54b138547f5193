/*
 * Builds the table of reminder pages that the reminder window reads by index. reminderPages keeps
 * a function-local static, built on the first call, so every caller gets the same five entries in
 * page order. Each entry pairs a caption and grid name with a data-module query, its columns, the
 * statement function, the selection flag and the looks-ahead flag. The window's grids, its amount
 * formatting at index 2 and ReminderRunOrder all depend on this order.
 */
#include "followup/httx_pages.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "followup/notice_columns.h"
#include "followup/store/reminder_statements.h"

namespace polan {
namespace {

// Amounts, the computed ones too: on the right, summed in the footer.
ui::GridColumn amountColumn(const QString &field, const QString &title, int width)
{
    // The fields follow the order noted in contractColumns; money marks the value as an amount.
    ui::GridColumn column{field, title, width, Qt::AlignRight, true, true, ui::Footer::Sum};
    column.money = true;
    return column;
}

QVector<ui::GridColumn> contractColumns()
{
    // field, title, width, alignment, sortable, visible, footer
    return withTotalFooter({
        numberColumn({QStringLiteral("htbh"), QStringLiteral("合同编号"), 110}, QStringLiteral("HT")),
        {QStringLiteral("htmc"), QStringLiteral("合同名称"), 180},
        {QStringLiteral("start_date"), QStringLiteral("开始日期"), 80, Qt::AlignHCenter},
        {QStringLiteral("end_date"), QStringLiteral("结束日期"), 80, Qt::AlignHCenter},
        {QStringLiteral("htfl"), QStringLiteral("合同分类"), 90, Qt::AlignHCenter},
        {QStringLiteral("sfklx"), QStringLiteral("收付类型"), 66, Qt::AlignHCenter},
        amountColumn(QStringLiteral("htje"), QStringLiteral("合同金额"), 90),
        {QStringLiteral("money_type"), QStringLiteral("货币类型"), 66, Qt::AlignHCenter},
        {QStringLiteral("jsfs"), QStringLiteral("结算方式"), 66, Qt::AlignHCenter},
        {QStringLiteral("htqdrq"), QStringLiteral("签订日期"), 80, Qt::AlignHCenter},
        {QStringLiteral("htzt"), QStringLiteral("合同状态"), 66, Qt::AlignHCenter},
    });
}

QVector<ui::GridColumn> moneyDueColumns()
{
    // The received and outstanding amounts are summed in the footer like the contract amount.
    return withTotalFooter({
        numberColumn({QStringLiteral("htbh"), QStringLiteral("合同编号"), 110}, QStringLiteral("HT")),
        {QStringLiteral("htmc"), QStringLiteral("合同名称"), 180},
        {QStringLiteral("end_date"), QStringLiteral("合同结束日期"), 90, Qt::AlignHCenter},
        {QStringLiteral("sfklx"), QStringLiteral("收付类型"), 66, Qt::AlignHCenter},
        amountColumn(QStringLiteral("htje"), QStringLiteral("合同金额"), 90),
        {QStringLiteral("money_type"), QStringLiteral("货币类型"), 66, Qt::AlignHCenter},
        amountColumn(QStringLiteral("ysyfje"), QStringLiteral("已收(已付)金额"), 100),
        amountColumn(QStringLiteral("wswfje"), QStringLiteral("未收(未付)金额"), 100),
        {QStringLiteral("htfl"), QStringLiteral("合同分类"), 90, Qt::AlignHCenter},
    });
}

} // namespace

const QVector<ReminderPage> &reminderPages()
{
    // Each query is reached through a function, so DM is read only when a page's query is used.
    // Only the money-due page passes unit columns. The two notice pages select one row at a time.
    // Of those two, the starting-notices page still looks ahead, while the current-notices page
    // does not, so a refresh leaves it alone.
    static const QVector<ReminderPage> pages{
        {QStringLiteral("即将开始的合同"), QStringLiteral("DBGridEh1"), []() -> db::Query & { return DM->Uni_Httx_1; },
         contractColumns(), startingContracts, true, true},
        {QStringLiteral("即将结束的合同"), QStringLiteral("DBGridEh2"), []() -> db::Query & { return DM->Uni_Httx_2; },
         contractColumns(), endingContracts, true, true},
        {QStringLiteral("即将结束的合同应收(应付)款"), QStringLiteral("DBGridEh5"),
         []() -> db::Query & { return DM->Uni_Httx_5; }, moneyDueColumns(), moneyStillDue, true, true, moneyStillDueUnits()},
        {QStringLiteral("即将开始的通知"), QStringLiteral("DBGridEh3"), []() -> db::Query & { return DM->Uni_Httx_3; },
         noticeColumns({"tzbh", "tzmc", "tznr", "kstx_date", "tzry", "zycd", "tznb", "jstx_date", "bz"}),
         startingNotices, false, true},
        {QStringLiteral("正在提醒的通知"), QStringLiteral("DBGridEh4"), []() -> db::Query & { return DM->Uni_Httx_4; },
         noticeColumns({"tzbh", "tzmc", "tznr", "kstx_date", "jstx_date", "tzry", "zycd", "tznb", "bz"}),
         currentNotices, false, false},
    };
    return pages;
}

} // namespace polan
